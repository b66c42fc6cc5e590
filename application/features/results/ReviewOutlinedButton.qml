import QtQuick
import Kavrix.DesignSystem
import Kavrix.App

// The design system's outlined button with an icon of the review set and a colour of its own.
KavrixOutlinedButton {
    id: button

    property string reviewIcon
    property color contentColor: Theme.tokens.textPrimary
    property color outlineColor: Theme.tokens.border

    contentItem: Row {
        spacing: 8
        ReviewIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: button.reviewIcon !== ""
            name: button.reviewIcon
            color: button.contentColor
            size: 18
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            visible: button.text !== ""
            text: button.text
            color: button.contentColor
            font.pixelSize: 14
            font.weight: Font.DemiBold
        }
    }

    background: Rectangle {
        implicitHeight: 44
        radius: 12
        color: button.hovered ? Theme.alpha(Theme.tokens.primary, 0.05) : "transparent"
        border.width: 1
        border.color: button.outlineColor
    }
}
