import QtQuick
import QtQuick.Layouts
import Kavrix.DesignSystem
import Kavrix.App

// The title bar of a scanning page: back, a one-line title and the page's actions at the right.
Rectangle {
    id: bar

    property string title
    property color titleColor: Theme.tokens.textPrimary
    property real titleSize: 15
    default property alias actions: actionRow.data

    implicitHeight: 56
    color: Theme.tokens.surface

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 12
        spacing: 6

        KavrixIconButton {
            objectName: "scanBack"
            iconName: "back"
            iconSize: 22
            contentColor: bar.titleColor
            onClicked: Navigator.back()
        }

        Text {
            Layout.fillWidth: true
            text: bar.title
            color: bar.titleColor
            font.pixelSize: bar.titleSize
            font.weight: Font.Bold
            elide: Text.ElideRight
            maximumLineCount: 1
        }

        Row {
            id: actionRow
            spacing: 8
        }
    }
}
