import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavrix.DesignSystem
import Kavrix.App

// The "JSON Çıktısı" tab: the sheet's mark JSON in a fixed dark code panel, to copy or to save.
ColumnLayout {
    id: view

    property KavrixStore store
    property string resultId

    spacing: 10

    SheetJsonModel {
        id: json
        store: view.store
        resultId: view.resultId
    }

    Connections {
        target: json
        function onMessageRequested(text) { Navigator.showMessage(text) }
    }

    RowLayout {
        spacing: 10

        KavrixFilledButton {
            text: "JSON Kopyala"
            iconName: "copy"
            onClicked: json.copyToClipboard()
        }

        KavrixOutlinedButton {
            text: "JSON Kaydet"
            iconName: "save"
            onClicked: json.requestSave()
        }
    }

    // Fixed colours: code reads the same in both themes.
    Rectangle {
        Layout.fillWidth: true
        Layout.fillHeight: true
        radius: 14
        color: "#070D17"
        clip: true

        Flickable {
            id: codeScroll
            anchors.fill: parent
            anchors.margins: 14
            contentWidth: code.contentWidth
            contentHeight: code.contentHeight
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            ScrollBar.horizontal: ScrollBar {}

            TextEdit {
                id: code
                readOnly: true
                selectByMouse: true
                text: json.text
                color: "#38BDF8"
                selectionColor: "#1E3A5F"
                selectedTextColor: "#E0F2FE"
                font.family: "Consolas"
                font.pixelSize: 12
                textFormat: TextEdit.PlainText
                Component.onCompleted: CodeLineHeight.apply(code.textDocument)
                onTextChanged: CodeLineHeight.apply(code.textDocument)
            }
        }
    }
}
