import QtQuick
import QtQuick.Layouts
import Kavrix.DesignSystem
import Kavrix.App

// A settings row in a card: icon, title, one-line subtitle, and at the right either a text
// button or a status pill.
KavrixCard {
    id: card

    property string iconName
    property string title
    property string subtitle
    property string actionText
    property string pillLabel
    property int pillTone: PillTone.Ok

    signal actionTapped()

    implicitHeight: Math.max(row.implicitHeight, 44) + 2 * 16

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: card.padding
        anchors.rightMargin: card.padding
        spacing: 14

        Rectangle {
            Layout.preferredWidth: 40
            Layout.preferredHeight: 40
            radius: 12
            color: Theme.tokens.primarySoft
            KavrixIcon {
                anchors.centerIn: parent
                name: card.iconName
                size: 20
                color: Theme.tokens.primary
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Text {
                Layout.fillWidth: true
                text: card.title
                color: Theme.tokens.textPrimary
                font.pixelSize: 15
                font.weight: Font.Bold
                elide: Text.ElideRight
            }
            Text {
                objectName: "subtitle"
                Layout.fillWidth: true
                text: card.subtitle
                color: Theme.tokens.textMuted
                font.pixelSize: 13
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }

        KavrixTextButton {
            objectName: "action"
            visible: card.actionText !== ""
            text: card.actionText
            onClicked: card.actionTapped()
        }

        MicroStatusPill {
            visible: card.pillLabel !== ""
            label: card.pillLabel
            tone: card.pillTone
        }
    }
}
