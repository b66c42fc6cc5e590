import QtQuick
import QtQuick.Layouts
import Kavrix.App

// The question's bubbles as dark as the reader measured them, on a light grey strip.
Rectangle {
    id: preview

    property list<suspectPreviewCircle> circles

    implicitHeight: 54
    radius: 12
    color: "#E2E8F0"

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16

        Repeater {
            model: preview.circles
            delegate: Item {
                required property suspectPreviewCircle modelData
                Layout.fillWidth: true
                Layout.fillHeight: true

                SuspectPreviewBubble {
                    anchors.centerIn: parent
                    letter: modelData.letter
                    color: modelData.fill
                    border.color: modelData.border
                    letterColor: modelData.letterColor
                }
            }
        }
    }
}
