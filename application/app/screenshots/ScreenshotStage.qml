import QtQuick
import QtQuick.Controls
import Kavrix.DesignSystem
import Kavrix.App

// The window the screenshot run shows each scene in. Pages pushed through the navigator show at
// once (the root stack's transition would be caught halfway), and messages show in the snack bar
// as in the main window.
Window {
    property alias stage: stageItem
    property alias snackbar: snackbar

    width: 1280
    height: 800
    color: Theme.tokens.background
    title: "Kavrix"

    Item {
        id: stageItem
        anchors.fill: parent
    }

    Item {
        id: pages
        anchors.fill: parent
    }

    KavrixSnackbar {
        id: snackbar
    }

    Connections {
        target: Navigator
        function onPushRequested(page) {
            page.parent = pages
            page.anchors.fill = pages
        }
        function onMessageRequested(text) { snackbar.show(text) }
    }
}
