import QtQuick
import Kavrix.DesignSystem

// One destination of the footer bar: icon in a pill above its label, primary when selected.
Item {
    id: tab

    property string iconName
    property string label
    property bool selected: false

    signal tapped()

    readonly property color contentColor: selected ? Theme.tokens.primary : Theme.tokens.textMuted

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight

    Rectangle {
        anchors.centerIn: column
        width: column.width + 8
        height: column.height + 8
        radius: 14
        color: Theme.alpha(Theme.tokens.primary, 0.10)
        opacity: tapArea.pressed ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 180 } }
    }

    Column {
        id: column
        anchors.centerIn: parent
        spacing: 2

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: tabIcon.width + 32
            height: tabIcon.height + 8
            radius: height / 2
            color: tab.selected ? Theme.tokens.primarySoft : "transparent"
            Behavior on color { ColorAnimation { duration: 180; easing.type: Easing.OutCubic } }

            KavrixIcon {
                id: tabIcon
                anchors.centerIn: parent
                name: tab.iconName
                size: 20
                color: tab.contentColor
            }
        }

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: tab.label
            color: tab.contentColor
            font.pixelSize: 11
            font.weight: Font.DemiBold
        }
    }

    MouseArea {
        id: tapArea
        anchors.fill: parent
        onClicked: tab.tapped()
    }
}
