import QtQuick
import QtQuick.Dialogs
import Kavrix.App

// Qt's own open, folder and save dialogs, for a desktop without a native dialog program.
Item {
    id: host

    // "image", "folder" or "save"
    property string kind
    property url suggestedFile
    property DialogAnswer answer

    function start() {
        if (kind === "folder") {
            folderDialog.open()
            return
        }
        if (kind === "save")
            fileDialog.selectedFile = suggestedFile
        fileDialog.open()
    }

    FileDialog {
        id: fileDialog
        parentWindow: host.Window.window
        title: host.kind === "save" ? "Kaydet" : "Görüntü Seç"
        fileMode: host.kind === "save" ? FileDialog.SaveFile : FileDialog.OpenFile
        nameFilters: host.kind === "image"
                     ? ["Görüntüler (*.jpg *.jpeg *.png *.webp *.tif *.tiff *.bmp)", "Tüm dosyalar (*)"]
                     : []
        onAccepted: host.answer.choose(selectedFile)
        onRejected: host.answer.cancel()
    }

    FolderDialog {
        id: folderDialog
        parentWindow: host.Window.window
        title: "Klasör Seç"
        onAccepted: host.answer.choose(selectedFolder)
        onRejected: host.answer.cancel()
    }
}
