import QtQuick
import QtQuick.Layouts

// The centred icon-and-label row inside the filled and outlined buttons.
Item {
    id: content

    property string iconName
    property string text
    property color color
    property int weight: Font.Bold

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight

    RowLayout {
        id: row
        anchors.centerIn: parent
        width: Math.min(implicitWidth, content.width)
        spacing: 8

        KavrixIcon {
            id: glyph
            visible: content.iconName !== ""
            name: content.iconName
            color: content.color
            size: 18
        }

        Text {
            Layout.fillWidth: true
            text: content.text
            color: content.color
            font.pixelSize: 14
            font.weight: content.weight
            elide: Text.ElideRight
        }
    }
}
