import QtQuick
import QtQuick.Shapes
import Kavrix.DesignSystem

// One of our icons (KavrixIcons) painted in a colour at a square size in points.
Item {
    id: icon

    property string name
    property color color: Theme.tokens.textPrimary
    property real size: 20

    implicitWidth: size
    implicitHeight: size

    Shape {
        width: KavrixIcons.gridSize
        height: KavrixIcons.gridSize
        scale: icon.size / KavrixIcons.gridSize
        transformOrigin: Item.TopLeft
        antialiasing: true

        ShapePath {
            fillColor: icon.color
            strokeColor: "transparent"
            strokeWidth: 0
            fillRule: ShapePath.OddEvenFill
            PathSvg { path: KavrixIcons.path(icon.name) }
        }
    }
}
