import QtQuick
import QtQuick.Layouts
import Kavrix.DesignSystem
import Kavrix.App

// Says that the desktop cannot read from a live camera and leads to single-image or folder
// reading; always dark, whatever the theme.
Rectangle {
    id: fallback

    property string templateTitle

    signal pickImageRequested()
    signal pickFolderRequested()

    color: "#070D17"

    ScanAppBar {
        id: appBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        color: "transparent"
        titleColor: "white"
        title: "Kamera · " + fallback.templateTitle
    }

    Rectangle {
        anchors.centerIn: parent
        width: 380
        implicitHeight: column.implicitHeight + 48
        radius: 20
        color: "#0E1726"
        border.width: 1
        border.color: Theme.tokens.warning

        ColumnLayout {
            id: column
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            anchors.margins: 24
            spacing: 14

            Item {
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: 52
                implicitHeight: 52
                KavrixIcon {
                    anchors.fill: parent
                    name: "noCamera"
                    size: 52
                    color: Theme.tokens.warning
                }
                KavrixIcon {
                    anchors.fill: parent
                    name: "slash"
                    size: 52
                    color: Theme.tokens.warning
                }
            }
            Text {
                Layout.fillWidth: true
                text: "Canlı kamera masaüstünde desteklenmiyor"
                color: "white"
                font.pixelSize: 16
                font.weight: Font.Bold
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
            Text {
                Layout.fillWidth: true
                text: "Kağıdın fotoğrafını seçerek veya toplu klasör taramasıyla gerçek OpenCV motoru üzerinden okuyabilirsiniz."
                color: Theme.tokens.textMuted
                font.pixelSize: 13
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
            KavrixFilledButton {
                Layout.fillWidth: true
                Layout.topMargin: 6
                // As tall as the outlined button below it.
                topPadding: 13
                bottomPadding: 13
                iconName: "photoLibrary"
                text: "Galeriden Seç (Tekil Okuma)"
                onClicked: fallback.pickImageRequested()
            }
            KavrixOutlinedButton {
                Layout.fillWidth: true
                iconName: "folder"
                text: "Klasörden Toplu Okuma"
                contentColor: Theme.tokens.accent
                outlineColor: Theme.alpha(Theme.tokens.accent, 0.6)
                onClicked: fallback.pickFolderRequested()
            }
        }
    }
}
