import QtQuick
import QtQuick.Controls
import Kavrix.DesignSystem

// A modal sheet rising from the bottom edge: surface colour, top corners rounded with radius 24,
// bottom corners square.
Popup {
    id: sheet

    property real maximumWidth: 720

    parent: Overlay.overlay
    modal: true
    focus: true
    width: parent ? Math.min(maximumWidth, parent.width) : maximumWidth
    x: parent ? (parent.width - width) / 2 : 0
    // From the implicit height: a binding on the height would feed back through the clamping
    // of the popup to the window.
    y: parent ? parent.height - implicitHeight : 0
    height: implicitHeight
    padding: 24
    topPadding: 30

    Overlay.modal: Rectangle { color: "#66000000" }

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 150 }
    }

    background: Item {
        Rectangle {
            anchors.fill: parent
            radius: 24
            color: Theme.tokens.surface
        }
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 24
            color: Theme.tokens.surface
        }
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 10
            width: 40
            height: 4
            radius: 2
            color: Theme.tokens.border
        }
    }
}
