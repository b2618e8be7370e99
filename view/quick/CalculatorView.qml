// The calculator window's description: its controls, their captions and places, nothing else.
// The controls are declared in tab order (the second operand before the operator list), which
// Qt Quick follows; the C++ view finds them by object name.
import QtQuick
import QtQuick.Controls.Fusion

ApplicationWindow {
    objectName: "frmCalculatorView"
    title: "Passive View - Sample 01"
    // A fixed client area: no resizing, no maximise button.
    width: 342
    height: 95
    minimumWidth: 342
    maximumWidth: 342
    minimumHeight: 95
    maximumHeight: 95
    flags: Qt.Window | Qt.WindowTitleHint | Qt.WindowSystemMenuHint
           | Qt.WindowMinimizeButtonHint | Qt.WindowCloseButtonHint
    font.family: "Tahoma"
    font.pixelSize: 11

    // The first in tab order has the focus at start.
    TextBox {
        objectName: "EditFirstOp"
        x: 16; y: 16; width: 65; height: 21
        focus: true
        Accessible.name: "First operand"
    }
    TextBox {
        objectName: "EditSecondOp"
        x: 176; y: 16; width: 65; height: 21
        Accessible.name: "Second operand"
    }
    ComboBox {
        id: comboOperators
        objectName: "ComboOperators"
        x: 96; y: 16; width: 65; height: 21
        Accessible.name: "Operator"
        // The style's own item, 13 pixels high in the drop-down.
        delegate: MenuItem {
            required property int index
            required property string modelData
            width: ListView.view.width
            height: 13
            topPadding: 0
            bottomPadding: 0
            text: modelData
            font.weight: comboOperators.currentIndex === index ? Font.DemiBold : Font.Normal
            highlighted: comboOperators.highlightedIndex === index
            hoverEnabled: comboOperators.hoverEnabled
        }
    }
    // Neither default nor cancel: Enter and Escape elsewhere do not press it.
    Button {
        objectName: "Button1"
        x: 16; y: 56; width: 65; height: 25
        text: "Do Calc"
        // Qt 6.4's Button ignores the accessible press action; a screen reader's press is a click.
        Accessible.onPressAction: clicked()
    }
    TextBox {
        objectName: "EditResult"
        x: 261; y: 16; width: 65; height: 21
        Accessible.name: "Result"
    }
    // Flat: a one-pixel line in the window's text colour around the box's own base colour,
    // not the sunken frame of the other boxes.
    TextBox {
        id: editError
        objectName: "EditError"
        x: 96; y: 58; width: 230; height: 19
        font.bold: true
        color: "red"
        background: Rectangle {
            color: editError.palette.base
            border.width: 1
            border.color: editError.palette.windowText
        }
        Accessible.name: "Error"
    }
    Label {
        objectName: "Label2"
        x: 247; y: 19; width: 8; height: 13
        text: "="
    }
}
