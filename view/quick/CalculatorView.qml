// The calculator window's description: its controls, their captions and places, each bound to
// what the C++ window object holds for it, nothing else. The controls are declared in tab
// order (the second operand before the operator list), which Qt Quick follows. Only the
// templates of Qt Quick's controls are used, with a look of our own: no style to look up and
// load at start.
import QtQuick
import QtQuick.Templates as T
import Calvaro.Quick

T.ApplicationWindow {
    id: window
    required property TfrmCalculatorView form

    objectName: "frmCalculatorView"
    title: "Passive View - Sample 01"
    color: palette.window
    // A fixed client area: no resizing; the window object gives the frame without a maximise
    // button.
    width: 342
    height: 95
    minimumWidth: 342
    maximumWidth: 342
    minimumHeight: 95
    maximumHeight: 95
    font.family: "Tahoma"
    font.pixelSize: 11

    // The first in tab order has the focus at start.
    TextBox {
        objectName: "EditFirstOp"
        box: window.form.firstOperand
        x: 16; y: 16; width: 65; height: 21
        focus: true
        Accessible.name: "First operand"
    }
    TextBox {
        objectName: "EditSecondOp"
        box: window.form.secondOperand
        x: 176; y: 16; width: 65; height: 21
        Accessible.name: "Second operand"
    }
    OperatorList {
        objectName: "ComboOperators"
        list: window.form.operators
        x: 96; y: 16; width: 65; height: 21
        Accessible.name: "Operator"
    }
    // Neither default nor cancel: Enter and Escape elsewhere do not press it.
    PushButton {
        objectName: "Button1"
        x: 16; y: 56; width: 65; height: 25
        text: "Do Calc"
        onClicked: window.form.Button1Click(this)
    }
    TextBox {
        objectName: "EditResult"
        box: window.form.result
        x: 261; y: 16; width: 65; height: 21
        Accessible.name: "Result"
    }
    // Flat: a one-pixel line in the window's text colour around the box's own base colour,
    // not the rounded frame of the other boxes.
    TextBox {
        id: editError
        objectName: "EditError"
        box: window.form.error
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
    T.Label {
        objectName: "Label2"
        x: 247; y: 19; width: 8; height: 13
        text: "="
        textFormat: Text.PlainText
        color: palette.windowText
        Accessible.focusable: false
    }
}
