import QtQuick
import QtQuick.Layouts
import Kavrix.DesignSystem
import Kavrix.App

// Offers back at start the records of a batch run that ended before its hand-over.
KavrixDialog {
    id: dialog

    property UnfinishedRunOffer offer

    title: "Yarım Kalan Tarama"
    maximumWidth: 460

    Text {
        objectName: "unfinishedRunMessage"
        Layout.fillWidth: true
        text: dialog.offer ? dialog.offer.message : ""
        color: Theme.tokens.textPrimary
        font.pixelSize: 15
        wrapMode: Text.Wrap
    }

    actions: [
        KavrixOutlinedButton {
            objectName: "dropRunButton"
            text: "Sil"
            onClicked: {
                dialog.offer.decline()
                dialog.close()
            }
        },
        KavrixFilledButton {
            objectName: "addRunButton"
            text: "Ekle"
            onClicked: {
                dialog.offer.accept()
                dialog.close()
            }
        }
    ]
}
