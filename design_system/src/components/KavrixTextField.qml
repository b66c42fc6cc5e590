import QtQuick
import QtQuick.Controls
import Kavrix.DesignSystem

// A filled one-line input with its label floating at the start of the box once there is text or
// focus: fill surfaceAlt, padding 14, radius 12, border 1 (1.5 in primary when focused).
TextField {
    id: field

    property string label
    property string hint
    readonly property bool labelFloats: field.activeFocus || field.text !== ""

    padding: 14
    leftPadding: 14
    rightPadding: 14
    topPadding: label !== "" ? 26 : 14
    color: Theme.tokens.textPrimary
    selectionColor: Theme.alpha(Theme.tokens.primary, 0.3)
    selectedTextColor: Theme.tokens.textPrimary
    placeholderText: labelFloats || label === "" ? hint : ""
    placeholderTextColor: Theme.tokens.textMuted
    font.pixelSize: 14
    passwordCharacter: "•"

    background: Rectangle {
        implicitWidth: 240
        implicitHeight: 54
        radius: 12
        color: Theme.tokens.surfaceAlt
        border.width: field.activeFocus ? 1.5 : 1
        border.color: field.activeFocus ? Theme.tokens.primary : Theme.tokens.border

        Text {
            x: 14
            y: field.labelFloats ? 8 : (parent.height - height) / 2
            text: field.label
            color: field.activeFocus ? Theme.tokens.primary : Theme.tokens.textMuted
            font.pixelSize: field.labelFloats ? 12 : 14
            width: parent.width - 28
            elide: Text.ElideRight
        }
    }
}
