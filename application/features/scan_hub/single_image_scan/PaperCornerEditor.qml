import QtQuick
import Kavrix.DesignSystem
import Kavrix.App

// The preview with its four paper corners as draggable handles, the outside of the quad dimmed
// and a loupe over the corner being dragged. It keeps no corners of its own: it draws `corners`
// and reports every drag step through `cornersEdited`.
Item {
    id: editor

    property string imagePath
    property real aspectRatio
    // Normalised points, top-left, top-right, bottom-right, bottom-left.
    property list<point> corners
    // False while a step runs: handles cannot be dragged, but a drag still ends.
    property bool interactive: true
    property int activeCorner: -1
    // False for a picture of the interface: the preview and the loupe's copy are decoded before
    // the first frame instead of on workers, so every picture shows them whole.
    property bool decodesInBackground: true

    signal cornersEdited(var corners)

    readonly property rect box: PaperCornerGeometry.fittedBox(width, height, aspectRatio,
                                                              preview.implicitWidth, preview.implicitHeight)
    readonly property list<point> viewPoints: corners.map(corner => Qt.point(corner.x * box.width, corner.y * box.height))

    Item {
        id: boxItem
        x: editor.box.x
        y: editor.box.y
        width: editor.box.width
        height: editor.box.height

        Image {
            id: preview
            anchors.fill: parent
            source: LocalFile.url(editor.imagePath)
            fillMode: Image.Stretch
            autoTransform: true
            asynchronous: editor.decodesInBackground
            smooth: true
        }

        CornerQuadPainter {
            id: quad
            anchors.fill: parent
            points: editor.viewPoints
            imageRect: Qt.rect(0, 0, width, height)
            accentColor: Theme.tokens.warning
            warningColor: Theme.tokens.warning
            // The paper editor's own look: a lighter shade and the bare outline; its handles are items.
            shadeOpacity: 0.45
            outlineWidth: 2
            showsGrid: false
            showsHandles: false
        }

        Repeater {
            model: editor.viewPoints.length

            PaperCornerHandle {
                required property int index
                objectName: "cornerHandle" + index
                point: editor.viewPoints[index] ?? Qt.point(0, 0)
                active: editor.activeCorner === index
                onDragStarted: if (editor.interactive) editor.activeCorner = index
                onDragMoved: (dx, dy) => {
                    if (editor.interactive && editor.activeCorner === index)
                        editor.cornersEdited(PaperCornerGeometry.draggedCorners(
                                                 editor.corners, index, dx, dy, boxItem.width, boxItem.height))
                }
                onDragEnded: editor.activeCorner = -1
            }
        }

        // Decoded with our own codecs, as the corner adjust screen decodes its photo.
        CornerPicture {
            id: picture
            source: editor.imagePath
            asynchronous: editor.decodesInBackground
        }

        CornerLoupe {
            readonly property point corner: editor.viewPoints[editor.activeCorner] ?? Qt.point(0, 0)
            readonly property rect box: PaperCornerGeometry.loupeRect(corner.x, corner.y, boxItem.width)

            objectName: "paperCornerLoupe"
            visible: editor.activeCorner >= 0 && editor.activeCorner < editor.viewPoints.length
            x: box.x - shadowMargin
            y: box.y - shadowMargin
            width: box.width + 2 * shadowMargin
            height: box.height + 2 * shadowMargin
            picture: picture
            quad: quad
            focalPoint: corner
            look: CornerLoupe.PaperEditor
            warningColor: Theme.tokens.warning
            enabled: false
        }
    }
}
