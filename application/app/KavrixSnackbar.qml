import QtQuick
import Kavrix.DesignSystem

// The transient message at the bottom of the window.
Rectangle {
    id: bar

    readonly property int showMs: 3200

    function show(text) {
        label.text = text
        visible = true
        hideTimer.restart()
    }

    visible: false
    z: 1000
    anchors.horizontalCenter: parent.horizontalCenter
    anchors.bottom: parent.bottom
    anchors.bottomMargin: 96
    width: Math.min(label.implicitWidth + 40, parent.width - 32)
    height: label.implicitHeight + 24
    radius: 12
    color: Theme.dark ? Theme.tokens.surfaceAlt : Theme.tokens.textPrimary
    border.width: Theme.dark ? 1 : 0
    border.color: Theme.tokens.border

    Text {
        id: label
        anchors.centerIn: parent
        width: parent.width - 40
        color: Theme.dark ? Theme.tokens.textPrimary : Theme.tokens.surface
        font.pixelSize: 14
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
    }

    Timer {
        id: hideTimer
        interval: bar.showMs
        onTriggered: bar.visible = false
    }
}
