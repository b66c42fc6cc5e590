import QtQuick
import Kavrix.DesignSystem

// A small rounded label on a template card.
Rectangle {
    id: chip

    property string text
    property bool highlighted: false

    implicitWidth: label.implicitWidth + 20
    implicitHeight: label.implicitHeight + 10
    radius: 10
    color: highlighted ? Theme.tokens.primarySoft : Theme.tokens.surfaceAlt
    border.width: 1
    border.color: highlighted ? "transparent" : Theme.tokens.border

    Text {
        id: label
        anchors.centerIn: parent
        text: chip.text
        color: chip.highlighted ? Theme.tokens.primary : Theme.tokens.textMuted
        font.pixelSize: 12
        font.weight: Font.DemiBold
    }
}
