import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavrix.DesignSystem
import Kavrix.App

// The "cornerAdjust" route: the four paper corners of a read sheet placed by hand on its source
// image, with the mouse and the keyboard. Arguments imagePath, paperCorners and reply are those
// of corner_adjust_request.h; the page answers through the reply and then leaves.
Rectangle {
    id: screen

    property KavrixStore store
    property string title
    property string imagePath
    property list<point> paperCorners
    property CornerAdjustReply reply
    readonly property alias model: cornerModel
    readonly property alias footer: footerItem
    readonly property alias appBar: appBarItem
    readonly property bool wide: ResponsiveBreakpoints.of(Window.width > 0 ? Window.width : width)
                                 === KavrixLayoutSize.Desktop

    // Fixed near-black in both themes: the photo stands out on it.
    color: "#05080F"

    CornerAdjustModel {
        id: cornerModel
        imagePath: screen.imagePath
        paperCorners: screen.paperCorners
        reply: screen.reply
        onCloseRequested: Navigator.back()
        onMessageRequested: (text, durationMs) => toast.show(text, durationMs)
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        CornerAdjustAppBar {
            id: appBarItem
            Layout.fillWidth: true
            model: cornerModel
            wide: screen.wide
        }

        Item {
            id: body
            Layout.fillWidth: true
            Layout.fillHeight: true
            focus: cornerModel.hasImageSize

            Keys.onPressed: (event) => { event.accepted = cornerModel.handleKey(event.key, event.modifiers) }

            Connections {
                target: cornerModel
                function onChanged() { if (cornerModel.hasImageSize && !body.activeFocus) body.forceActiveFocus() }
            }

            BusyIndicator {
                anchors.centerIn: parent
                visible: !cornerModel.hasImageSize && !cornerModel.decodeFailed
                running: visible
            }

            Text {
                objectName: "cornerDecodeFailed"
                anchors.centerIn: parent
                width: Math.min(parent.width - 48, 420)
                visible: cornerModel.decodeFailed
                text: "Görsel açılamadı. Otomatik Algıla ile yeniden okuyabilir ya da geri dönebilirsiniz."
                color: "#CBD5E1"
                font.pixelSize: 14
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
            }

            ColumnLayout {
                anchors.fill: parent
                visible: cornerModel.hasImageSize
                spacing: 0

                CornerAdjustCanvas {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.margins: screen.wide ? 24 : 10
                    model: cornerModel
                }

                CornerAdjustFooter {
                    id: footerItem
                    objectName: "cornerFooter"
                    Layout.fillWidth: true
                    model: cornerModel
                    wide: screen.wide
                }
            }
        }
    }

    Rectangle {
        id: toast

        function show(text, durationMs) {
            toastText.text = text
            toastTimer.interval = durationMs
            visible = true
            toastTimer.restart()
        }

        objectName: "cornerToast"
        visible: false
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 96
        width: Math.min(toastText.implicitWidth + 40, parent.width - 32)
        height: toastText.implicitHeight + 24
        radius: 12
        color: Theme.dark ? Theme.tokens.surfaceAlt : Theme.tokens.textPrimary
        border.width: Theme.dark ? 1 : 0
        border.color: Theme.tokens.border

        Text {
            id: toastText
            anchors.centerIn: parent
            width: parent.width - 40
            color: Theme.dark ? Theme.tokens.textPrimary : Theme.tokens.surface
            font.pixelSize: 14
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }

        Timer {
            id: toastTimer
            onTriggered: toast.visible = false
        }
    }
}
