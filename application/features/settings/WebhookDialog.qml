import QtQuick
import QtQuick.Layouts
import Kavrix.DesignSystem
import Kavrix.App

// "REST Webhook Ayarları": the endpoint and the optional bearer token (hidden as typed). Kaydet
// hands both texts on exactly as typed; İptal hands on nothing.
KavrixDialog {
    id: dialog

    signal saved(string token, string url)

    function openWith(token, url) {
        tokenField.text = token
        urlField.text = url
        open()
    }

    title: "REST Webhook Ayarları"
    maximumWidth: 520

    // The token leaves only through `saved`; nothing keeps it once the dialog closes.
    onClosed: tokenField.clear()

    KavrixTextField {
        id: urlField
        objectName: "urlField"
        Layout.fillWidth: true
        label: "Endpoint URL"
        hint: "https://api.okulunuz.edu.tr/omr/webhook"
        inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoAutoUppercase
    }

    KavrixTextField {
        id: tokenField
        objectName: "tokenField"
        Layout.fillWidth: true
        label: "Bearer Token (Opsiyonel)"
        echoMode: TextInput.Password
        inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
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
                dialog.saved(tokenField.text, urlField.text)
                dialog.close()
            }
        }
    ]
}
