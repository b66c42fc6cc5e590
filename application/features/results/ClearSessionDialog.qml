import QtQuick
import QtQuick.Layouts
import Kavrix.DesignSystem
import Kavrix.App

// Confirms "Oturumu Temizle": names how many results go; only "Temizle" clears.
KavrixDialog {
    id: dialog

    property string question
    signal confirmed()

    title: "Oturumu Temizle"
    maximumWidth: 460

    Text {
        objectName: "clearSessionQuestion"
        Layout.fillWidth: true
        text: dialog.question
        color: Theme.tokens.textPrimary
        font.pixelSize: 15
        wrapMode: Text.Wrap
    }

    actions: [
        KavrixOutlinedButton {
            objectName: "clearSessionCancelButton"
            text: "İptal"
            onClicked: dialog.close()
        },
        KavrixFilledButton {
            objectName: "clearSessionConfirmButton"
            text: "Temizle"
            onClicked: {
                dialog.confirmed()
                dialog.close()
            }
        }
    ]
}
