import QtQuick
import Kavrix.DesignSystem
import Kavrix.App

// The design system's filled button with an icon of the review set.
KavrixFilledButton {
    id: button

    property string reviewIcon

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
            font.weight: Font.Bold
        }
    }
}
