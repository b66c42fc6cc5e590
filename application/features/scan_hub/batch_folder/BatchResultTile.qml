import QtQuick
import QtQuick.Layouts
import Kavrix.DesignSystem
import Kavrix.App

// One sheet of the run: its picture, name, figures and status; a tap opens its detail, a tap on a
// warning pill resolves its suspect or opens the detail to complete its identity. A rejected file
// shows its name and the reason instead, and opens nothing.
Item {
    id: tile

    required property string resultId
    required property string title
    required property string subtitle
    required property string imagePath
    required property bool showsThumbnail
    required property string pillLabel
    required property int pillTone
    // The route the pill opens for the row's result, or empty.
    required property string pillRoute
    required property int index
    property int choiceCount: 5

    objectName: "batchRow" + index
    implicitHeight: 68

    Rectangle {
        anchors.fill: parent
        color: rowArea.containsMouse ? Theme.alpha(Theme.tokens.primary, 0.05) : "transparent"
    }
    MouseArea {
        id: rowArea
        anchors.fill: parent
        enabled: tile.resultId !== ""
        hoverEnabled: true
        onClicked: Navigator.open("sheetDetail", { resultId: tile.resultId })
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 14
        anchors.rightMargin: 14
        spacing: 12

        Item {
            Layout.preferredWidth: 44
            Layout.preferredHeight: 44

            Rectangle {
                id: thumbFrame
                anchors.fill: parent
                visible: tile.showsThumbnail
                radius: 10
                color: Theme.tokens.surfaceAlt
                clip: true

                Image {
                    id: thumbnail
                    anchors.fill: parent
                    source: tile.showsThumbnail ? LocalFile.url(tile.imagePath) : ""
                    sourceSize: Qt.size(88, 88)
                    fillMode: Image.PreserveAspectCrop
                    autoTransform: true
                    asynchronous: true
                }
                KavrixIcon {
                    anchors.centerIn: parent
                    visible: thumbnail.status === Image.Error
                    name: "image"
                    size: 22
                    color: Theme.tokens.textMuted
                }
            }
            Rectangle {
                anchors.fill: parent
                visible: !tile.showsThumbnail
                radius: width / 2
                color: Theme.tokens.primarySoft
                KavrixIcon {
                    anchors.centerIn: parent
                    name: "description"
                    size: 22
                    color: Theme.tokens.primary
                }
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 3
            Text {
                Layout.fillWidth: true
                text: tile.title
                color: Theme.tokens.textPrimary
                font.pixelSize: 14
                font.weight: Font.Bold
                elide: Text.ElideRight
            }
            Text {
                Layout.fillWidth: true
                text: tile.subtitle
                color: tile.resultId === "" ? Theme.tokens.warning : Theme.tokens.textMuted
                font.pixelSize: 12
                elide: Text.ElideRight
            }
        }

        MicroStatusPill {
            id: pill
            objectName: "batchRowPill"
            label: tile.pillLabel
            tone: tile.pillTone

            MouseArea {
                anchors.fill: parent
                enabled: tile.pillRoute !== ""
                cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
                // Each route takes the arguments it declares.
                onClicked: Navigator.open(tile.pillRoute, { resultId: tile.resultId, choiceCount: tile.choiceCount })
            }
        }
    }

    KavrixDivider {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: 14
    }
}
