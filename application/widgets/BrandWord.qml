import QtQuick
import Kavrix.DesignSystem

// The product word in heavy type: all but its last two letters in textPrimary, the last two in
// the accent colour.
Row {
    id: brand

    property string lead: "kavr"
    property string tail: "ix"
    property int pixelSize: 30

    Text {
        text: brand.lead
        color: Theme.tokens.textPrimary
        font.pixelSize: brand.pixelSize
        font.weight: Font.Black
    }

    Text {
        text: brand.tail
        color: Theme.tokens.accent
        font.pixelSize: brand.pixelSize
        font.weight: Font.Black
    }
}
