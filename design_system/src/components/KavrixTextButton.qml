import QtQuick
import Kavrix.DesignSystem

// A quiet action inside a card, a heading or an app bar: content (primary unless told) with no
// outline, tinted under the pointer.
KavrixButton {
    id: button

    contentColor: Theme.tokens.primary
    shownContentColor: Theme.readableOn(contentColor, Theme.tokens.surface)
    leftPadding: 10
    rightPadding: 10
    topPadding: compact ? 8 : 6
    bottomPadding: topPadding

    background: Rectangle {
        implicitHeight: button.compact ? 40 : 0
        radius: 10
        color: button.down ? Theme.alpha(button.contentColor, 0.12)
                           : button.hovered ? Theme.alpha(button.contentColor, 0.06) : "transparent"
    }
}
