import QtQuick
import QtQuick.Layouts
import Kavrix.DesignSystem
import Kavrix.App

// The heading row of a pushed page: a back button (when there is a page to go back from) and
// the title.
RowLayout {
    id: bar

    property string title
    property bool showBack: true

    spacing: 12

    Rectangle {
        visible: bar.showBack
        Layout.preferredWidth: 40
        Layout.preferredHeight: 40
        radius: 12
        color: backArea.containsMouse ? Theme.tokens.primarySoft : Theme.tokens.surface
        border.width: 1
        border.color: Theme.tokens.border

        KavrixIcon {
            anchors.centerIn: parent
            name: "back"
            size: 20
            color: Theme.tokens.textPrimary
        }

        MouseArea {
            id: backArea
            anchors.fill: parent
            hoverEnabled: true
            onClicked: Navigator.back()
        }
    }

    Text {
        Layout.fillWidth: true
        text: bar.title
        color: Theme.tokens.textPrimary
        font.pixelSize: 24
        font.weight: Font.Bold
        elide: Text.ElideRight
    }
}
