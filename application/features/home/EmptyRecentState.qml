import QtQuick
import QtQuick.Layouts
import Kavrix.DesignSystem
import Kavrix.App

// What the recent card shows before the first scan.
ColumnLayout {
    spacing: 8

    Rectangle {
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: 8
        Layout.preferredWidth: 56
        Layout.preferredHeight: 56
        radius: 28
        color: Theme.tokens.primarySoft
        KavrixIcon {
            anchors.centerIn: parent
            name: "folder"
            size: 26
            color: Theme.tokens.primary
        }
    }

    Text {
        Layout.alignment: Qt.AlignHCenter
        text: "Henüz tarama yapılmadı"
        color: Theme.tokens.textPrimary
        font.pixelSize: 15
        font.weight: Font.Bold
    }

    Text {
        Layout.fillWidth: true
        text: "Bir klasör seçerek toplu okumayı başlatın."
        color: Theme.tokens.textMuted
        font.pixelSize: 13
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }

    KavrixFilledButton {
        objectName: "scanFolderButton"
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: 4
        Layout.bottomMargin: 8
        text: "Klasör Tara"
        iconName: "folder"
        onClicked: Navigator.open("batchFolderScan")
    }
}
