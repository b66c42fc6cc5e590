import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavrix.DesignSystem
import Kavrix.App

// Corrects the identity fields of one sheet. The fields open with the result as it is when the
// dialog opens; "Kaydet" hands the edited identity to whoever opened the dialog, which writes it
// through the store, which settles the reader's doubts on them. Cancelling or dismissing changes
// nothing.
KavrixDialog {
    id: dialog

    property KavrixStore store
    property string resultId

    // EditedSheetIdentity as a map: studentNumber, studentName, booklet, tcKimlikNo (null for none).
    signal identitySaved(var identity)

    title: "Kimlik Bilgilerini Düzenle"
    maximumWidth: 380 + 2 * padding
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    onAboutToShow: {
        editor.prefill(dialog.store, dialog.resultId)
        numberField.text = editor.studentNumber
        nameField.text = editor.studentName
        bookletField.text = editor.booklet
        tcField.text = editor.tcKimlikNo
        numberField.forceActiveFocus()
    }

    IdentityEditorModel {
        id: editor
    }

    KavrixTextField {
        id: numberField
        objectName: "numberField"
        Layout.preferredWidth: 380
        Layout.fillWidth: true
        label: "Öğrenci No"
    }

    IdentityDoubtNote {
        objectName: "numberDoubt"
        text: editor.studentNumberDoubt
    }

    KavrixTextField {
        id: nameField
        objectName: "nameField"
        Layout.fillWidth: true
        label: "Ad Soyad"
    }

    IdentityDoubtNote {
        objectName: "nameDoubt"
        text: editor.studentNameDoubt
    }

    KavrixTextField {
        id: bookletField
        objectName: "bookletField"
        Layout.fillWidth: true
        label: "Kitapçık Türü (A / B / C / D / E)"
    }

    IdentityDoubtNote {
        objectName: "bookletDoubt"
        text: editor.bookletDoubt
    }

    KavrixTextField {
        id: tcField
        objectName: "tcField"
        Layout.fillWidth: true
        label: "T.C. Kimlik No (Opsiyonel)"
    }

    IdentityDoubtNote {
        objectName: "tcDoubt"
        text: editor.tcKimlikNoDoubt
    }

    actions: [
        KavrixTextButton {
            objectName: "identityCancel"
            text: "Vazgeç"
            onClicked: dialog.close()
        },
        KavrixFilledButton {
            objectName: "identitySave"
            text: "Kaydet"
            onClicked: {
                const identity = editor.save(numberField.text, nameField.text, bookletField.text, tcField.text)
                dialog.close()
                dialog.identitySaved(identity)
            }
        }
    ]
}
