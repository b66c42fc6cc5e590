import QtQuick
import QtQuick.Shapes
import Kavrix.DesignSystem
import Kavrix.App

// An icon of the corner, export and resolver screens: our own artwork, else the design system's.
Item {
    id: icon

    property string name
    property color color: Theme.tokens.textPrimary
    property real size: 20
    readonly property string pathData: ReviewToolIcons.path(name) || KavrixIcons.path(name)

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
            PathSvg { path: icon.pathData }
        }
    }
}
