import QtQuick
import QtQuick.Layouts
import Kavrix.DesignSystem

// A flat rounded button with its icon above a one-line label; the whole button is the target.
Rectangle {
    id: button

    property string label
    property string iconName
    property color fillColor
    property color contentColor
    property color iconColor: contentColor
    property color borderColor: "transparent"

    signal tapped()

    Layout.fillWidth: true
    Layout.preferredWidth: 1
    implicitHeight: 78
    radius: 14
    readonly property color readableFill: Theme.fillUnder(fillColor, contentColor)
    color: area.pressed ? Qt.darker(readableFill, 1.1) : readableFill
    border.width: borderColor.a > 0 ? 1 : 0
    border.color: borderColor

    Column {
        anchors.centerIn: parent
        width: parent.width - 16
        spacing: 6

        KavrixIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: button.iconName
            size: 24
            color: button.iconColor
        }

        Text {
            width: parent.width
            text: button.label
            color: button.contentColor
            font.pixelSize: 14
            font.weight: Font.Bold
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }

    MouseArea {
        id: area
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: button.tapped()
    }
}
