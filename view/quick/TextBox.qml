// A text box of the calculator window, bound to the state that the C++ side holds: it shows
// the state's text and hands the user's edits back. A text that the program writes, or that
// the user leaves, is shown from its first character, and, while the pointer is over the box,
// as its tool tip when it is too wide to be seen at once. It takes a text of any length (a
// TextField keeps 32767 characters unless told otherwise).
import QtQuick
import QtQuick.Templates as T
import Calvaro.Quick

T.TextField {
    id: control
    required property TTextBoxState box
    // The tool tip of the text last written, empty when that text fits.
    property string toolTipText: ""
    readonly property bool toolTipShown: tip.item !== null && tip.item.visible

    readOnly: box.readOnly
    visible: box.visible
    maximumLength: 2147483647
    padding: 3
    leftPadding: 4
    verticalAlignment: TextInput.AlignVCenter
    color: palette.text
    selectionColor: palette.highlight
    selectedTextColor: palette.highlightedText
    // Hover follows the platform's style hint otherwise, and without it no tool tip shows.
    hoverEnabled: true
    AccessibleEdit.box: box
    Accessible.description: toolTipText

    // The state's text, of which the box holds the excerpt around its cursor; the box's edits
    // go back to it through box.edit, which keeps them by the rule of every view's boxes.
    KeepLongText {
        id: keeper
        field: control
        box: control.box
        // TextInput's select puts the cursor at its second end.
        onShow: (text, cursor, anchor) => {
            if (control.text !== text)
                control.text = text
            control.select(anchor, cursor)
        }
    }
    function follow() {
        keeper.follow(text, cursorPosition, selectionStart, selectionEnd)
    }
    onTextChanged: follow()
    onCursorPositionChanged: follow()
    onSelectionStartChanged: follow()
    onSelectionEndChanged: follow()
    // The text from its first character, and its tool tip should it be too wide; also once
    // the box is left, typed to its end.
    function showFromStart() {
        // A TextInput would move the cursor, and the view, to the end and hide a sign.
        cursorPosition = 0
        const room = width - leftPadding - rightPadding
        toolTipText = contentWidth <= room ? "" : box.toolTip
    }
    Connections {
        target: control.box
        function onWritten() { control.showFromStart() }
    }
    SelectOnFocus {
        field: control
        // From the end back to the start: the cursor, and the view, stay on the first character.
        onSelectWholeText: control.select(control.length, 0)
        onShowFromStart: control.showFromStart()
    }

    Loader {
        id: tip
        active: control.hovered && control.toolTipText !== ""
        // By its file: the tool tip's description loads when a tip is first shown, not at start.
        source: "ToolTipBox.qml"
        onLoaded: {
            item.parent = control
            item.text = Qt.binding(() => control.toolTipText)
        }
    }

    background: Rectangle {
        radius: 2
        color: control.palette.base
        border.color: control.activeFocus ? Qt.darker(control.palette.highlight, 1.25)
                                          : Qt.darker(control.palette.window, 1.4)
    }
}
