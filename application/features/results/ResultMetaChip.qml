import QtQuick
import Kavrix.DesignSystem

// A small label of a result row: the text in its colour on the same colour at 10 %.
Rectangle {
    id: chip

    property string text
    property color tint
    property bool monospace: false

    implicitWidth: label.implicitWidth + 14
    implicitHeight: label.implicitHeight + 6
    radius: 8
    color: Theme.alpha(tint, chip.monospace ? 0.08 : 0.10)

    Text {
        id: label
        anchors.centerIn: parent
        text: chip.text
        color: Theme.toneTextOnTint(Theme.tokens, chip.tint, chip.monospace ? 0.08 : 0.10)
        font.pixelSize: 12
        font.weight: Font.DemiBold
        font.family: chip.monospace ? "monospace" : Qt.application.font.family
    }
}
