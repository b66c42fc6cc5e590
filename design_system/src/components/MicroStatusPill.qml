import QtQuick
import Kavrix.DesignSystem

// A short status word with a coloured dot; the tone picks the colour (PillTone). Plain anchors,
// no inner layout: the pill's implicit width follows its label at once, and a width rounded to
// whole pixels never cuts the label by a fraction of a pixel.
Rectangle {
    id: pill

    property string label
    property int tone: PillTone.Ok
    readonly property color toneColor: Theme.toneColor(Theme.tokens, tone)

    readonly property real sidePadding: 10
    readonly property real dotSize: 6
    readonly property real gap: 6

    implicitWidth: 2 * sidePadding + dotSize + gap + Math.ceil(labelText.implicitWidth)
    implicitHeight: Math.ceil(labelText.implicitHeight) + 8
    radius: height / 2
    color: Theme.alpha(toneColor, 0.12)

    Rectangle {
        x: pill.sidePadding
        anchors.verticalCenter: parent.verticalCenter
        width: pill.dotSize
        height: pill.dotSize
        radius: pill.dotSize / 2
        color: pill.toneColor
    }

    Text {
        id: labelText
        objectName: "pillLabel"
        x: pill.sidePadding + pill.dotSize + pill.gap
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(0, pill.width - x - pill.sidePadding)
        text: pill.label
        // The tone's own colour where it reads on its tint, else a darker variant of it.
        color: Theme.toneTextOnTint(Theme.tokens, pill.toneColor, 0.12)
        font.pixelSize: 11
        font.weight: Font.Bold
        elide: Text.ElideRight
        maximumLineCount: 1
    }
}
