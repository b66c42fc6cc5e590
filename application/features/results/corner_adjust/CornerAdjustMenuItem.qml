import QtQuick
import QtQuick.Controls
import Kavrix.DesignSystem
import Kavrix.App

// An entry of the narrow bar's "Köşe Seçenekleri" menu: icon and label.
MenuItem {
    id: item

    property string iconName

    contentItem: Row {
        spacing: 10
        leftPadding: 4
        KavrixIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: item.iconName
            color: Theme.tokens.textPrimary
            size: 18
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: item.text
            color: Theme.tokens.textPrimary
            font.pixelSize: 14
        }
    }

    background: Rectangle {
        implicitWidth: 200
        implicitHeight: 40
        color: item.highlighted ? Theme.alpha(Theme.tokens.primary, 0.1) : Theme.tokens.surface
    }
}
