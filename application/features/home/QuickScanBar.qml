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

        KavrixTileButton {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            objectName: "quickCamera"
            text: "Kamera"
            iconName: "camera"
            fillColor: Theme.tokens.primary
            contentColor: "white"
            onClicked: Navigator.open("liveCamera")
        }
        KavrixTileButton {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            objectName: "quickGallery"
            text: "Galeri"
            iconName: "photoLibrary"
            fillColor: Theme.tokens.accent
            contentColor: "white"
            onClicked: Navigator.open("singleImageScan")
        }
        KavrixTileButton {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            objectName: "quickFolder"
            text: "Klasör"
            iconName: "folder"
            fillColor: Theme.tokens.surfaceAlt
            contentColor: Theme.tokens.textPrimary
            iconColor: Theme.tokens.accent
            outlineColor: Theme.tokens.border
            onClicked: Navigator.open("batchFolderScan")
        }
    }
}
