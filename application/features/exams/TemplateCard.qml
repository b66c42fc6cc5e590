import QtQuick
import QtQuick.Layouts
import Kavrix.DesignSystem
import Kavrix.App

// One answer-key template: title with the family pill, then its chips; the active one has a
// thicker accent border and the "Seçili ✓" chip.
KavrixCard {
    id: card

    property string title
    property string familyLabel
    property bool active: false
    property int pillTone: PillTone.Info
    property string paperLabel
    property string countText
    property bool hasLayout: false

    signal tapped()
    signal defineFormRequested()

    implicitHeight: column.implicitHeight + 2 * padding
    border.width: active ? 1.8 : 1
    border.color: active ? Theme.tokens.accent : Theme.tokens.border

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: card.tapped()
    }

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: card.padding
        spacing: 12

        RowLayout {
            Layout.fillWidth: true
            spacing: 10

            Text {
                Layout.fillWidth: true
                text: card.title
                color: Theme.tokens.textPrimary
                font.pixelSize: 16
                font.weight: Font.Bold
                elide: Text.ElideRight
            }

            MicroStatusPill {
                label: card.familyLabel
                tone: card.pillTone
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            Flow {
                Layout.fillWidth: true
                spacing: 8

                TemplateChip { text: card.paperLabel }
                TemplateChip { text: card.countText }
                TemplateChip {
                    visible: card.active
                    text: "Seçili ✓"
                    highlighted: true
                }
                TemplateChip {
                    visible: card.hasLayout
                    text: "Form düzeni ✓"
                }
            }

            KavrixTextButton {
                objectName: "defineFormButton"
                text: "Form Tanımla"
                onClicked: card.defineFormRequested()
            }
        }
    }
}
