import QtQuick
import QtQuick.Layouts
import Kavrix.DesignSystem
import Kavrix.App

// The share of cleanly read sheets as a ring, with its line of text.
KavrixCard {
    id: card

    property real ratio: 1
    property string percentText
    property string line

    implicitHeight: 72 + 2 * padding

    RowLayout {
        anchors.fill: parent
        anchors.margins: card.padding
        spacing: 18

        Item {
            Layout.preferredWidth: 72
            Layout.preferredHeight: 72

            ReadinessRing {
                anchors.fill: parent
                ratio: card.ratio
                strokeWidth: 7
                trackColor: Theme.tokens.primarySoft
                progressColor: Theme.tokens.primary
            }

            Text {
                objectName: "readinessPercent"
                anchors.centerIn: parent
                text: card.percentText
                color: Theme.tokens.textPrimary
                font.pixelSize: 16
                font.weight: Font.Bold
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4

            Text {
                text: "Okuma Kalitesi"
                color: Theme.tokens.textPrimary
                font.pixelSize: 16
                font.weight: Font.Bold
            }
            Text {
                Layout.fillWidth: true
                text: card.line
                color: Theme.tokens.textMuted
                font.pixelSize: 13
                wrapMode: Text.Wrap
            }
        }
    }
}
