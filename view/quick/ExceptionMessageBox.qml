// The application object's message box for a failure that escaped an event handler.
import QtQuick
import QtQuick.Controls.Fusion

ApplicationWindow {
    id: box
    required property string message

    objectName: "ExceptionMessageBox"
    title: Qt.application.name
    flags: Qt.Dialog
    modality: Qt.ApplicationModal
    width: Math.max(240, text.implicitWidth + 48)
    height: text.implicitHeight + ok.implicitHeight + 48

    Label {
        id: text
        objectName: "Message"
        x: 24; y: 16
        text: box.message
        // The message may quote the user's text: shown as it is, never as markup.
        textFormat: Text.PlainText
    }
    Button {
        id: ok
        objectName: "OkButton"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 12
        text: "OK"
        focus: true
        onClicked: box.close()
    }
}
