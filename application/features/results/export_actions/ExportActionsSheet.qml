import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavrix.DesignSystem
import Kavrix.App

// The "exportActions" route: all results as a CSV, JSON or DAT file, or to the webhook. The
// optional argument `opener` is the screen that opened the sheet (the webhook's outcome is
// shown while it exists); without it the window stands in.
KavrixBottomSheet {
    id: sheet

    property KavrixStore store
    property QtObject opener: null

    objectName: "exportActionsSheet"
    // Not dismissed while the save dialog is open: its answer still has to land here.
    closePolicy: actions.busy ? Popup.NoAutoClose : (Popup.CloseOnEscape | Popup.CloseOnPressOutside)

    ExportActionsModel {
        id: actions
        store: sheet.store
        opener: sheet.opener ? sheet.opener : sheet.parent
        onCloseRequested: sheet.close()
    }

    contentItem: ColumnLayout {
        spacing: 14

        RowLayout {
            Layout.fillWidth: true

            Text {
                Layout.fillWidth: true
                text: "Dışa Aktar"
                color: Theme.tokens.textPrimary
                font.pixelSize: 18
                font.weight: Font.Bold
            }
            MicroStatusPill {
                label: actions.recordCountLabel
                tone: PillTone.Info
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 12

            Repeater {
                model: actions.tiles.slice(0, 2)
                delegate: ExportTile {
                    required property exportTileItem modelData
                    objectName: "exportTile_" + modelData.format
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    badge: modelData.badge
                    title: modelData.title
                    subtitle: modelData.subtitle
                    tint: Theme.tokens[modelData.tone]
                    enabled: !actions.busy
                    onTapped: actions.exportWith(modelData.format)
                }
            }
        }

        ExportTile {
            readonly property exportTileItem tile: actions.tiles[2]
            objectName: "exportTile_" + tile.format
            Layout.fillWidth: true
            badge: tile.badge
            title: tile.title
            subtitle: tile.subtitle
            tint: Theme.tokens[tile.tone]
            enabled: !actions.busy
            onTapped: actions.exportWith(tile.format)
        }

        KavrixFilledButton {
            objectName: "exportSendButton"
            Layout.fillWidth: true
            text: "Servise Gönder"
            iconName: "cloudUpload"
            enabled: !actions.busy
            onClicked: actions.sendToService()
        }
    }
}
