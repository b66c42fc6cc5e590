import QtQuick
import QtQuick.Controls
import Kavrix.DesignSystem

// The primary action: primary background, white bold text, radius 12.
Button {
    id: button

    property string iconName
    property color fillColor: Theme.tokens.primary
    property color contentColor: "white"

    leftPadding: 18
    rightPadding: 18
    topPadding: 14
    bottomPadding: 14
    opacity: enabled ? 1 : 0.5

    contentItem: ButtonContent {
        iconName: button.iconName
        text: button.text
        color: button.contentColor
        weight: Font.Bold
    }

    background: Rectangle {
        implicitHeight: 44
        radius: 12
        readonly property color readableFill: Theme.fillUnder(button.fillColor, button.contentColor)
        color: button.down ? Qt.darker(readableFill, 1.15) : button.hovered ? Qt.darker(readableFill, 1.06) : readableFill
    }
}
