import QtQuick
import QtQuick.Controls
import Kavrix.DesignSystem
import Kavrix.App

// A quiet app bar action: icon and label in the primary colour, no outline.
Button {
    id: button

    property string iconName
    property color contentColor: Theme.tokens.primary

    leftPadding: 10
    rightPadding: 12
    topPadding: 8
    bottomPadding: 8
    opacity: enabled ? 1 : 0.5

    contentItem: Row {
        spacing: 6
        ReviewToolIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: button.iconName !== ""
            name: button.iconName
            color: button.contentColor
            size: 18
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: button.text
            color: button.contentColor
            font.pixelSize: 14
            font.weight: Font.DemiBold
        }
    }

    background: Rectangle {
        radius: 10
        color: button.down ? Theme.alpha(button.contentColor, 0.14)
                           : button.hovered ? Theme.alpha(button.contentColor, 0.07) : "transparent"
    }
}
