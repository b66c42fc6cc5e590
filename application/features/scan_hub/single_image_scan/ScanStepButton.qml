import QtQuick
import Kavrix.DesignSystem
import Kavrix.App

// A numbered step of the flow: "{step}. {label}", filled when primary, else outlined in accent.
ScanButton {
    id: stepButton

    property int step: 1
    property string label
    property bool primary: false

    text: step + ". " + label
    kind: primary ? ScanButton.Filled : ScanButton.Outlined
    bold: true
    contentColor: primary ? "white" : Theme.tokens.accent
    outlineColor: Theme.alpha(Theme.tokens.accent, 0.6)
    topPadding: 14
    bottomPadding: 14
}
