import QtQuick
import QtQuick.Layouts
import Kavrix.DesignSystem
import Kavrix.App

// Asked before "Form Tanımla" is left with a layout the template does not keep yet: go on
// correcting, leave without it, or save it and leave. Saving is offered only when it can succeed.
KavrixDialog {
    id: dialog

    property FormDefinitionModel model

    signal discardRequested()
    signal saveRequested()

    objectName: "unsavedLayoutDialog"
    title: "Kaydedilmemiş Düzen"
    maximumWidth: 560

    Text {
        objectName: "unsavedLayoutQuestion"
        Layout.fillWidth: true
        text: "Form düzeninde kaydedilmemiş değişiklikler var. Kaydetmeden çıkarsanız bu değişiklikler kaybolur."
        color: Theme.tokens.textPrimary
        font.pixelSize: 15
        wrapMode: Text.Wrap
    }

    Text {
        objectName: "unsavedLayoutProblem"
        Layout.fillWidth: true
        visible: dialog.model !== null && !dialog.model.canSave && dialog.model.problem !== ""
        text: dialog.model ? "Kaydedilemiyor: " + dialog.model.problem : ""
        color: Theme.tokens.warning
        font.pixelSize: 13
        wrapMode: Text.Wrap
    }

    // In a row at the right while they fit, else one under the other across the dialog, so that
    // no answer is pushed out of a narrow window.
    GridLayout {
        id: answers
        readonly property bool inRow: keepEditing.implicitWidth + discard.implicitWidth + saveAndLeave.implicitWidth
                                      + 2 * columnSpacing <= dialog.availableWidth
        Layout.fillWidth: true
        Layout.topMargin: 6
        columns: inRow ? 4 : 1
        columnSpacing: 10
        rowSpacing: 8

        Item {
            visible: answers.inRow
            Layout.fillWidth: true
        }
        KavrixTextButton {
            id: keepEditing
            objectName: "keepEditingButton"
            Layout.fillWidth: !answers.inRow
            text: "Düzenlemeye Dön"
            onClicked: dialog.close()
        }
        KavrixOutlinedButton {
            id: discard
            objectName: "discardLayoutButton"
            Layout.fillWidth: !answers.inRow
            text: "Kaydetmeden Çık"
            onClicked: {
                dialog.close()
                dialog.discardRequested()
            }
        }
        KavrixFilledButton {
            id: saveAndLeave
            objectName: "saveAndLeaveButton"
            Layout.fillWidth: !answers.inRow
            text: "Kaydet ve Çık"
            enabled: dialog.model !== null && dialog.model.canSave
            onClicked: {
                dialog.close()
                dialog.saveRequested()
            }
        }
    }
}
