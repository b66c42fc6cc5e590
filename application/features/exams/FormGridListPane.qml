import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavrix.DesignSystem
import Kavrix.App

// The side of "Form Tanımla": where the layout comes from, each grid to correct, why it cannot be
// saved yet, and "Kaydet".
Item {
    id: pane

    property FormDefinitionModel model

    signal saved()

    implicitHeight: column.implicitHeight

    Flickable {
        id: scroller
        anchors.fill: parent
        contentHeight: column.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            width: scroller.width
            spacing: 12

            Text {
                Layout.fillWidth: true
                text: pane.model.sourceText
                color: Theme.tokens.textMuted
                font.pixelSize: 13
                wrapMode: Text.WordWrap
            }

            KavrixOutlinedButton {
                objectName: "learnButton"
                Layout.fillWidth: true
                text: "Görsel Seç"
                iconName: "folder"
                enabled: !pane.model.busy
                onClicked: pane.model.requestLearn()
            }

            Text {
                objectName: "formError"
                Layout.fillWidth: true
                visible: text !== ""
                text: pane.model.errorMessage
                color: Theme.tokens.warning
                font.pixelSize: 13
                wrapMode: Text.WordWrap
            }

            Repeater {
                model: pane.model.grids
                FormGridRowCard {
                    required property var modelData
                    Layout.fillWidth: true
                    row: modelData
                    kindOptions: pane.model.kindOptions
                    enabled: !pane.model.busy
                    onMoveUpRequested: pane.model.moveUp(row.index)
                    onMoveDownRequested: pane.model.moveDown(row.index)
                    onKindChosen: (kind) => pane.model.setKind(row.index, kind)
                    onFirstQuestionChosen: (number) => pane.model.setFirstQuestion(row.index, number)
                }
            }

            Text {
                objectName: "layoutProblem"
                Layout.fillWidth: true
                visible: text !== ""
                text: pane.model.problem
                color: Theme.tokens.warning
                font.pixelSize: 13
                wrapMode: Text.WordWrap
            }

            KavrixFilledButton {
                objectName: "saveLayoutButton"
                Layout.fillWidth: true
                visible: pane.model.hasDraft
                enabled: pane.model.canSave
                text: "Kaydet"
                iconName: "check"
                onClicked: if (pane.model.save()) pane.saved()
            }
        }
    }
}
