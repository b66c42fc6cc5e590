import QtQuick
import Kavrix.DesignSystem

// A card: surface colour, radius 20, one-pixel border, no elevation. Content goes inside with
// its own padding (the card adds no outer margin).
Rectangle {
    property real padding: 18

    color: Theme.tokens.surface
    radius: 20
    border.width: 1
    border.color: Theme.tokens.border
}
