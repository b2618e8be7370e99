// The raised face of a button or a closed drop-down list: a light gradient in a rounded
// outline, darker while pressed, the outline in the highlight colour while focused.
import QtQuick

Rectangle {
    id: panel
    property bool down: false
    property bool focused: false

    radius: 2
    border.color: focused ? Qt.darker(palette.highlight, 1.25) : Qt.darker(palette.window, 1.5)
    gradient: Gradient {
        GradientStop {
            position: 0
            color: panel.down ? Qt.darker(panel.palette.button, 1.1) : Qt.lighter(panel.palette.button, 1.05)
        }
        GradientStop {
            position: 1
            color: panel.down ? Qt.darker(panel.palette.button, 1.05) : Qt.darker(panel.palette.button, 1.05)
        }
    }
}
