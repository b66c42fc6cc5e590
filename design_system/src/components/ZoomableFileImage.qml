import QtQuick
import Kavrix.DesignSystem

// An image file drawn centred and fitted without cropping; drag to pan, wheel or pinch to zoom
// between minimumScale and maximumScale. A new path loads that file and starts fitted again; a
// file that cannot be decoded shows the broken-image icon.
Item {
    id: viewer

    property string path
    property real minimumScale: 0.5
    property real maximumScale: 6
    readonly property bool broken: picture.status === Image.Error
    readonly property real zoom: picture.scale

    clip: true
    onPathChanged: {
        picture.scale = 1
        picture.x = 0
        picture.y = 0
    }

    Image {
        id: picture
        width: viewer.width
        height: viewer.height
        source: LocalFile.imageUrl(viewer.path)
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        smooth: true
        mipmap: true
        visible: !viewer.broken

        DragHandler { target: picture }
        PinchHandler {
            target: picture
            minimumScale: viewer.minimumScale
            maximumScale: viewer.maximumScale
            minimumRotation: 0
            maximumRotation: 0
        }
    }

    WheelHandler {
        target: null
        onWheel: (event) => picture.scale = Math.min(viewer.maximumScale, Math.max(viewer.minimumScale,
                     picture.scale * Math.pow(1.0015, event.angleDelta.y)))
    }

    KavrixIcon {
        anchors.centerIn: parent
        visible: viewer.broken
        name: "brokenImage"
        size: 48
        color: Theme.tokens.textMuted
    }
}
