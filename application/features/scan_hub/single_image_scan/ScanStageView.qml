import QtQuick
import QtQuick.Layouts
import Kavrix.DesignSystem
import Kavrix.App

// The stage: the view switcher with its hint, then the corner editor, the flat image or the
// overlay of the last read, always on the fixed dark background; a scrim while a step runs.
Rectangle {
    id: stage

    required property SingleImageScanController controller
    property bool wide: true
    // For the pictures of the interface: the corner whose loupe is shown.
    property int initialActiveCorner: -1
    property bool decodesInBackground: true

    readonly property bool hasHint: controller.stageHint.text !== ""

    color: "#070D17"
    radius: wide ? 16 : 14
    border.width: 1
    border.color: Theme.tokens.border
    clip: true

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: stage.wide ? 14 : 10
        spacing: stage.wide ? 12 : 8

        RowLayout {
            visible: stage.wide
            Layout.fillWidth: true
            spacing: 14

            KavrixPillSegmentedControl {
                compact: true
                segments: stage.controller.viewSegments
                value: stage.controller.view
                onValueChosen: value => stage.controller.selectView(value)
            }
            Text {
                Layout.fillWidth: true
                visible: stage.hasHint
                text: stage.controller.stageHint.text
                color: stage.controller.stageHint.warning ? Theme.tokens.warning : Theme.tokens.textMuted
                font.pixelSize: 12
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
        }

        ColumnLayout {
            visible: !stage.wide
            Layout.fillWidth: true
            spacing: 6

            KavrixPillSegmentedControl {
                Layout.alignment: Qt.AlignHCenter
                compact: true
                segments: stage.controller.viewSegments
                value: stage.controller.view
                onValueChosen: value => stage.controller.selectView(value)
            }
            Text {
                Layout.fillWidth: true
                visible: stage.hasHint
                text: stage.controller.stageHint.text
                color: stage.controller.stageHint.warning ? Theme.tokens.warning : Theme.tokens.textMuted
                font.pixelSize: 11
                horizontalAlignment: Text.AlignHCenter
                maximumLineCount: 1
                elide: Text.ElideRight
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            PaperCornerEditor {
                objectName: "paperCornerEditor"
                anchors.fill: parent
                visible: stage.controller.stagePicture === SingleImageScanController.CornerEditor
                imagePath: stage.controller.previewPath
                aspectRatio: stage.controller.previewAspectRatio
                corners: stage.controller.cornerPoints
                interactive: stage.controller.canEditCorners
                activeCorner: stage.initialActiveCorner
                decodesInBackground: stage.decodesInBackground
                onCornersEdited: corners => stage.controller.updateCornerPoints(corners)
            }

            Image {
                anchors.fill: parent
                visible: stage.controller.stagePicture === SingleImageScanController.SourceImage
                source: LocalFile.url(stage.controller.imagePath)
                fillMode: Image.PreserveAspectFit
                autoTransform: true
                asynchronous: true
            }

            ZoomableFileImage {
                anchors.fill: parent
                visible: stage.controller.stagePicture === SingleImageScanController.FlatImage
                path: visible ? stage.controller.flatImagePath : ""
                minimumScale: 0.5
                maximumScale: 6
            }

            ZoomableFileImage {
                anchors.fill: parent
                visible: stage.controller.stagePicture === SingleImageScanController.OverlayImage
                path: visible ? stage.controller.overlayImagePath : ""
                minimumScale: 0.5
                maximumScale: 6
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        visible: stage.controller.busy
        color: Qt.rgba(0, 0, 0, 0.45)

        // The scrim takes the pointer while a step runs.
        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
        }

        Column {
            anchors.centerIn: parent
            spacing: 14

            KavrixSpinner {
                anchors.horizontalCenter: parent.horizontalCenter
                size: 40
                color: Theme.tokens.accent
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: stage.controller.busyMessage
                color: "white"
                font.pixelSize: 14
                font.weight: Font.Bold
            }
        }
    }
}
