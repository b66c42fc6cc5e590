import QtQuick
import QtQuick.Controls.Basic
import Kavrix.DesignSystem
import Kavrix.App

// The buttons of the scanning screens: filled (a solid fill, white content), outlined (content and
// a border in one colour) or text (content only), each with an optional ScanIcon.
Button {
    id: button

    enum Kind { Filled, Outlined, Plain }

    property int kind: ScanButton.Filled
    property string iconName
    property real iconSize: 18
    property color fillColor: Theme.tokens.primary
    property color contentColor: kind === ScanButton.Filled ? "white" : Theme.tokens.textPrimary
    // Outlined and plain buttons draw their content on the surface: a light accent darkens there.
    readonly property color readableContent: kind === ScanButton.Filled
                                             ? contentColor : Theme.readableOn(contentColor, Theme.tokens.surface)
    property color outlineColor: Theme.tokens.border
    property bool bold: kind === ScanButton.Filled
    property real fontSize: 14
    property bool busy: false

    leftPadding: kind === ScanButton.Plain ? 10 : 16
    rightPadding: leftPadding
    topPadding: kind === ScanButton.Plain ? 8 : 13
    bottomPadding: topPadding
    opacity: enabled ? 1 : 0.45

    contentItem: Item {
        implicitWidth: content.implicitWidth
        implicitHeight: content.implicitHeight

        Row {
            id: content
            anchors.centerIn: parent
            spacing: 8

            ScanSpinner {
                anchors.verticalCenter: parent.verticalCenter
                visible: button.busy
                size: 16
                color: button.readableContent
            }
            ScanIcon {
                anchors.verticalCenter: parent.verticalCenter
                visible: !button.busy && button.iconName !== ""
                name: button.iconName
                color: button.readableContent
                size: button.iconSize
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                visible: button.text !== ""
                text: button.text
                color: button.readableContent
                font.pixelSize: button.fontSize
                font.weight: button.bold ? Font.Bold : Font.DemiBold
            }
        }
    }

    background: Rectangle {
        implicitHeight: 40
        radius: 12
        readonly property color readableFill: Theme.fillUnder(button.fillColor, button.contentColor)
        color: button.kind === ScanButton.Filled
               ? (button.down ? Qt.darker(readableFill, 1.15)
                              : button.hovered ? Qt.darker(readableFill, 1.06) : readableFill)
               : (button.hovered ? Theme.alpha(button.contentColor, 0.06) : "transparent")
        border.width: button.kind === ScanButton.Outlined ? 1 : 0
        border.color: button.outlineColor
    }
}
