import QtQuick
import QtQuick.Controls
import Kavrix.DesignSystem
import Kavrix.App

// The window the screenshot run shows each scene in.
Window {
    property alias stage: stageItem

    width: 1280
    height: 800
    color: Theme.tokens.background
    title: "Kavrix"

    Item {
        id: stageItem
        anchors.fill: parent
    }
}
