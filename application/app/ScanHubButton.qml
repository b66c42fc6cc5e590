import QtQuick
import QtQuick.Layouts
import Kavrix.DesignSystem

// One of the scan hub's three equal buttons: icon above label.
Rectangle {
    id: button

    property string label
    property string iconName

    signal tapped()

    Layout.fillWidth: true
    Layout.preferredWidth: 1
    implicitHeight: 96
    radius: 16
    color: area.containsMouse ? Theme.tokens.primarySoft : Theme.tokens.surfaceAlt
    border.width: 1
    border.color: Theme.tokens.border

    Column {
        anchors.centerIn: parent
        spacing: 8

        KavrixIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: button.iconName
            size: 28
            color: Theme.tokens.primary
        }

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: button.label
            color: Theme.tokens.textPrimary
            font.pixelSize: 14
            font.weight: Font.DemiBold
        }
    }

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: button.tapped()
    }
}
