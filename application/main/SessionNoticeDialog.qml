import QtQuick
import QtQuick.Layouts
import Kavrix.DesignSystem
import Kavrix.App

// What the start found wrong with the kept session (damaged, newer or unusable database).
KavrixDialog {
    id: dialog

    property string message

    title: "Veritabanı"
    maximumWidth: 480

    Text {
        objectName: "sessionNoticeMessage"
        Layout.fillWidth: true
        text: dialog.message
        color: Theme.tokens.textPrimary
        font.pixelSize: 15
        wrapMode: Text.Wrap
    }

    actions: [
        KavrixFilledButton {
            objectName: "sessionNoticeOkButton"
            text: "Tamam"
            onClicked: dialog.close()
        }
    ]
}
