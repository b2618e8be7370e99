// A drop-down list to choose from, no typing, bound to the state that the C++ side holds: it
// shows the state's items with the chosen one, and hands the user's choice back. Its items
// are 13 pixels high in the drop-down, as the widget list's.
import QtQuick
import QtQuick.Templates as T
import Calvaro.Quick

T.ComboBox {
    id: control
    required property TListState list

    model: list.items
    currentIndex: list.currentIndex
    onActivated: (index) => list.currentIndex = index
    padding: 4
    rightPadding: 4 + arrow.width

    delegate: T.ItemDelegate {
        id: item
        required property int index
        required property string modelData
        width: ListView.view.width
        height: 13
        leftPadding: 4
        text: modelData
        highlighted: control.highlightedIndex === index
        hoverEnabled: control.hoverEnabled
        contentItem: Text {
            text: item.text
            textFormat: Text.PlainText
            font: item.font
            color: item.highlighted ? item.palette.highlightedText : item.palette.text
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle {
            color: item.highlighted ? item.palette.highlight : "transparent"
        }
    }
    // The shown item is a text, not an edit: the list takes no typing.
    contentItem: Text {
        text: control.displayText
        textFormat: Text.PlainText
        font: control.font
        color: control.palette.buttonText
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        Accessible.focusable: false
    }
    // The items on the accessibility bus while the drop-down is closed too, the chosen one
    // selected, as a widget list has them.
    Item {
        visible: false
        Accessible.role: Accessible.List
        Accessible.name: control.Accessible.name
        Repeater {
            model: control.list.items
            Item {
                required property int index
                required property string modelData
                Accessible.role: Accessible.ListItem
                Accessible.name: modelData
                Accessible.selectable: true
                Accessible.selected: index === control.currentIndex
            }
        }
    }
    // A small arrow, pointing down, of three rows of pixels.
    indicator: Item {
        id: arrow
        x: control.width - width
        width: 20
        height: control.height
        Repeater {
            model: 3
            Rectangle {
                required property int index
                x: (arrow.width - width) / 2
                y: (arrow.height - 3) / 2 + index
                width: 5 - 2 * index
                height: 1
                color: control.palette.buttonText
            }
        }
    }
    background: Panel {
        down: control.down
        focused: control.visualFocus
    }
    popup: T.Popup {
        y: control.height
        width: control.width
        implicitHeight: contentItem.implicitHeight + 2
        padding: 1
        contentItem: ListView {
            clip: true
            implicitHeight: contentHeight
            model: control.delegateModel
            currentIndex: control.highlightedIndex
            highlightMoveDuration: 0
        }
        background: Rectangle {
            color: control.palette.base
            border.color: Qt.darker(control.palette.window, 1.5)
        }
    }
}
