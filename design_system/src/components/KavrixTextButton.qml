import QtQuick
import QtQuick.Controls
import Kavrix.DesignSystem

// A quiet action inside a card or a heading: primary text, no outline.
Button {
    id: button

    property color contentColor: Theme.tokens.primary

    leftPadding: 10
    rightPadding: 10
    topPadding: 6
    bottomPadding: 6

    contentItem: Text {
        text: button.text
        color: button.contentColor
        font.pixelSize: 14
        font.weight: Font.DemiBold
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    background: Rectangle {
        radius: 10
        color: button.down ? Theme.alpha(Theme.tokens.primary, 0.12)
                           : button.hovered ? Theme.alpha(Theme.tokens.primary, 0.06) : "transparent"
    }
}
