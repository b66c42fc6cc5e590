import QtQuick
import QtQuick.Controls
import Kavrix.DesignSystem
import Kavrix.App

// The main window: the shell as the first page of the root stack, pages opened through the
// Navigator on top of it, and the snack bar.
Window {
    id: window

    width: 1280
    height: 800
    minimumWidth: 360
    minimumHeight: 560
    visible: true
    title: "Kavrix"
    color: Theme.tokens.background

    AppRoot {
        anchors.fill: parent
    }
}
