import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Kavrix.DesignSystem
import Kavrix.App

// The side panel of the wide layout: the file, where its corners came from, the two steps, the
// corner shortcuts, the notice and the result card.
ScrollView {
    id: panel

    required property SingleImageScanController controller

    signal flattenRequested()
    signal readRequested()
    signal openDetail(string resultId)

    contentWidth: availableWidth
    clip: true

    ColumnLayout {
        width: panel.availableWidth
        spacing: 0

        KavrixCard {
            Layout.fillWidth: true
            implicitHeight: main.implicitHeight + 2 * padding

            ColumnLayout {
                id: main
                anchors.fill: parent
                anchors.margins: parent.padding
                spacing: 12

                Text {
                    Layout.fillWidth: true
                    text: panel.controller.fileName
                    color: Theme.tokens.textPrimary
                    font.pixelSize: 15
                    font.weight: Font.Bold
                    elide: Text.ElideMiddle
                    maximumLineCount: 1
                }

                Flow {
                    Layout.fillWidth: true
                    spacing: 6
                    MicroStatusPill {
                        visible: panel.controller.hasDetection
                        label: panel.controller.cornersSourcePill.label
                        tone: panel.controller.cornersSourcePill.tone
                    }
                    MicroStatusPill {
                        visible: panel.controller.cornersEdited
                        label: "Köşeler Düzenlendi"
                        tone: PillTone.Info
                    }
                }

                // The numbered steps: outlined in accent, then the filled primary read.
                KavrixOutlinedButton {
                    objectName: "flattenButton"
                    Layout.fillWidth: true
                    topPadding: 14
                    bottomPadding: 14
                    text: "1. Düzleştir"
                    iconName: "crop"
                    contentColor: Theme.tokens.accent
                    outlineColor: Theme.alpha(Theme.tokens.accent, 0.6)
                    font.weight: Font.Bold
                    enabled: panel.controller.canStep
                    onClicked: panel.flattenRequested()
                }
                KavrixFilledButton {
                    objectName: "readButton"
                    Layout.fillWidth: true
                    text: "2. Oku"
                    iconName: "documentScanner"
                    enabled: panel.controller.canStep
                    onClicked: panel.readRequested()
                }

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    KavrixTextButton {
                        compact: true
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        iconName: "autoFix"
                        text: "Otomatik"
                        enabled: panel.controller.canResetCorners
                        onClicked: panel.controller.requestResetCorners()
                    }
                    KavrixTextButton {
                        compact: true
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        iconName: "fullscreen"
                        text: "Tüm Kare"
                        enabled: panel.controller.canEditCorners
                        onClicked: panel.controller.requestFullFrameCorners()
                    }
                }
            }
        }

        ScanWarningNote {
            Layout.fillWidth: true
            visible: panel.controller.errorMessage !== ""
            message: panel.controller.errorMessage
        }

        ScanResultCard {
            Layout.fillWidth: true
            visible: panel.controller.liveResultCard.id !== ""
            result: panel.controller.liveResultCard
            onOpenDetail: resultId => panel.openDetail(resultId)
        }
    }
}
