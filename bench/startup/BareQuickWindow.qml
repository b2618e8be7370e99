// The yardstick for CalvaroQuick's start-up: a plain Qt Quick window with the same seven
// controls from the templates, at the same places, in the same fonts and look, and nothing
// behind them.
import QtQuick
import QtQuick.Templates as T

T.ApplicationWindow {
    id: window

    title: "Bare Quick window"
    color: palette.window
    width: 342
    height: 95
    minimumWidth: 342
    maximumWidth: 342
    minimumHeight: 95
    maximumHeight: 95
    font.family: "Tahoma"
    font.pixelSize: 11
    visible: true

    component Box: T.TextField {
        id: box
        padding: 3
        leftPadding: 4
        verticalAlignment: TextInput.AlignVCenter
        color: palette.text
        selectionColor: palette.highlight
        selectedTextColor: palette.highlightedText
        background: Rectangle {
            radius: 2
            color: box.palette.base
            border.color: box.activeFocus ? Qt.darker(box.palette.highlight, 1.25)
                                          : Qt.darker(box.palette.window, 1.4)
        }
    }
    component Face: Rectangle {
        id: face
        property bool down: false
        property bool focused: false
        radius: 2
        border.color: focused ? Qt.darker(palette.highlight, 1.25) : Qt.darker(palette.window, 1.5)
        gradient: Gradient {
            GradientStop {
                position: 0
                color: face.down ? Qt.darker(face.palette.button, 1.1)
                                 : Qt.lighter(face.palette.button, 1.05)
            }
            GradientStop {
                position: 1
                color: Qt.darker(face.palette.button, 1.05)
            }
        }
    }

    Box {
        x: 16; y: 16; width: 65; height: 21
        text: "0"
        focus: true
    }
    Box {
        x: 176; y: 16; width: 65; height: 21
        text: "0"
    }
    T.ComboBox {
        id: list
        x: 96; y: 16; width: 65; height: 21
        model: ["Add", "Sub", "Mul", "Div"]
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
            highlighted: list.highlightedIndex === index
            contentItem: Text {
                text: item.text
                font: item.font
                color: item.highlighted ? item.palette.highlightedText : item.palette.text
                verticalAlignment: Text.AlignVCenter
            }
            background: Rectangle {
                color: item.highlighted ? item.palette.highlight : "transparent"
            }
        }
        contentItem: Text {
            text: list.displayText
            font: list.font
            color: list.palette.buttonText
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }
        indicator: Item {
            id: arrow
            x: list.width - width
            width: 20
            height: list.height
            Repeater {
                model: 3
                Rectangle {
                    required property int index
                    x: (arrow.width - width) / 2
                    y: (arrow.height - 3) / 2 + index
                    width: 5 - 2 * index
                    height: 1
                    color: list.palette.buttonText
                }
            }
        }
        background: Face {
            down: list.down
            focused: list.visualFocus
        }
        popup: T.Popup {
            y: list.height
            width: list.width
            implicitHeight: contentItem.implicitHeight + 2
            padding: 1
            contentItem: ListView {
                clip: true
                implicitHeight: contentHeight
                model: list.delegateModel
                currentIndex: list.highlightedIndex
                highlightMoveDuration: 0
            }
            background: Rectangle {
                color: list.palette.base
                border.color: Qt.darker(list.palette.window, 1.5)
            }
        }
    }
    T.Button {
        id: button
        x: 16; y: 56; width: 65; height: 25
        text: "Do Calc"
        padding: 4
        contentItem: Text {
            text: button.text
            font: button.font
            color: button.palette.buttonText
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }
        background: Face {
            down: button.down
            focused: button.visualFocus
        }
    }
    Box {
        x: 261; y: 16; width: 65; height: 21
        readOnly: true
    }
    Box {
        x: 96; y: 58; width: 230; height: 19
        font.bold: true
        color: "red"
        visible: false
    }
    T.Label {
        x: 247; y: 19; width: 8; height: 13
        text: "="
        color: palette.windowText
    }
}
