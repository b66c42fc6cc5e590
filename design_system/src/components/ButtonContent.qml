import QtQuick
import QtQuick.Layouts
import Kavrix.DesignSystem

// The icon-and-label row inside every button of the set: a spinner instead of the icon while
// busy, no label gap for an icon-only button, the label elided when the button is too narrow.
Item {
    id: content

    property string iconName
    property real iconSize: 18
    property string text
    property color color
    property font font
    property real spacing: 8
    property bool busy: false
    // Qt.AlignHCenter, or Qt.AlignLeft for a label that lines up with the text beside a wide button.
    property int alignment: Qt.AlignHCenter

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight

    RowLayout {
        id: row
        anchors.horizontalCenter: content.alignment === Qt.AlignLeft ? undefined : parent.horizontalCenter
        anchors.left: content.alignment === Qt.AlignLeft ? parent.left : undefined
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, content.width)
        spacing: content.spacing

        KavrixSpinner {
            visible: content.busy
            size: 16
            color: content.color
        }

        KavrixIcon {
            visible: !content.busy && content.iconName !== ""
            name: content.iconName
            color: content.color
            size: content.iconSize
        }

        Text {
            Layout.fillWidth: true
            visible: content.text !== ""
            text: content.text
            color: content.color
            font: content.font
            elide: Text.ElideRight
        }
    }
}
