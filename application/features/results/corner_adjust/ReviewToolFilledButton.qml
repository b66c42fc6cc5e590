import QtQuick
import QtQuick.Controls
import Kavrix.DesignSystem
import Kavrix.App

// The main action of a bar or sheet: primary background, white bold label, an icon of our set.
Button {
    id: button

    property string iconName
    property color fillColor: Theme.tokens.primary
    property color contentColor: "white"

    leftPadding: 16
    rightPadding: 16
    topPadding: 10
    bottomPadding: 10
    opacity: enabled ? 1 : 0.5

    contentItem: Item {
        implicitWidth: row.implicitWidth
        implicitHeight: row.implicitHeight

        Row {
            id: row
            anchors.centerIn: parent
            spacing: 8
            ReviewToolIcon {
                anchors.verticalCenter: parent.verticalCenter
                visible: button.iconName !== ""
                name: button.iconName
                color: button.contentColor
                size: 18
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: button.text
                color: button.contentColor
                font.pixelSize: 14
                font.weight: Font.Bold
            }
        }
    }

    background: Rectangle {
        implicitHeight: 40
        radius: 12
        readonly property color readableFill: Theme.fillUnder(button.fillColor, button.contentColor)
        color: button.down ? Qt.darker(readableFill, 1.15) : button.hovered ? Qt.darker(readableFill, 1.06) : readableFill
    }
}
