import QtQuick

// One bubble of a suspect preview: colours given by the resolver model.
Rectangle {
    id: bubble

    property string letter
    property color letterColor

    width: 30
    height: 30
    radius: 15
    border.width: 2

    Text {
        anchors.centerIn: parent
        text: bubble.letter
        color: bubble.letterColor
        font.pixelSize: 12
        font.weight: Font.Bold
    }
}
