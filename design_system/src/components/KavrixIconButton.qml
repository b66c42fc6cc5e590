import QtQuick
import QtQuick.Controls
import Kavrix.DesignSystem

// An action shown by its icon alone (back, edit, more options): a square of `size` points with
// an optional fill and outline, tinted under the pointer, and the action's name as a tool tip.
Button {
    id: button

    property string iconName
    property real iconSize: 20
    property real size: 40
    property color contentColor: Theme.tokens.textPrimary
    property color fillColor: "transparent"
    property color hoverColor: Theme.alpha(contentColor, 0.08)
    property color outlineColor: "transparent"
    property real radius: size / 2
    property string toolTip

    implicitWidth: size
    implicitHeight: size
    padding: 0
    opacity: enabled ? 1 : 0.5
    ToolTip.visible: hovered && toolTip !== ""
    ToolTip.text: toolTip
    ToolTip.delay: 400

    contentItem: Item {
        KavrixIcon {
            anchors.centerIn: parent
            name: button.iconName
            size: button.iconSize
            color: button.contentColor
        }
    }

    background: Rectangle {
        radius: button.radius
        color: button.hovered ? button.hoverColor : button.fillColor
        border.width: button.outlineColor.a > 0 ? 1 : 0
        border.color: button.outlineColor
    }
}
