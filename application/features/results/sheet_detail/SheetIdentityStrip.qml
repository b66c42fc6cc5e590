import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavrix.DesignSystem
import Kavrix.App

// The identity fields of the sheet as chips, and the button that opens the identity editor.
RowLayout {
    id: strip

    property var chips: []

    signal editRequested()

    spacing: 8

    Flow {
        Layout.fillWidth: true
        spacing: 8

        Repeater {
            model: strip.chips
            delegate: SheetIdentityChip {
                required property var modelData
                label: modelData.label
                value: modelData.value
                fromGrid: modelData.fromGrid
                maximumWidth: strip.width - 56
            }
        }
    }

    Rectangle {
        Layout.alignment: Qt.AlignTop
        Layout.preferredWidth: 36
        Layout.preferredHeight: 36
        radius: 10
        color: editArea.containsMouse ? Theme.tokens.primarySoft : Theme.tokens.surface
        border.width: 1
        border.color: Theme.tokens.border
        ToolTip.visible: editArea.containsMouse
        ToolTip.text: "Kimlik bilgilerini düzenle"
        ToolTip.delay: 400

        KavrixIcon {
            anchors.centerIn: parent
            name: "edit"
            size: 18
            color: Theme.tokens.textPrimary
        }

        MouseArea {
            id: editArea
            objectName: "identityEditButton"
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: strip.editRequested()
        }
    }
}
