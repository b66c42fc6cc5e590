import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavrix.DesignSystem
import Kavrix.App

// The side of "Form Tanımla": where the layout comes from, each grid to correct (scrolling), and
// under them, always in view, why the layout cannot be saved yet and "Kaydet".
ColumnLayout {
    id: pane

    property FormDefinitionModel model
    // A narrow window leaves the hint out to give the grids room.
    property bool compact: false

    signal saved()

    spacing: 12

    Text {
        Layout.fillWidth: true
        visible: !pane.compact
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

    Flickable {
        id: scroller
        objectName: "gridList"
        Layout.fillWidth: true
        Layout.fillHeight: true
        contentHeight: rows.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: rows
            width: scroller.width
            spacing: 10

            Repeater {
                model: pane.model.grids
                FormGridRowCard {
                    required property formGridRow modelData
                    Layout.fillWidth: true
                    row: modelData
                    kindOptions: pane.model.kindOptions
                    firstQuestionMin: pane.model.firstQuestionMin
                    firstQuestionMax: pane.model.firstQuestionMax
                    enabled: !pane.model.busy
                    onMoveUpRequested: pane.model.moveUp(row.index)
                    onMoveDownRequested: pane.model.moveDown(row.index)
                    onKindChosen: (kind) => pane.model.setKind(row.index, kind)
                    onFirstQuestionChosen: (number) => pane.model.setFirstQuestion(row.index, number)
                }
            }
        }
    }

    Text {
        objectName: "layoutProblem"
        Layout.fillWidth: true
        visible: text !== ""
        text: pane.model.problem
        color: Theme.tokens.warning
        font.pixelSize: 13
        font.weight: Font.DemiBold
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
