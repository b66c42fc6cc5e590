import QtQuick
import QtQuick.Layouts
import Kavrix.DesignSystem
import Kavrix.App

// One question of the mark sheet: "S{n}", a bubble per letter and "Boş". A question with an open
// suspect strip is drawn in red, with its candidate bubbles marked and the kind named.
Rectangle {
    id: question

    required property int row
    required property string label
    required property int choice
    required property bool blankSelected
    required property bool hasSuspect
    required property string suspectLabel
    required property list<int> suspectChoices
    property list<string> letters
    property bool compact: false

    // A bubble's position, or null for "Boş".
    signal choiceTapped(var choiceIndex)

    readonly property color suspectRed: "#DC2626"
    readonly property real bubbleSize: compact ? 30 : 34
    readonly property real labelWidth: compact ? 34 : 44
    readonly property real gap: compact ? 4 : 8

    implicitHeight: layout.implicitHeight + (compact ? 8 : 12)
    radius: 10
    color: hasSuspect ? Theme.alpha(suspectRed, 0.07) : "transparent"
    border.width: hasSuspect ? 1 : 0
    border.color: Theme.alpha(suspectRed, 0.5)

    RowLayout {
        id: layout
        anchors.verticalCenter: parent.verticalCenter
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: question.compact ? 4 : 8
        anchors.rightMargin: question.compact ? 4 : 8
        spacing: question.gap

        Text {
            Layout.preferredWidth: question.labelWidth
            text: question.label
            color: question.hasSuspect ? question.suspectRed : Theme.tokens.textPrimary
            font.pixelSize: question.compact ? 12 : 13
            font.weight: Font.Bold
        }

        Repeater {
            model: question.letters

            delegate: Rectangle {
                id: bubble
                objectName: "choice" + modelData

                required property string modelData
                required property int index
                readonly property bool chosen: index === question.choice
                readonly property bool candidate: question.hasSuspect && !chosen
                                                  && question.suspectChoices.indexOf(index) >= 0

                Layout.preferredWidth: question.bubbleSize
                Layout.preferredHeight: question.bubbleSize
                radius: width / 2
                color: chosen ? (question.hasSuspect ? question.suspectRed : Theme.tokens.primary)
                              : candidate ? Theme.alpha(question.suspectRed, 0.15) : Theme.tokens.surfaceAlt
                border.width: candidate ? 2 : 1
                border.color: candidate ? question.suspectRed : chosen ? "transparent" : Theme.tokens.border

                Text {
                    anchors.centerIn: parent
                    text: bubble.modelData
                    color: bubble.chosen ? "white" : bubble.candidate ? question.suspectRed : Theme.tokens.textMuted
                    font.pixelSize: question.compact ? 12 : 13
                    font.weight: Font.Bold
                }

                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: question.choiceTapped(bubble.index)
                }
            }
        }

        Rectangle {
            objectName: "choiceBlank"
            Layout.preferredHeight: question.bubbleSize - 4
            Layout.preferredWidth: blankText.implicitWidth + (question.compact ? 16 : 22)
            radius: height / 2
            color: question.blankSelected ? Theme.tokens.primarySoft : "transparent"
            border.width: 1
            border.color: question.blankSelected ? Theme.alpha(Theme.tokens.primary, 0.5) : Theme.tokens.border

            Text {
                id: blankText
                anchors.centerIn: parent
                text: "Boş"
                color: question.blankSelected ? Theme.tokens.primary : Theme.tokens.textMuted
                font.pixelSize: 12
                font.weight: question.blankSelected ? Font.Bold : Font.Medium
            }

            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: question.choiceTapped(null)
            }
        }

        Rectangle {
            visible: question.hasSuspect
            Layout.preferredHeight: suspectText.implicitHeight + 6
            Layout.preferredWidth: Math.min(suspectText.implicitWidth + 14, 160)
            radius: height / 2
            color: question.suspectRed

            Text {
                id: suspectText
                anchors.centerIn: parent
                width: parent.width - 14
                horizontalAlignment: Text.AlignHCenter
                text: question.suspectLabel
                color: "white"
                font.pixelSize: 11
                font.weight: Font.Bold
                elide: Text.ElideRight
            }
        }

        Item { Layout.fillWidth: true }
    }
}
