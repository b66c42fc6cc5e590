import QtQuick
import QtQuick.Layouts
import Kavrix.DesignSystem
import Kavrix.App

// Three quick ways to start reading, side by side.
KavrixCard {
    id: bar

    implicitHeight: row.implicitHeight + 2 * 14

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 14
        spacing: 12

        QuickScanButton {
            objectName: "quickCamera"
            label: "Kamera"
            iconName: "camera"
            fillColor: Theme.tokens.primary
            contentColor: "white"
            onTapped: Navigator.open("liveCamera")
        }
        QuickScanButton {
            objectName: "quickGallery"
            label: "Galeri"
            iconName: "photoLibrary"
            fillColor: Theme.tokens.accent
            contentColor: "white"
            onTapped: Navigator.open("singleImageScan")
        }
        QuickScanButton {
            objectName: "quickFolder"
            label: "Klasör"
            iconName: "folder"
            fillColor: Theme.tokens.surfaceAlt
            contentColor: Theme.tokens.textPrimary
            iconColor: Theme.tokens.accent
            borderColor: Theme.tokens.border
            onTapped: Navigator.open("batchFolderScan")
        }
    }
}
