import QtQuick
import QtQuick.Layouts
import Kavrix.DesignSystem

Rectangle {
    id: box

    property string title
    property string value

    Layout.fillWidth: true
    Layout.preferredWidth: 1
    implicitHeight: 52
    radius: 12
    color: Theme.tokens.surface
    border.width: 1
    border.color: Theme.tokens.border

    Column {
        anchors.verticalCenter: parent.verticalCenter
        x: 8
        width: parent.width - 16
        spacing: 2
        Text {
            text: box.title
            color: Theme.tokens.textMuted
            font.pixelSize: 10
            font.weight: Font.Bold
            font.letterSpacing: 1
        }
        Text {
            width: parent.width
            text: box.value
            color: Theme.tokens.textPrimary
            font.pixelSize: 12
            font.weight: Font.Bold
            elide: Text.ElideRight
        }
    }
}
