import QtQuick
import QtQuick.Layouts
import Kavrix.DesignSystem
import Kavrix.App

// The page of a route whose screen has not been built yet: its title and a way back.
Rectangle {
    id: page

    property string title
    property KavrixStore store

    color: Theme.tokens.background

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 16

        PageTitleBar {
            Layout.fillWidth: true
            title: page.title
            showBack: Navigator.depth > 0
        }

        Item { Layout.fillHeight: true }
    }
}
