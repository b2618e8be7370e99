// A push button of ours: a raised panel with its caption. Space presses it, as does Enter
// while it has the focus; it is nobody's default button, so Enter elsewhere does not.
import QtQuick
import QtQuick.Templates as T
import Calvaro.Quick

T.Button {
    id: control

    padding: 4
    focusPolicy: Qt.StrongFocus
    // Qt 6.4's Button ignores the accessible press action; a screen reader's press is a click.
    Accessible.onPressAction: clicked()
    // The button's own signal, as a click or Space gives it.
    ButtonKeys {
        button: control
        onPressed: control.clicked()
    }

    contentItem: Text {
        text: control.text
        textFormat: Text.PlainText
        font: control.font
        color: control.palette.buttonText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
    background: Panel {
        down: control.down
        focused: control.visualFocus
    }
}
