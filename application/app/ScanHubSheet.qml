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

            component HubTile: KavrixTileButton {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                implicitHeight: 96
                radius: 16
                spacing: 8
                iconSize: 28
                iconColor: Theme.tokens.primary
                hoverColor: Theme.tokens.primarySoft
                outlineColor: Theme.tokens.border
                font.weight: Font.DemiBold
            }

            HubTile {
                objectName: "scanHubCamera"
                text: "Kamera"
                iconName: "camera"
                onClicked: sheet.start("liveCamera")
            }
            HubTile {
                objectName: "scanHubGallery"
                text: "Galeri"
                iconName: "photoLibrary"
                onClicked: sheet.start("singleImageScan")
            }
            HubTile {
                objectName: "scanHubFolder"
                text: "Klasör"
                iconName: "folder"
                onClicked: sheet.start("batchFolderScan")
            }
        }
    }
}
