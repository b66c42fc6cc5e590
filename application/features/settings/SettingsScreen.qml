import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavrix.DesignSystem
import Kavrix.App

// The "Ayarlar" tab: theme, the webhook connector, static engine and product cards.
Rectangle {
    id: screen

    property KavrixStore store

    signal aboutRequested()

    readonly property real pagePadding: width < 600 ? 16 : 28

    function openWebhookDialog() { webhookDialog.openWith(settings.webhookToken, settings.webhookUrl) }

    color: Theme.tokens.background

    SettingsViewModel {
        id: settings
        store: screen.store
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        contentHeight: page.implicitHeight + 2 * screen.pagePadding
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: page
            x: screen.pagePadding
            y: screen.pagePadding
            width: Math.min(scroller.width - 2 * screen.pagePadding, 760)
            spacing: 12

            Text {
                text: "Ayarlar"
                color: Theme.tokens.textPrimary
                font.pixelSize: 28
                font.weight: Font.Bold
            }

            SettingsSectionLabel { text: "GÖRÜNÜM" }

            KavrixCard {
                Layout.fillWidth: true
                implicitHeight: themeControl.implicitHeight + 2 * padding

                KavrixPillSegmentedControl {
                    id: themeControl
                    objectName: "themeControl"
                    x: parent.padding
                    y: parent.padding
                    width: parent.width - 2 * parent.padding
                    expand: true
                    segments: settings.themeSegments
                    value: settings.themeMode
                    onValueChosen: (value) => settings.chooseThemeMode(value)
                }
            }

            SettingsSectionLabel { text: "HARİCİ SERVİS KONEKTÖRLERİ" }

            SettingsInfoCard {
                objectName: "webhookCard"
                Layout.fillWidth: true
                iconName: "cloud"
                title: "REST Webhook"
                subtitle: settings.webhookSubtitle
                actionText: settings.webhookButtonText
                onActionTapped: screen.openWebhookDialog()
            }

            Text {
                objectName: "tokenKeepingNote"
                Layout.fillWidth: true
                visible: text !== ""
                text: settings.tokenKeepingNote
                color: Theme.tokens.warning
                font.pixelSize: 13
                wrapMode: Text.Wrap
            }

            SettingsInfoCard {
                Layout.fillWidth: true
                iconName: "school"
                title: "Kurumsal LMS / Velqora"
                subtitle: "sync_outbox · Çevrimdışı kuyruk hazır"
                pillLabel: "Hazır ✓"
                pillTone: PillTone.Info
            }

            SettingsSectionLabel { text: "MOTOR & CİHAZ" }

            SettingsInfoCard {
                Layout.fillWidth: true
                iconName: "memory"
                title: "OmrIsolatePool + Native ABI"
                subtitle: settings.processorSubtitle
                pillLabel: "Aktif"
                pillTone: PillTone.Ok
            }

            SettingsSectionLabel { text: "HAKKINDA" }

            SettingsInfoCard {
                objectName: "aboutCard"
                Layout.fillWidth: true
                iconName: "info"
                title: "Kavrix"
                subtitle: "Sürüm 1.0.6 · Optik Form Okuma Sistemi"
                actionText: "Hakkında"
                onActionTapped: screen.aboutRequested()
            }
        }
    }

    WebhookDialog {
        id: webhookDialog
        onSaved: (token, url) => settings.saveWebhook(token, url)
    }
}
