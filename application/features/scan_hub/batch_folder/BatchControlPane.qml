import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Kavrix.DesignSystem
import Kavrix.App

// The folder card with the pick and sample buttons, and the status card with the run's figures.
ColumnLayout {
    id: pane

    required property BatchFolderScanModel model

    spacing: 14

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: folderCard.implicitHeight + 36
        radius: 20
        border.width: 1
        border.color: Theme.tokens.border
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: Theme.alpha(Theme.tokens.primary, 0.16) }
            GradientStop { position: 1; color: Theme.alpha(Theme.tokens.accent, 0.10) }
        }

        ColumnLayout {
            id: folderCard
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            anchors.margins: 18
            spacing: 12

            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                Rectangle {
                    Layout.preferredWidth: 44
                    Layout.preferredHeight: 44
                    radius: 12
                    color: Theme.alpha(Theme.tokens.primary, 0.18)
                    KavrixIcon {
                        anchors.centerIn: parent
                        name: "folder"
                        size: 24
                        color: Theme.tokens.primary
                    }
                }
                Text {
                    Layout.fillWidth: true
                    text: pane.model.folderLabel
                    color: Theme.tokens.textPrimary
                    font.pixelSize: 14
                    font.weight: Font.Bold
                    elide: Text.ElideMiddle
                    maximumLineCount: 1
                }
            }
            KavrixFilledButton {
                objectName: "pickFolderButton"
                Layout.fillWidth: true
                // As tall as the outlined button below it.
                topPadding: 13
                bottomPadding: 13
                iconName: "folder"
                text: pane.model.pickButtonLabel
                enabled: pane.model.canStartRun
                onClicked: pane.model.requestPickAndScanFolder()
            }
            KavrixOutlinedButton {
                objectName: "sampleFolderButton"
                Layout.fillWidth: true
                iconName: "sparkle"
                text: "Test Klasörü"
                enabled: pane.model.canStartRun
                onClicked: pane.model.requestSampleTestFolder()
            }
            Text {
                Layout.fillWidth: true
                text: "JPG · PNG · TIFF · WEBP · PDF"
                color: Theme.tokens.textMuted
                font.pixelSize: 11
                horizontalAlignment: Text.AlignHCenter
            }
        }
    }

    KavrixCard {
        Layout.fillWidth: true
        implicitHeight: status.implicitHeight + 2 * padding

        ColumnLayout {
            id: status
            anchors.fill: parent
            anchors.margins: parent.padding
            spacing: 10

            RowLayout {
                Layout.fillWidth: true
                KavrixIcon {
                    name: "memory"
                    size: 18
                    color: Theme.tokens.accent
                }
                Text {
                    Layout.fillWidth: true
                    text: "OmrIsolatePool (" + pane.model.workerCount + " Çekirdek)"
                    color: Theme.tokens.textPrimary
                    font.pixelSize: 13
                    font.weight: Font.Bold
                    elide: Text.ElideRight
                }
                MicroStatusPill {
                    label: pane.model.statusPill.label
                    tone: pane.model.statusPill.tone
                }
            }
            ProgressBar {
                id: bar
                Layout.fillWidth: true
                value: pane.model.progress
                background: Rectangle {
                    implicitHeight: 6
                    radius: 3
                    color: Theme.tokens.surfaceAlt
                }
                contentItem: Item {
                    implicitHeight: 6
                    Rectangle {
                        width: bar.visualPosition * parent.width
                        height: parent.height
                        radius: 3
                        color: Theme.tokens.accent
                    }
                }
            }
            RowLayout {
                Layout.fillWidth: true
                Text {
                    Layout.fillWidth: true
                    text: pane.model.formsText
                    color: Theme.tokens.textPrimary
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                }
                Text {
                    text: pane.model.timingText
                    color: Theme.tokens.textMuted
                    font.pixelSize: 12
                }
            }
        }
    }

    Item { Layout.fillHeight: true }
}
