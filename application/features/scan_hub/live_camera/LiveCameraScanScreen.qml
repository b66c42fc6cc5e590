import QtQuick
import Kavrix.DesignSystem
import Kavrix.App

// The camera entry: the desktop has no live camera reading, so the page offers the two flows that
// exist; choosing one takes the camera page's place, so going back skips it.
Item {
    id: screen

    property KavrixStore store

    ScanTemplateTitle {
        id: activeTitle
        store: screen.store
    }

    DesktopCameraFallbackScreen {
        anchors.fill: parent
        templateTitle: activeTitle.text
        onPickImageRequested: {
            Navigator.back()
            Navigator.open("singleImageScan", {})
        }
        onPickFolderRequested: {
            Navigator.back()
            Navigator.open("batchFolderScan", {})
        }
    }
}
