import QtQuick
import QtQuick.Shapes
import Kavrix.DesignSystem

// One of our icons (KavrixIcons) painted in a colour at a square size in points.
Item {
    id: icon

    property string name
    property color color: Theme.tokens.textPrimary
    property real size: 20

    // A GPU scene graph flattens curves to within one unit of the path before it fills them: at
    // icon size a small round hole becomes a few coarse edges that cut into the outline around it
    // and fill part of the hole. The path is built this many times larger and the shape shrunk back.
    readonly property real oversampling: 4

    implicitWidth: size
    implicitHeight: size

    Shape {
        width: icon.size * icon.oversampling
        height: icon.size * icon.oversampling
        scale: 1 / icon.oversampling
        transformOrigin: Item.TopLeft
        antialiasing: true

        ShapePath {
            readonly property real factor: icon.size * icon.oversampling / KavrixIcons.gridSize

            fillColor: icon.color
            strokeColor: "transparent"
            strokeWidth: 0
            fillRule: ShapePath.OddEvenFill
            scale: Qt.size(factor, factor)
            PathSvg { path: KavrixIcons.path(icon.name) }
        }
    }
}
