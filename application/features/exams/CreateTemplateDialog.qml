import QtQuick
import QtQuick.Layouts
import Kavrix.DesignSystem
import Kavrix.App

// "Yeni Cevap Anahtarı": title, family, choice count and the typed key. Kaydet adds the template
// to the store (where it becomes the active one); İptal leaves the store as it was.
KavrixDialog {
    id: dialog

    property KavrixStore store

    function openFresh() {
        draft.reset()
        open()
    }

    title: "Yeni Cevap Anahtarı"
    maximumWidth: 480

    TemplateDraft {
        id: draft
        store: dialog.store
    }

    KavrixTextField {
        id: titleField
        objectName: "titleField"
        Layout.fillWidth: true
        label: "Sınav Adı"
        text: draft.title
        onTextEdited: draft.title = text
    }

    KavrixComboBox {
        id: familyBox
        objectName: "familyBox"
        Layout.fillWidth: true
        label: "Form Ailesi"
        model: draft.familyOptions
        currentIndex: indexOfValue(draft.family)
        onActivated: draft.family = currentValue
    }

    KavrixComboBox {
        id: choiceBox
        objectName: "choiceBox"
        Layout.fillWidth: true
        label: "Şık Sayısı"
        model: draft.choiceCountOptions
        currentIndex: indexOfValue(draft.choiceCount)
        onActivated: draft.choiceCount = currentValue
    }

    KavrixTextField {
        id: keyField
        objectName: "keyField"
        Layout.fillWidth: true
        label: "Cevap Anahtarı (ör. ABCDE...)"
        text: draft.keyText
        onTextEdited: draft.keyText = text
        font.family: "monospace"
    }

    actions: [
        KavrixOutlinedButton {
            objectName: "cancelButton"
            text: "İptal"
            onClicked: dialog.close()
        },
        KavrixFilledButton {
            objectName: "saveButton"
            text: "Kaydet"
            onClicked: {
                draft.save()
                dialog.close()
            }
        }
    ]
}
