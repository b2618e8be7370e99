// The application object's message box for a failure that escaped an event handler. The
// message is shown as plain text: it may quote what the user typed.
import QtQuick
import QtQuick.Templates as T

T.ApplicationWindow {
    id: box
    required property string message

    objectName: "ExceptionMessageBox"
    title: Qt.application.name
    color: palette.window
    flags: Qt.Dialog
    modality: Qt.ApplicationModal
    width: Math.max(240, text.implicitWidth + 48)
    height: text.implicitHeight + ok.implicitHeight + 48

    T.Label {
        id: text
        objectName: "Message"
        x: 24; y: 16
        text: box.message
        textFormat: Text.PlainText
        color: palette.windowText
    }
    PushButton {
        id: ok
        objectName: "OkButton"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 12
        implicitWidth: 75
        implicitHeight: 25
        text: "OK"
        focus: true
        onClicked: box.close()
    }
}
