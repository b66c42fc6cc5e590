import QtQuick
import Kavrix.DesignSystem

// One chip per section of the sheet, with a red count of its open suspect questions.
Flickable {
    id: bar

    property list<kavrixOption> tabs

    signal sectionChosen(int position)

    readonly property color suspectRed: "#DC2626"

    implicitHeight: chips.implicitHeight
    contentWidth: chips.implicitWidth
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    Row {
        id: chips
        spacing: 8

        Repeater {
            model: bar.tabs

            delegate: Rectangle {
                id: chip

                required property kavrixOption modelData
                required property int index

                height: 34
                width: content.implicitWidth + 28
                radius: height / 2
                color: modelData.selected ? Theme.tokens.primarySoft : Theme.tokens.surface
                border.width: 1
                border.color: modelData.selected ? Theme.alpha(Theme.tokens.primary, 0.5) : Theme.tokens.border

                Row {
                    id: content
                    anchors.centerIn: parent
                    spacing: 6

                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: chip.modelData.label
                        color: chip.modelData.selected ? Theme.tokens.primary : Theme.tokens.textPrimary
                        font.pixelSize: 13
                        font.weight: chip.modelData.selected ? Font.Bold : Font.Medium
                    }

                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        visible: chip.modelData.count > 0
                        width: Math.max(18, badgeText.implicitWidth + 8)
                        height: 18
                        radius: 9
                        color: bar.suspectRed

                        Text {
                            id: badgeText
                            anchors.centerIn: parent
                            text: chip.modelData.count
                            color: "white"
                            font.pixelSize: 11
                            font.weight: Font.Bold
                        }
                    }
                }

                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: bar.sectionChosen(chip.index)
                }
            }
        }
    }
}
