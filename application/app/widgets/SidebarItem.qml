import QtQuick
import QtQuick.Layouts
import Kavrix.DesignSystem

// One destination of the sidebar: icon and label, highlighted when selected.
Rectangle {
    id: item

    property string iconName
    property string label
    property bool selected: false
    property bool compact: false

    signal tapped()

    readonly property color contentColor: selected ? Theme.tokens.primary
                                                   : compact ? Theme.tokens.textMuted : Theme.tokens.textPrimary

    implicitHeight: compact ? 36 : 46
    radius: 12
    color: selected ? Theme.tokens.primarySoft
                    : area.containsMouse ? Theme.alpha(Theme.tokens.primary, 0.05) : "transparent"
    Behavior on color { ColorAnimation { duration: 180; easing.type: Easing.OutCubic } }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 14
        anchors.rightMargin: 14
        spacing: 12

        KavrixIcon {
            name: item.iconName
            size: item.compact ? 16 : 20
            color: item.contentColor
        }

        Text {
            Layout.fillWidth: true
            text: item.label
            color: item.contentColor
            font.pixelSize: item.compact ? 13 : 15
            font.weight: item.selected ? Font.Bold : Font.DemiBold
            elide: Text.ElideRight
        }
    }

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: item.tapped()
    }
}
