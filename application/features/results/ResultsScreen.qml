import QtQuick
import QtQuick.Layouts
import Kavrix.DesignSystem
import Kavrix.App

// The "Sonuçlar" tab: every result of the store, newest first, with the clean and suspect
// filters, the export and send buttons, and one row per sheet.
Rectangle {
    id: screen

    property KavrixStore store
    property string title
    readonly property alias resultsModel: results

    color: Theme.tokens.background

    ResultsModel {
        id: results
        store: screen.store
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: screen.width < 600 ? 16 : 24
        spacing: 16

        // On a narrow window the buttons go under the title instead of squeezing it.
        GridLayout {
            Layout.fillWidth: true
            columns: screen.width < 600 ? 1 : 2
            columnSpacing: 10
            rowSpacing: 10

            Text {
                Layout.fillWidth: true
                text: "Sonuçlar"
                color: Theme.tokens.textPrimary
                font.pixelSize: 24
                font.weight: Font.Bold
                elide: Text.ElideRight
            }

            RowLayout {
                spacing: 10

                KavrixOutlinedButton {
                    objectName: "resultsExportButton"
                    text: "Dışa Aktar"
                    iconName: "download"
                    enabled: results.hasResults
                    onClicked: Navigator.open("exportActions", { store: screen.store })
                }

                KavrixFilledButton {
                    objectName: "resultsSendButton"
                    text: "Servise Gönder"
                    iconName: "send"
                    enabled: results.hasResults
                    onClicked: WebhookSync.trigger(screen, screen.store)
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 10

            Flickable {
                Layout.fillWidth: true
                Layout.preferredHeight: filterControl.implicitHeight
                contentWidth: filterControl.implicitWidth
                flickableDirection: Flickable.HorizontalFlick
                boundsBehavior: Flickable.StopAtBounds
                clip: true

                KavrixPillSegmentedControl {
                    id: filterControl
                    segments: results.filterSegments
                    value: results.filter
                    onValueChosen: (value) => results.filter = value
                }
            }

            // Begins a new exam day; on a narrow window only its icon, so the filters keep their room.
            KavrixOutlinedButton {
                objectName: "clearSessionButton"
                text: screen.width < 600 ? "" : "Oturumu Temizle"
                iconName: "delete"
                enabled: results.hasResults
                onClicked: clearDialog.open()
            }
        }

        ListView {
            id: list
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: count > 0
            clip: true
            spacing: 10
            model: results.rows
            boundsBehavior: Flickable.StopAtBounds

            delegate: ResultRowCard {
                width: ListView.view.width
                choiceCount: results.choiceCount
                store: screen.store
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: !list.visible

            Text {
                anchors.centerIn: parent
                text: results.emptyText
                color: Theme.tokens.textMuted
                font.pixelSize: 15
            }
        }
    }

    ClearSessionDialog {
        id: clearDialog
        question: results.clearSessionQuestion
        onConfirmed: results.clearSession()
    }
}
