import QtQuick
import QtQuick.Controls
import Kavrix.DesignSystem

// A secondary action: textPrimary text on a border outline, radius 12.
Button {
    id: button

    property string iconName

    leftPadding: 16
    rightPadding: 16
    topPadding: 13
    bottomPadding: 13
    opacity: enabled ? 1 : 0.5

    contentItem: ButtonContent {
        iconName: button.iconName
        text: button.text
        color: Theme.tokens.textPrimary
        weight: Font.DemiBold
    }

    background: Rectangle {
        implicitHeight: 44
        radius: 12
        color: button.hovered ? Theme.alpha(Theme.tokens.primary, 0.05) : "transparent"
        border.width: 1
        border.color: Theme.tokens.border
    }
}
