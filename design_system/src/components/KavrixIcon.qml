import QtQuick
import Kavrix.DesignSystem

// One of our icons (KavrixIcons) painted in a colour at a square size in points.
Item {
    id: icon

    property string name
    property color color: Theme.tokens.textPrimary
    property real size: 20

    implicitWidth: size
    implicitHeight: size

    KavrixIconPainter {
        width: icon.size
        height: icon.size
        name: icon.name
        color: icon.color
    }
}
