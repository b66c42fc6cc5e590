import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavrix.DesignSystem
import Kavrix.App

// The identity fields of the sheet as chips, and the button that opens the identity editor.
RowLayout {
    id: strip

    property list<sheetIdentityChip> chips

    signal editRequested()

    spacing: 8

    Flow {
        Layout.fillWidth: true
        spacing: 8

        Repeater {
            model: strip.chips
            delegate: SheetIdentityChip {
                required property sheetIdentityChip modelData
                label: modelData.label
                value: modelData.value
                fromGrid: modelData.fromGrid
                doubt: modelData.doubt
                maximumWidth: strip.width - 56
            }
        }
    }

    KavrixIconButton {
        objectName: "identityEditButton"
        Layout.alignment: Qt.AlignTop
        size: 36
        radius: 10
        iconName: "edit"
        iconSize: 18
        fillColor: Theme.tokens.surface
        hoverColor: Theme.tokens.primarySoft
        outlineColor: Theme.tokens.border
        toolTip: "Kimlik bilgilerini düzenle"
        onClicked: strip.editRequested()
    }
}
