import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavrix.DesignSystem

// A modal dialog on the surface colour with radius 24, centred in the window. The content goes
// into the dialog's body; the actions into `actions` (laid out at the right end of the footer).
Dialog {
    id: dialog

    property real maximumWidth: 480
    default property alias body: bodyColumn.data
    property alias actions: actionRow.data

    parent: Overlay.overlay
    modal: true
    focus: true
    width: Math.min(maximumWidth, parent ? parent.width - 32 : maximumWidth)
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? Math.max(16, (parent.height - implicitHeight) / 2) : 0
    padding: 24
    topPadding: 22

    Overlay.modal: Rectangle { color: "#66000000" }

    background: Rectangle {
        color: Theme.tokens.surface
        radius: 24
        border.width: Theme.dark ? 1 : 0
        border.color: Theme.tokens.border
    }

    header: Text {
        visible: dialog.title !== ""
        text: dialog.title
        color: Theme.tokens.textPrimary
        font.pixelSize: 20
        font.weight: Font.Bold
        leftPadding: 24
        rightPadding: 24
        topPadding: 24
        elide: Text.ElideRight
    }

    contentItem: ColumnLayout {
        id: bodyColumn
        spacing: 14
    }

    footer: Item {
        implicitHeight: actionRow.implicitHeight + 24
        visible: actionRow.children.length > 0
        RowLayout {
            id: actionRow
            anchors.right: parent.right
            anchors.rightMargin: 24
            anchors.top: parent.top
            spacing: 10
        }
    }
}
