import QtQuick
import Kavrix.DesignSystem

// One identity field: "{label}: " and the value, highlighted when the reader found it on a grid.
// A doubt (e.g. "Şüpheli hane: 10") follows the value in the warning colour and frames the chip, so
// a wrong digit is not taken for a reading.
Rectangle {
    id: chip

    property string label
    property string value
    property bool fromGrid: false
    property string doubt
    property real maximumWidth: 320

    implicitWidth: Math.min(text.implicitWidth + 24, maximumWidth)
    implicitHeight: text.implicitHeight + 12
    radius: 10
    color: doubt !== "" ? Theme.alpha(Theme.tokens.warning, 0.12)
                        : fromGrid ? Theme.tokens.primarySoft : Theme.tokens.surfaceAlt
    border.width: 1
    border.color: doubt !== "" ? Theme.tokens.warning
                               : fromGrid ? Theme.alpha(Theme.tokens.primary, 0.25) : Theme.tokens.border

    Text {
        id: text
        anchors.verticalCenter: parent.verticalCenter
        x: 12
        width: chip.width - 24
        textFormat: Text.StyledText
        text: "<font color='" + Theme.tokens.textMuted + "'>" + chip.escaped(chip.label) + ": </font>"
              + chip.escaped(chip.value)
              + (chip.doubt === "" ? "" : "<font color='" + Theme.tokens.warning + "'>  ⚠ "
                                          + chip.escaped(chip.doubt) + "</font>")
        color: chip.fromGrid ? Theme.tokens.primary : Theme.tokens.textPrimary
        font.pixelSize: 13
        font.weight: Font.DemiBold
        elide: Text.ElideRight
        maximumLineCount: 1
    }

    function escaped(plain) {
        return plain.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
    }
}
