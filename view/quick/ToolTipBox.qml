// A tool tip of ours: plain text, never markup, wrapped to at most a third of the screen.
// It shows after about as long as a widget's tool tip waits, so passing over shows nothing.
import QtQuick
import QtQuick.Templates as T

T.ToolTip {
    id: tip

    x: 0
    y: parent ? parent.height + 2 : 0
    padding: 3
    delay: Qt.styleHints.mousePressAndHoldInterval
    visible: true
    closePolicy: T.Popup.NoAutoClose

    contentItem: Text {
        text: tip.text
        textFormat: Text.PlainText
        wrapMode: Text.WrapAtWordBoundaryOrAnywhere
        width: Math.min(implicitWidth, Screen.width / 3)
        font: tip.font
        color: tip.palette.toolTipText
    }
    background: Rectangle {
        color: tip.palette.toolTipBase
        border.color: tip.palette.toolTipText
    }
}
