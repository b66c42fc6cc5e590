import QtQuick
import QtQuick.Layouts
import Kavrix.DesignSystem

// One recent result: avatar letter, name, booklet and counts, status pill; taps open the sheet.
Rectangle {
    id: row

    property string avatar
    property string title
    property string subtitle
    property string pillLabel
    property int pillTone: PillTone.Ok

    signal tapped()

    implicitHeight: 60
    radius: 14
    color: area.containsMouse ? Theme.tokens.surfaceAlt : "transparent"

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        spacing: 12

        Rectangle {
            Layout.preferredWidth: 38
            Layout.preferredHeight: 38
            radius: 19
            color: Theme.tokens.primarySoft
            Text {
                anchors.centerIn: parent
                text: row.avatar
                color: Theme.tokens.primary
                font.pixelSize: 16
                font.weight: Font.Bold
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Text {
                Layout.fillWidth: true
                text: row.title
                color: Theme.tokens.textPrimary
                font.pixelSize: 14
                font.weight: Font.DemiBold
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Text {
                Layout.fillWidth: true
                text: row.subtitle
                color: Theme.tokens.textMuted
                font.pixelSize: 12
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }

        MicroStatusPill {
            label: row.pillLabel
            tone: row.pillTone
        }
    }

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: row.tapped()
    }
}
