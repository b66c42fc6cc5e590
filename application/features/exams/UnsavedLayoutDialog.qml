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
    title: "Kaydedilmemiş Değişiklikler"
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

    actions: [
        KavrixTextButton {
            objectName: "keepEditingButton"
            text: "Düzenlemeye Dön"
            onClicked: dialog.close()
        },
        KavrixOutlinedButton {
            objectName: "discardLayoutButton"
            text: "Kaydetmeden Çık"
            onClicked: {
                dialog.close()
                dialog.discardRequested()
            }
        },
        KavrixFilledButton {
            objectName: "saveAndLeaveButton"
            text: "Kaydet ve Çık"
            enabled: dialog.model !== null && dialog.model.canSave
            onClicked: {
                dialog.close()
                dialog.saveRequested()
            }
        }
    ]
}
