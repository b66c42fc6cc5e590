import QtQuick
import QtQuick.Layouts
import Kavrix.DesignSystem
import Kavrix.App

// The three ways to start reading: camera, one image from the gallery, a whole folder.
KavrixBottomSheet {
    id: sheet

    function start(route) {
        close()
        Navigator.open(route)
    }

    contentItem: ColumnLayout {
        spacing: 16

        Text {
            text: "Tarama Başlat"
            color: Theme.tokens.textPrimary
            font.pixelSize: 18
            font.weight: Font.Bold
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 12

            ScanHubButton {
                objectName: "scanHubCamera"
                label: "Kamera"
                iconName: "camera"
                onTapped: sheet.start("liveCamera")
            }
            ScanHubButton {
                objectName: "scanHubGallery"
                label: "Galeri"
                iconName: "photoLibrary"
                onTapped: sheet.start("singleImageScan")
            }
            ScanHubButton {
                objectName: "scanHubFolder"
                label: "Klasör"
                iconName: "folder"
                onTapped: sheet.start("batchFolderScan")
            }
        }
    }
}
