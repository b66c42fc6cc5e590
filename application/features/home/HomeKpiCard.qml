import QtQuick
import QtQuick.Layouts
import Kavrix.DesignSystem
import Kavrix.App

// One key figure: icon and title, the value with its sparkline, the subtitle in the accent.
KavrixCard {
    id: card

    property string title
    property string iconName
    property color accent
    property string value
    property string subtitle
    property list<real> trend

    implicitHeight: column.implicitHeight + 2 * padding

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: card.padding
        spacing: 10

        RowLayout {
            Layout.fillWidth: true
            spacing: 10

            Rectangle {
                Layout.preferredWidth: 32
                Layout.preferredHeight: 32
                radius: 10
                color: Theme.alpha(card.accent, 0.12)
                KavrixIcon {
                    anchors.centerIn: parent
                    name: card.iconName
                    size: 18
                    color: card.accent
                }
            }

            Text {
                Layout.fillWidth: true
                text: card.title
                color: Theme.tokens.textMuted
                font.pixelSize: 13
                font.weight: Font.DemiBold
                elide: Text.ElideRight
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            Text {
                Layout.fillWidth: true
                Layout.preferredHeight: 36
                text: card.value
                color: Theme.tokens.textPrimary
                font.pixelSize: 30
                font.weight: Font.Bold
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 12
                verticalAlignment: Text.AlignVCenter
            }

            SparklinePainter {
                Layout.preferredWidth: 56
                Layout.preferredHeight: 26
                points: card.trend
                color: card.accent
            }
        }

        Text {
            Layout.fillWidth: true
            text: card.subtitle
            color: Theme.readableOn(card.accent, Theme.tokens.surface)
            font.pixelSize: 12
            font.weight: Font.DemiBold
            elide: Text.ElideRight
        }
    }
}
