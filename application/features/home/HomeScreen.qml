import QtQuick
import QtQuick.Layouts
import Kavrix.DesignSystem
import Kavrix.App

Rectangle {
    id: screen

    property var store
    property EngineStatus engineStatus

    signal openResults()

    color: Theme.tokens.background

    Text {
        x: 24
        y: 24
        text: "Özet"
        color: Theme.tokens.textPrimary
        font.pixelSize: 26
        font.weight: Font.Bold
    }
}
