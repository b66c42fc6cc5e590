import QtQuick
import QtQuick.Layouts
import Kavrix.DesignSystem
import Kavrix.App

// The six newest results, each opening its sheet; an invitation to scan when there are none.
KavrixCard {
    id: card

    property list<recentResultRow> rows
    property bool hasRecent: false

    signal openResults()

    implicitHeight: column.implicitHeight + 2 * padding

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: card.padding
        spacing: 8

        RowLayout {
            Layout.fillWidth: true

            Text {
                Layout.fillWidth: true
                text: "Son Okumalar"
                color: Theme.tokens.textPrimary
                font.pixelSize: 16
                font.weight: Font.Bold
            }

            KavrixTextButton {
                objectName: "seeAllButton"
                visible: card.hasRecent
                text: "Tümünü gör"
                onClicked: card.openResults()
            }
        }

        Repeater {
            model: card.rows
            RecentResultRow {
                required property recentResultRow modelData
                Layout.fillWidth: true
                avatar: modelData.avatar
                title: modelData.title
                subtitle: modelData.subtitle
                pillLabel: modelData.pillLabel
                pillTone: modelData.pillTone
                onTapped: Navigator.open("sheetDetail", { resultId: modelData.resultId })
            }
        }

        EmptyRecentState {
            visible: !card.hasRecent
            Layout.fillWidth: true
        }
    }
}
