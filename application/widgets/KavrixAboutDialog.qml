import QtQuick
import QtQuick.Layouts
import Kavrix.DesignSystem
import Kavrix.App

// The about dialog, at most 420 wide: logo, product word, version line and "Tamam".
KavrixDialog {
    id: dialog

    maximumWidth: 420

    KavrixLogo {
        Layout.alignment: Qt.AlignHCenter
        size: 68
    }

    BrandWord {
        Layout.alignment: Qt.AlignHCenter
        lead: "Kavr"
        pixelSize: 34
    }

    Text {
        Layout.alignment: Qt.AlignHCenter
        Layout.fillWidth: true
        text: "Sürüm 1.0.6 · Optik Form Okuma Sistemi"
        color: Theme.tokens.textMuted
        font.pixelSize: 14
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }

    KavrixFilledButton {
        objectName: "aboutOk"
        Layout.fillWidth: true
        Layout.topMargin: 8
        text: "Tamam"
        onClicked: dialog.close()
    }
}
