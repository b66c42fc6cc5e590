import QtQuick
import QtQuick.Layouts
import Kavrix.DesignSystem

// A short status word with a coloured dot; the tone picks the colour (PillTone).
Rectangle {
    id: pill

    property string label
    property int tone: PillTone.Ok
    readonly property color toneColor: Theme.toneColor(Theme.tokens, tone)

    implicitWidth: layout.implicitWidth + 20
    implicitHeight: layout.implicitHeight + 8
    radius: height / 2
    color: Theme.alpha(toneColor, 0.12)

    RowLayout {
        id: layout
        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        anchors.topMargin: 4
        anchors.bottomMargin: 4
        spacing: 6

        Rectangle {
            Layout.preferredWidth: 6
            Layout.preferredHeight: 6
            radius: 3
            color: pill.toneColor
        }

        Text {
            objectName: "pillLabel"
            Layout.fillWidth: true
            text: pill.label
            color: pill.toneColor
            font.pixelSize: 11
            font.weight: Font.Bold
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }
}
