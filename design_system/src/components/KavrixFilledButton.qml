import QtQuick
import Kavrix.DesignSystem

// The primary action: a solid fill (primary unless told), white bold content, radius 12.
KavrixButton {
    id: button

    property color fillColor: Theme.tokens.primary

    contentColor: "white"
    font.weight: Font.Bold
    leftPadding: compact ? 16 : 18
    rightPadding: leftPadding
    topPadding: compact ? 9 : 14
    bottomPadding: topPadding

    background: Rectangle {
        implicitHeight: button.compact ? 40 : 44
        radius: 12
        readonly property color readableFill: Theme.fillUnder(button.fillColor, button.contentColor)
        color: button.down ? Qt.darker(readableFill, 1.15) : button.hovered ? Qt.darker(readableFill, 1.06) : readableFill
    }
}
