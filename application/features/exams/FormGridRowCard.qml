import QtQuick
import QtQuick.Layouts
import Kavrix.DesignSystem
import Kavrix.App

// One grid of the layout: its place in the order (up, down), what it is read as and, for an
// answer block, the number of its first question.
KavrixCard {
    id: card

    property formGridRow row
    property list<kavrixOption> kindOptions
    required property int firstQuestionMin
    required property int firstQuestionMax

    signal moveUpRequested()
    signal moveDownRequested()
    signal kindChosen(int kind)
    signal firstQuestionChosen(int number)

    objectName: "gridRow" + row.index
    padding: 14
    implicitHeight: column.implicitHeight + 2 * padding
    border.color: row.answers ? Theme.tokens.primary : Theme.tokens.border
    opacity: row.ignored ? 0.7 : 1

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: card.padding
        spacing: 10

        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Text {
                    Layout.fillWidth: true
                    text: card.row.title
                    color: Theme.tokens.textPrimary
                    font.pixelSize: 15
                    font.weight: Font.Bold
                    elide: Text.ElideRight
                }
                Text {
                    objectName: "gridDetail"
                    Layout.fillWidth: true
                    text: card.row.detail
                    color: Theme.tokens.textMuted
                    font.pixelSize: 12
                    elide: Text.ElideRight
                }
            }

            KavrixIconButton {
                objectName: "moveUpButton"
                iconName: "expandLess"
                radius: 12
                outlineColor: Theme.tokens.border
                toolTip: "Yukarı taşı"
                enabled: card.row.canMoveUp
                onClicked: card.moveUpRequested()
            }
            KavrixIconButton {
                objectName: "moveDownButton"
                iconName: "expandMore"
                radius: 12
                outlineColor: Theme.tokens.border
                toolTip: "Aşağı taşı"
                enabled: card.row.canMoveDown
                onClicked: card.moveDownRequested()
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            KavrixComboBox {
                objectName: "kindBox"
                Layout.fillWidth: true
                label: "Tür"
                model: card.kindOptions
                // The options follow the kinds in order, so a kind is its own row.
                currentIndex: card.row.kind
                onActivated: card.kindChosen(currentValue)
            }

            KavrixTextField {
                objectName: "firstQuestionField"
                visible: card.row.answers
                Layout.preferredWidth: 110
                label: "İlk Soru"
                text: String(card.row.firstQuestionNumber)
                inputMethodHints: Qt.ImhDigitsOnly
                validator: IntValidator { bottom: card.firstQuestionMin; top: card.firstQuestionMax }
                onEditingFinished: if (acceptableInput) card.firstQuestionChosen(parseInt(text))
            }
        }
    }
}
