import QtQuick
import Kavrix.DesignSystem
import Kavrix.App

Rectangle {
    property var store

    color: Theme.tokens.background

    Text {
        x: 24
        y: 24
        text: "Sınavlar"
        color: Theme.tokens.textPrimary
        font.pixelSize: 26
        font.weight: Font.Bold
    }
}
