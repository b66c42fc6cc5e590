import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Kavrix.DesignSystem
import Kavrix.App

// The bottom dock of the narrow layout: a status header that opens the options, the warning
// strip, and the two steps with the way to the sheet detail.
Rectangle {
    id: dock

    required property SingleImageScanController controller
    property bool expanded: false
    // The dock's share of the screen height that the options may take at most.
    property real screenHeight: 800

    signal flattenRequested()
    signal readRequested()
    signal openDetail(string resultId)

    readonly property bool hasError: controller.errorMessage !== ""
    readonly property bool hasResult: controller.liveResultCard.id !== ""

    implicitHeight: column.implicitHeight + 20
    color: Theme.tokens.surface

    Rectangle {
        anchors.top: parent.top
        width: parent.width
        height: 1
        color: Theme.tokens.border
    }

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 12
        anchors.topMargin: 8
        spacing: 10

        Item {
            Layout.fillWidth: true
            implicitHeight: header.implicitHeight + 8

            ColumnLayout {
                id: header
                anchors.fill: parent
                spacing: 6

                Rectangle {
                    Layout.alignment: Qt.AlignHCenter
                    width: 28
                    height: 4
                    radius: 2
                    color: Theme.tokens.border
                }
                RowLayout {
                    Layout.fillWidth: true
                    MicroStatusPill {
                        label: dock.controller.dockStatusPill.label
                        tone: dock.controller.dockStatusPill.tone
                    }
                    Item { Layout.fillWidth: true }
                    Text {
                        text: dock.expanded ? "Gizle" : "Seçenekler"
                        color: Theme.tokens.textMuted
                        font.pixelSize: 12
                    }
                    KavrixIcon {
                        name: dock.expanded ? "expandMore" : "expandLess"
                        size: 18
                        color: Theme.tokens.textMuted
                    }
                }
            }
            MouseArea {
                anchors.fill: parent
                onClicked: dock.expanded = !dock.expanded
            }
        }

        ScrollView {
            id: options
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(optionsColumn.implicitHeight, dock.screenHeight * 0.42)
            visible: opacity > 0
            opacity: dock.expanded ? 1 : 0
            contentWidth: availableWidth
            clip: true

            Behavior on opacity { NumberAnimation { duration: 180 } }

            ColumnLayout {
                id: optionsColumn
                width: options.availableWidth
                spacing: 10

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    KavrixOutlinedButton {
                        compact: true
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        iconName: "autoFix"
                        text: "Otomatik"
                        enabled: dock.controller.canResetCorners
                        onClicked: dock.controller.requestResetCorners()
                    }
                    KavrixOutlinedButton {
                        compact: true
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        iconName: "fullscreen"
                        text: "Tüm Kare"
                        enabled: dock.controller.canEditCorners
                        onClicked: dock.controller.requestFullFrameCorners()
                    }
                }
                ScanWarningNote {
                    Layout.fillWidth: true
                    visible: dock.hasError
                    message: dock.controller.errorMessage
                    fontSize: 12
                }
                ScanResultCard {
                    Layout.fillWidth: true
                    visible: dock.hasResult
                    result: dock.controller.liveResultCard
                    onOpenDetail: resultId => dock.openDetail(resultId)
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            visible: !dock.expanded && dock.hasError
            spacing: 8
            KavrixIcon {
                Layout.alignment: Qt.AlignTop
                name: "warning"
                size: 16
                color: Theme.tokens.warning
            }
            Text {
                Layout.fillWidth: true
                text: dock.controller.errorMessage
                color: Theme.tokens.textPrimary
                font.pixelSize: 12
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            KavrixOutlinedButton {
                objectName: "flattenButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                iconName: "crop"
                text: "1. Düzleştir"
                contentColor: Theme.tokens.accent
                outlineColor: Theme.alpha(Theme.tokens.accent, 0.65)
                font.weight: Font.Bold
                enabled: dock.controller.canStep
                onClicked: dock.flattenRequested()
            }
            KavrixFilledButton {
                objectName: "readButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                // As tall as the outlined step beside it.
                topPadding: 13
                bottomPadding: 13
                iconName: "documentScanner"
                text: "2. Oku"
                enabled: dock.controller.canStep
                onClicked: dock.readRequested()
            }
            KavrixIconButton {
                visible: dock.hasResult
                size: 44
                radius: 12
                iconName: "openInNew"
                contentColor: Theme.tokens.primary
                fillColor: Theme.tokens.primarySoft
                hoverColor: Theme.tokens.primarySoft
                toolTip: "Detay / Düzenle"
                onClicked: dock.openDetail(dock.controller.liveResultCard.id)
            }
        }
    }
}
