import QtQuick
import QtQuick.Shapes
import Kavrix.DesignSystem

// Moves a grid one place up or down the list: a chevron in an outlined square.
Rectangle {
    id: button

    property bool down: false

    signal clicked()

    implicitWidth: 40
    implicitHeight: 40
    radius: 12
    color: area.containsMouse && enabled ? Theme.tokens.primarySoft : "transparent"
    border.width: 1
    border.color: Theme.tokens.border
    opacity: enabled ? 1 : 0.4

    Shape {
        anchors.centerIn: parent
        width: 24
        height: 24
        antialiasing: true

        ShapePath {
            fillColor: Theme.tokens.textPrimary
            strokeColor: "transparent"
            strokeWidth: 0
            PathSvg {
                path: button.down ? "M7.4 8.6L12 13.2l4.6-4.6L18 10l-6 6-6-6z" : "M7.4 15.4L12 10.8l4.6 4.6L18 14l-6-6-6 6z"
            }
        }
    }

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: button.clicked()
    }
}
