import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavrix.DesignSystem
import Kavrix.App

// The application's own open, folder and save dialog, for a desktop without a dialog program:
// Turkish texts, the window's theme, a name or path typed or a file picked, and a question
// before an existing file is replaced. Every rule is in FileDialogModel.
Item {
    id: host

    // "image", "folder" or "save"
    property string kind
    // The proposed file of a save dialog, as a local path.
    property string suggestedPath
    property DialogAnswer answer
    property bool answered: false

    function start() {
        files.start(kind, suggestedPath)
        dialog.open()
    }

    anchors.fill: parent

    FileDialogModel {
        id: files
        onChosen: (path) => {
            host.answered = true
            dialog.close()
            host.answer.choose(LocalFile.url(path))
        }
    }

    KavrixDialog {
        id: dialog
        objectName: "fileDialog"
        maximumWidth: 560
        title: files.title
        closePolicy: Popup.CloseOnEscape
        onClosed: if (!host.answered) host.answer.cancel()

        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            KavrixOutlinedButton {
                objectName: "folderUp"
                iconName: "back"
                text: "Üst Klasör"
                onClicked: files.goUp()
            }
            Text {
                objectName: "folderPath"
                Layout.fillWidth: true
                text: files.folder
                color: Theme.tokens.textMuted
                font.pixelSize: 13
                elide: Text.ElideMiddle
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 260
            radius: 12
            color: Theme.tokens.surfaceAlt
            border.width: 1
            border.color: Theme.tokens.border
            clip: true

            ListView {
                id: entryList
                anchors.fill: parent
                anchors.margins: 4
                model: files.entries
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {}

                delegate: Rectangle {
                    id: entry
                    required property fileDialogEntry modelData
                    required property int index
                    readonly property bool selected: files.selectedIndex === index

                    objectName: "fileEntry" + index
                    width: ListView.view.width
                    height: 36
                    radius: 8
                    color: selected ? Theme.tokens.primarySoft
                                    : entryArea.containsMouse ? Theme.alpha(Theme.tokens.primary, 0.05) : "transparent"

                    RowLayout {
                        anchors.fill: parent
                        anchors.leftMargin: 10
                        anchors.rightMargin: 10
                        spacing: 10
                        KavrixIcon {
                            name: entry.modelData.isDir ? "folder" : "documentScanner"
                            size: 18
                            color: entry.selected ? Theme.tokens.primary : Theme.tokens.textMuted
                        }
                        Text {
                            Layout.fillWidth: true
                            text: entry.modelData.name
                            color: entry.selected ? Theme.tokens.primary : Theme.tokens.textPrimary
                            font.pixelSize: 14
                            elide: Text.ElideMiddle
                        }
                    }

                    MouseArea {
                        id: entryArea
                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: files.select(entry.index)
                        onDoubleClicked: files.activate(entry.index)
                    }
                }
            }

            Text {
                anchors.centerIn: parent
                visible: entryList.count === 0
                objectName: "emptyFolderText"
                text: files.emptyText
                color: Theme.tokens.textMuted
                font.pixelSize: 13
            }
        }

        KavrixTextField {
            id: nameField
            objectName: "fileNameField"
            Layout.fillWidth: true
            label: files.nameFieldLabel
            text: files.fileName
            onTextEdited: files.fileName = text
            onAccepted: files.accept()
        }

        Text {
            Layout.fillWidth: true
            visible: files.errorText !== ""
            text: files.errorText
            color: Theme.readableOn(Theme.tokens.warning, Theme.tokens.surface)
            font.pixelSize: 13
            wrapMode: Text.Wrap
        }

        Rectangle {
            objectName: "overwriteQuestion"
            Layout.fillWidth: true
            visible: files.overwriteQuestion !== ""
            implicitHeight: questionColumn.implicitHeight + 24
            radius: 12
            color: Theme.alpha(Theme.tokens.warning, 0.12)

            ColumnLayout {
                id: questionColumn
                anchors.fill: parent
                anchors.margins: 12
                spacing: 10

                Text {
                    Layout.fillWidth: true
                    text: files.overwriteQuestion
                    color: Theme.tokens.textPrimary
                    font.pixelSize: 13
                    wrapMode: Text.Wrap
                }
                RowLayout {
                    Layout.alignment: Qt.AlignRight
                    spacing: 8
                    KavrixTextButton {
                        objectName: "overwriteCancel"
                        text: "Vazgeç"
                        onClicked: files.cancelOverwrite()
                    }
                    KavrixFilledButton {
                        objectName: "overwriteConfirm"
                        text: "Üzerine Yaz"
                        onClicked: files.confirmOverwrite()
                    }
                }
            }
        }

        actions: [
            KavrixTextButton {
                objectName: "fileDialogCancel"
                text: "İptal"
                onClicked: dialog.close()
            },
            KavrixFilledButton {
                objectName: "fileDialogAccept"
                text: files.acceptLabel
                enabled: files.canAccept
                onClicked: files.accept()
            }
        ]
    }
}
