import QtQuick
import Kavrix.DesignSystem

// A secondary action: content (textPrimary unless told) on a one-pixel outline, radius 12.
KavrixButton {
    id: button

    property color outlineColor: Theme.tokens.border

    // A light accent or warning would fade on the surface: it is darkened there until readable.
    shownContentColor: Theme.readableOn(contentColor, Theme.tokens.surface)
    leftPadding: 16
    rightPadding: 16
    topPadding: compact ? 9 : 13
    bottomPadding: topPadding

    background: Rectangle {
        implicitHeight: button.compact ? 40 : 44
        radius: 12
        color: button.hovered ? Theme.alpha(button.contentColor, 0.06) : "transparent"
        border.width: 1
        border.color: button.outlineColor
    }
}
