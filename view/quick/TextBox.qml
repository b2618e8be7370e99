// A text box of the calculator window. It takes a text of any length (a TextField keeps 32767
// characters unless told otherwise) and, while the pointer is over it, shows its tool tip, which
// the C++ side sets to the whole text when the text is too wide to be seen at once.
import QtQuick
import QtQuick.Controls.Fusion

TextField {
    maximumLength: 2147483647
    // Hover follows the platform's style hint otherwise, and without it no tool tip shows.
    hoverEnabled: true
    ToolTip.visible: hovered && ToolTip.text !== ""
    // About as long as a widget's tool tip waits, so that passing over the box shows nothing.
    ToolTip.delay: Qt.styleHints.mousePressAndHoldInterval
}
