import QtQuick
import QtQuick.Controls
import Kavrix.DesignSystem

// What every button of the set shares: an optional icon of our set before the label, a busy
// spinner, and the dimmed disabled look. KavrixFilledButton, KavrixOutlinedButton and
// KavrixTextButton give it its three looks; use those.
Button {
    id: button

    property string iconName
    property real iconSize: 18
    property color contentColor: Theme.tokens.textPrimary
    // What the label and icon are drawn in; the looks without a fill make it readable on the surface.
    property color shownContentColor: contentColor
    property bool busy: false
    property int contentAlignment: Qt.AlignHCenter
    // The size of tool bars and docks: less vertical padding, 40 high.
    property bool compact: false

    spacing: 8
    font.pixelSize: 14
    font.weight: Font.DemiBold
    opacity: enabled ? 1 : 0.5

    contentItem: ButtonContent {
        iconName: button.iconName
        iconSize: button.iconSize
        text: button.text
        color: button.shownContentColor
        font: button.font
        spacing: button.spacing
        busy: button.busy
        alignment: button.contentAlignment
    }
}
