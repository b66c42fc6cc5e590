import QtQuick
import QtQuick.Layouts
import Kavrix.DesignSystem

// The warning under an identity field whose reading is in doubt; takes no room without one.
Text {
    Layout.fillWidth: true
    visible: text !== ""
    color: Theme.tokens.warning
    font.pixelSize: 12
    font.weight: Font.DemiBold
    wrapMode: Text.Wrap
}
