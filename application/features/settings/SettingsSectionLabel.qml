import QtQuick
import QtQuick.Layouts
import Kavrix.DesignSystem

Text {
    Layout.topMargin: 10
    color: Theme.tokens.textMuted
    font.pixelSize: 12
    font.weight: Font.Bold
    font.letterSpacing: 1.2
}
