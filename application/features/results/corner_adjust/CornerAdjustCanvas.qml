import QtQuick
import Kavrix.DesignSystem
import Kavrix.App

// The drawing and gesture surface: the picture on the image rectangle, the quad overlay over the
// whole canvas and the loupe over a dragged corner. Every gesture goes to the model.
Item {
    id: canvas

    required property CornerAdjustModel model

    objectName: "cornerCanvas"

    Binding {
        target: canvas.model
        property: "canvasSize"
        value: Qt.size(canvas.width, canvas.height)
    }

    CornerPictureView {
        x: canvas.model.imageRect.x
        y: canvas.model.imageRect.y
        width: canvas.model.imageRect.width
        height: canvas.model.imageRect.height
        picture: canvas.model.picture
    }

    CornerQuadPainter {
        id: quad
        anchors.fill: parent
        points: canvas.model.viewPoints
        imageRect: canvas.model.imageRect
        selectedIndex: canvas.model.selectedIndex
        dragIndex: canvas.model.dragIndex
        valid: canvas.model.isValid
        accentColor: Theme.tokens.accent
        warningColor: Theme.tokens.warning
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: canvas.model.dragIndex >= 0 ? Qt.ClosedHandCursor : Qt.CrossCursor
        onPressed: (mouse) => canvas.model.pressPointer(Qt.point(mouse.x, mouse.y))
        onPositionChanged: (mouse) => canvas.model.movePointer(Qt.point(mouse.x, mouse.y))
        onReleased: canvas.model.releasePointer()
        onCanceled: canvas.model.releasePointer()
    }

    CornerLoupe {
        objectName: "cornerLoupe"
        visible: canvas.model.loupeVisible
        x: canvas.model.loupeRect.x - shadowMargin
        y: canvas.model.loupeRect.y - shadowMargin
        width: canvas.model.loupeRect.width + 2 * shadowMargin
        height: canvas.model.loupeRect.height + 2 * shadowMargin
        picture: canvas.model.picture
        quad: quad
        focalPoint: canvas.model.loupeFocus
        look: CornerLoupe.CornerAdjust
        enabled: false
    }
}
