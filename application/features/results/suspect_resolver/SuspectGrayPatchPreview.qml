import QtQuick
import QtQuick.Layouts
import Kavrix.App

// The question's bubbles drawn from the grey samples of the strip, on a grey gradient.
Rectangle {
    id: preview

    property list<suspectPreviewCircle> circles

    implicitHeight: 54
    radius: 12
    gradient: Gradient {
        orientation: Gradient.Horizontal
        GradientStop { position: 0.0; color: "#CBD5E1" }
        GradientStop { position: 0.5; color: "#E2E8F0" }
        GradientStop { position: 1.0; color: "#CBD5E1" }
    }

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
