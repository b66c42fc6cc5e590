import QtQuick
import QtQuick.Layouts
import Kavrix.DesignSystem
import Kavrix.App

// A notice on a warning tint: the warning icon and the message.
Rectangle {
    id: note

    property string message
    property real fontSize: 13
    property int maximumLineCount: 0

    implicitHeight: row.implicitHeight + 24
    radius: 12
    color: Theme.alpha(Theme.tokens.warning, 0.12)

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 12
        spacing: 10

        KavrixIcon {
            Layout.alignment: Qt.AlignTop
            name: "warning"
            size: 18
            color: Theme.tokens.warning
        }
        Text {
            Layout.fillWidth: true
            text: note.message
            color: Theme.tokens.textPrimary
            font.pixelSize: note.fontSize
            wrapMode: Text.Wrap
            maximumLineCount: note.maximumLineCount > 0 ? note.maximumLineCount : 1000
            elide: Text.ElideRight
        }
    }
}
