import QtQuick
import QtQuick.Layouts
import Kavrix.DesignSystem
import Kavrix.App

// The heading row of a pushed page: a back button (when there is a page to go back from) and
// the title. The row is a layout of its own inside an item: nested in the page's column, a row
// arranged while the page was not yet on the stack (back button hidden) keeps that arrangement
// when its size no longer changes, and the title would cover the button.
Item {
    id: bar

    property string title
    property bool showBack: true
    // A page that may hold unsaved work takes the back button itself (backRequested) and asks.
    property bool guardsBack: false

    signal backRequested()

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight

    RowLayout {
        id: row

        anchors.fill: parent
        spacing: 12

        KavrixIconButton {
            visible: bar.showBack
            radius: 12
            iconName: "back"
            fillColor: Theme.tokens.surface
            hoverColor: Theme.tokens.primarySoft
            outlineColor: Theme.tokens.border
            objectName: "backButton"
            onClicked: bar.guardsBack ? bar.backRequested() : Navigator.back()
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
}
