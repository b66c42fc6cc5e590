import QtQuick

// A soft drop shadow made of stacked translucent rounded rectangles: blur effects need a GPU, and
// the pictures of the interface are rendered with the software scene graph.
Item {
    id: shadow

    property color color: "#140B1B3A"
    property real radius: 0
    property real blur: 12
    property real offsetX: 0
    property real offsetY: 0

    readonly property int layerCount: 6

    Repeater {
        model: shadow.layerCount
        Rectangle {
            required property int index
            readonly property real spread: shadow.blur * (index + 1) / shadow.layerCount / 2
            x: shadow.offsetX - spread
            y: shadow.offsetY - spread
            width: shadow.width + 2 * spread
            height: shadow.height + 2 * spread
            radius: shadow.radius + spread
            color: Qt.rgba(shadow.color.r, shadow.color.g, shadow.color.b,
                           shadow.color.a / shadow.layerCount * 1.5)
        }
    }
}
