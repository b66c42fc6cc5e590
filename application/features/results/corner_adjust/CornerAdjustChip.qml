import QtQuick
import Kavrix.DesignSystem

// One corner's label and image-pixel coordinates; the selected corner has a warning tint.
Rectangle {
    id: chip

    property string text
    property bool selected
    property real fontSize: 12

    signal tapped()

    implicitWidth: label.implicitWidth + 20
    implicitHeight: label.implicitHeight + 10
    radius: 8
    color: selected ? Theme.alpha(Theme.tokens.warning, 0.25) : Theme.tokens.surfaceAlt
    border.width: 1
    border.color: selected ? Theme.tokens.warning : Theme.tokens.border

    Text {
        id: label
        anchors.centerIn: parent
        text: chip.text
        color: Theme.tokens.textPrimary
        font.pixelSize: chip.fontSize
        font.weight: chip.selected ? Font.DemiBold : Font.Normal
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: chip.tapped()
    }
}
