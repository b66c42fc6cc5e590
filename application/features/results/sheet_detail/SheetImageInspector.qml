import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavrix.DesignSystem
import Kavrix.App

// The sheet's image in one of its layers (flat, overlay, original) with the layer switch and the
// corner button, which turns into a spinner while the sheet is read again.
ColumnLayout {
    id: inspector

    property KavrixStore store
    property string resultId
    property string chosenLayer

    signal layerChosen(string layer)
    signal cornerAdjustRequested()

    spacing: 10

    SheetImageInspectorModel {
        id: images
        store: inspector.store
        resultId: inspector.resultId
        chosenLayer: inspector.chosenLayer
        availableWidth: inspector.width
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 10

        Flickable {
            Layout.fillWidth: true
            Layout.preferredHeight: layerControl.implicitHeight
            contentWidth: images.compact ? layerControl.implicitWidth : width
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            interactive: images.compact
            clip: true

            KavrixPillSegmentedControl {
                id: layerControl
                objectName: "layerControl"
                width: images.compact ? implicitWidth : parent.width
                compact: true
                shortLabels: images.compact
                expand: !images.compact
                segments: images.layerSegments
                value: images.effectiveLayer
                onValueChosen: (value) => inspector.layerChosen(value)
            }
        }

        BusyIndicator {
            objectName: "rescanSpinner"
            visible: images.busy
            running: images.busy
            Layout.preferredWidth: 36
            Layout.preferredHeight: 36
        }

        Item {
            visible: !images.busy
            implicitWidth: cornerButton.implicitWidth
            implicitHeight: cornerButton.implicitHeight
            ToolTip.visible: cornerHover.hovered
            ToolTip.text: images.cornerTooltip
            ToolTip.delay: 400

            HoverHandler {
                id: cornerHover
            }

            KavrixOutlinedButton {
                id: cornerButton
                objectName: "cornerButton"
                anchors.fill: parent
                contentAlignment: Qt.AlignLeft
                text: images.cornerLabel
                iconName: "crop"
                enabled: images.cornerEnabled
                contentColor: images.cornerWarning ? Theme.tokens.warning : Theme.tokens.textPrimary
                outlineColor: images.cornerWarning ? Theme.tokens.warning : Theme.tokens.border
                onClicked: inspector.cornerAdjustRequested()
            }
        }
    }

    Rectangle {
        Layout.fillWidth: true
        Layout.fillHeight: true
        radius: 16
        color: Theme.tokens.surfaceAlt
        border.width: 1
        border.color: Theme.tokens.border
        clip: true

        ZoomableFileImage {
            anchors.fill: parent
            anchors.margins: 6
            visible: !images.showsPlaceholder
            path: images.showsPlaceholder ? "" : images.imagePath
            minimumScale: 0.8
            maximumScale: 5.0
        }

        Column {
            anchors.centerIn: parent
            width: parent.width - 32
            visible: images.showsPlaceholder
            spacing: 10

            KavrixIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                name: "documentScanner"
                size: 40
                color: Theme.tokens.textMuted
            }

            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: images.placeholderText
                color: Theme.tokens.textMuted
                font.pixelSize: 13
            }
        }
    }
}
