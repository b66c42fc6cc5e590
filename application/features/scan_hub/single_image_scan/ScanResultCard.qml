import QtQuick
import QtQuick.Layouts
import Kavrix.DesignSystem
import Kavrix.App

// The figures of one read: marks, blanks, correct answers and net, the section lines, the open
// suspects and the way to the sheet detail.
KavrixCard {
    id: card

    // The controller's liveResultCard.
    property liveResultCard result

    signal openDetail(string resultId)

    implicitHeight: column.implicitHeight + 2 * padding

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: card.padding
        spacing: 12

        RowLayout {
            Layout.fillWidth: true
            Text {
                Layout.fillWidth: true
                text: "Okuma Sonucu"
                color: Theme.tokens.textPrimary
                font.pixelSize: 15
                font.weight: Font.ExtraBold
            }
            MicroStatusPill {
                objectName: "resultTimePill"
                label: card.result.timePill
                tone: PillTone.Ok
            }
        }

        Row {
            id: figures
            Layout.fillWidth: true
            spacing: 8
            readonly property real cellWidth: (width - 3 * spacing) / 4
            Repeater {
                model: [
                    { value: card.result.markedCount, label: "İşaretli", color: Theme.tokens.accent },
                    { value: card.result.emptyCount, label: "Boş", color: Theme.tokens.textMuted },
                    { value: card.result.correctCount, label: "Doğru", color: Theme.tokens.success },
                    { value: card.result.net, label: "Net", color: Theme.tokens.primary }
                ]
                Column {
                    required property var modelData
                    width: figures.cellWidth
                    spacing: 2
                    Text {
                        text: parent.modelData.value
                        color: Theme.readableOn(parent.modelData.color, Theme.tokens.surface)
                        font.pixelSize: 18
                        font.weight: Font.ExtraBold
                    }
                    Text {
                        text: parent.modelData.label
                        color: Theme.tokens.textMuted
                        font.pixelSize: 11
                    }
                }
            }
        }

        Repeater {
            model: card.result.sectionLines
            Text {
                required property string modelData
                Layout.fillWidth: true
                text: modelData
                color: Theme.tokens.textPrimary
                font.pixelSize: 12
                font.family: "monospace"
                wrapMode: Text.WrapAnywhere
                maximumLineCount: 2
                elide: Text.ElideRight
            }
        }

        Repeater {
            model: card.result.suspectLines
            Text {
                required property suspectLine modelData
                Layout.fillWidth: true
                text: modelData.text
                color: modelData.doubleMark ? "#EF4444" : Theme.tokens.warning
                font.pixelSize: 12
                font.weight: Font.DemiBold
                wrapMode: Text.Wrap
            }
        }

        Text {
            Layout.fillWidth: true
            visible: !card.result.hasSections
            text: "Hiç cevap grid'i bulunamadı. Köşeleri kağıda tam oturtup tekrar Oku deneyin."
            color: Theme.readableOn(Theme.tokens.warning, Theme.tokens.surface)
            font.pixelSize: 12
            wrapMode: Text.Wrap
        }

        KavrixOutlinedButton {
            Layout.fillWidth: true
            iconName: "openInNew"
            text: "Detay / Düzenle"
            onClicked: card.openDetail(card.result.id)
        }
    }
}
