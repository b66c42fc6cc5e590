import QtQuick
import QtQuick.Layouts
import Kavrix.DesignSystem

// One file format of the export sheet: a square badge in the format's colour, the title and the
// file extension. The whole card is one tap target.
Rectangle {
    id: tile

    property string badge
    property string title
    property string subtitle
    property color tint

    signal tapped()

    implicitHeight: row.implicitHeight + 28
    radius: 16
    color: area.containsMouse ? Theme.mix(Theme.tokens.surfaceAlt, tint, 0.06) : Theme.tokens.surfaceAlt
    border.width: 1
    border.color: Theme.tokens.border
    opacity: enabled ? 1 : 0.6

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 14
        spacing: 12

        Rectangle {
            Layout.preferredWidth: 48
            Layout.preferredHeight: 48
            radius: 12
            color: Theme.alpha(tile.tint, 0.16)

            Text {
                anchors.centerIn: parent
                text: tile.badge
                color: tile.tint
                font.pixelSize: tile.badge.length > 3 ? 12 : 14
                font.weight: Font.Black
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2

            Text {
                Layout.fillWidth: true
                text: tile.title
                color: Theme.tokens.textPrimary
                font.pixelSize: 14
                font.weight: Font.Bold
                elide: Text.ElideRight
            }
            Text {
                Layout.fillWidth: true
                text: tile.subtitle
                color: Theme.tokens.textMuted
                font.pixelSize: 12
            }
        }
    }

    MouseArea {
        id: area
        anchors.fill: parent
        enabled: tile.enabled
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: tile.tapped()
    }
}
