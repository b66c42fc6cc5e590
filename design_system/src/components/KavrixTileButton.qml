import QtQuick
import QtQuick.Controls
import Kavrix.DesignSystem

// A large square-ish choice: its icon above a one-line label, the whole tile the target (the
// scan hub's ways to read, the home screen's quick scan bar).
Button {
    id: tile

    property string iconName
    property real iconSize: 24
    property color fillColor: Theme.tokens.surfaceAlt
    // The fill under the pointer; the pressed tile darkens instead.
    property color hoverColor: fillColor
    property color contentColor: Theme.tokens.textPrimary
    property color iconColor: contentColor
    property color outlineColor: "transparent"
    property real radius: 14

    implicitHeight: 78
    padding: 8
    spacing: 6
    font.pixelSize: 14
    font.weight: Font.Bold

    contentItem: Item {
        implicitWidth: column.implicitWidth
        implicitHeight: column.implicitHeight

        Column {
            id: column
            anchors.centerIn: parent
            width: parent.width
            spacing: tile.spacing

            KavrixIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                name: tile.iconName
                size: tile.iconSize
                color: tile.iconColor
            }

            Text {
                width: parent.width
                text: tile.text
                color: tile.contentColor
                font: tile.font
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
    }

    background: Rectangle {
        radius: tile.radius
        readonly property color readableFill: Theme.fillUnder(tile.hovered ? tile.hoverColor : tile.fillColor,
                                                               tile.contentColor)
        color: tile.down ? Qt.darker(readableFill, 1.1) : readableFill
        border.width: tile.outlineColor.a > 0 ? 1 : 0
        border.color: tile.outlineColor
    }
}
