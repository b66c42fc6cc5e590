import QtQuick
import Kavrix.DesignSystem
import Kavrix.App

// One corner handle: a 48 × 48 touch area centred on the corner with a ring and a white dot.
// It reports the pointer's movement in the coordinates of its parent.
Item {
    id: handle

    property point point
    property bool active: false

    signal dragStarted()
    signal dragMoved(real dx, real dy)
    signal dragEnded()

    x: point.x - width / 2
    y: point.y - height / 2
    width: PaperCornerGeometry.handleSize
    height: PaperCornerGeometry.handleSize

    Rectangle {
        anchors.centerIn: parent
        width: 28
        height: 28
        radius: 14
        color: Theme.alpha(Theme.tokens.warning, handle.active ? 0.55 : 0.30)
        border.width: 2.5
        border.color: Theme.tokens.warning

        Rectangle {
            anchors.centerIn: parent
            width: 4
            height: 4
            radius: 2
            color: "white"
        }
    }

    MouseArea {
        property point last

        anchors.fill: parent
        cursorShape: Qt.SizeAllCursor
        preventStealing: true
        onPressed: mouse => {
            last = mapToItem(handle.parent, mouse.x, mouse.y)
            handle.dragStarted()
        }
        onPositionChanged: mouse => {
            const now = mapToItem(handle.parent, mouse.x, mouse.y)
            handle.dragMoved(now.x - last.x, now.y - last.y)
            last = now
        }
        onReleased: handle.dragEnded()
        onCanceled: handle.dragEnded()
    }
}
