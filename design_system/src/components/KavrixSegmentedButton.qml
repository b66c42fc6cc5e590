import QtQuick
import QtQuick.Layouts
import Kavrix.DesignSystem

// Joined buttons for one choice among a few: surface background, textMuted text; the selected
// segment on primarySoft with primary text; a border outline around all. `segments` is a list of
// {value, label}; a tap on another segment reports its value through `valueChosen`.
Rectangle {
    id: control

    property var segments: []
    property var value

    signal valueChosen(var value)

    implicitWidth: row.implicitWidth + 2
    implicitHeight: 40
    radius: 12
    color: Theme.tokens.surface
    border.width: 1
    border.color: Theme.tokens.border

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 1
        spacing: 0

        Repeater {
            model: control.segments

            delegate: Rectangle {
                id: segment

                required property var modelData
                required property int index
                readonly property bool selected: modelData.value === control.value

                Layout.fillWidth: true
                Layout.fillHeight: true
                implicitWidth: label.implicitWidth + 32
                radius: 11
                color: selected ? Theme.tokens.primarySoft : "transparent"

                Rectangle {
                    visible: segment.index > 0
                    width: 1
                    height: parent.height
                    color: Theme.tokens.border
                }

                Text {
                    id: label
                    anchors.centerIn: parent
                    text: segment.modelData.label
                    color: segment.selected ? Theme.tokens.primary : Theme.tokens.textMuted
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                }

                MouseArea {
                    anchors.fill: parent
                    onClicked: if (!segment.selected) control.valueChosen(segment.modelData.value)
                }
            }
        }
    }
}
