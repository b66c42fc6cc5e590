import QtQuick
import QtQuick.Controls
import Kavrix.DesignSystem

// A drop-down in the look of the input fields; the model is a list of kavrixOption (label and value).
// Rows take their text through textAt: a delegate of a list of plain objects sees no `label` role.
ComboBox {
    id: combo

    property string label

    textRole: "label"
    valueRole: "value"
    font.pixelSize: 14
    leftPadding: 14
    rightPadding: 40
    topPadding: label !== "" ? 26 : 14
    bottomPadding: 14

    contentItem: Text {
        text: combo.displayText
        color: Theme.tokens.textPrimary
        font: combo.font
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    indicator: KavrixIcon {
        x: combo.width - width - 14
        y: (combo.height - height) / 2
        name: "chevronRight"
        rotation: 90
        size: 18
        color: Theme.tokens.textMuted
    }

    background: Rectangle {
        implicitWidth: 240
        implicitHeight: 54
        radius: 12
        color: Theme.tokens.surfaceAlt
        border.width: combo.activeFocus ? 1.5 : 1
        border.color: combo.activeFocus ? Theme.tokens.primary : Theme.tokens.border

        Text {
            x: 14
            y: 8
            text: combo.label
            color: Theme.tokens.textMuted
            font.pixelSize: 12
        }
    }

    delegate: ItemDelegate {
        id: option
        required property int index
        objectName: "option" + index
        width: combo.width
        highlighted: combo.highlightedIndex === index
        contentItem: Text {
            text: combo.textAt(option.index)
            color: Theme.tokens.textPrimary
            font.pixelSize: 14
            elide: Text.ElideRight
        }
        background: Rectangle {
            color: option.highlighted ? Theme.tokens.primarySoft : "transparent"
        }
    }

    popup: Popup {
        y: combo.height + 4
        width: combo.width
        padding: 4
        implicitHeight: Math.min(contentItem.implicitHeight + 8, 320)
        contentItem: ListView {
            clip: true
            implicitHeight: contentHeight
            model: combo.popup.visible ? combo.delegateModel : null
            currentIndex: combo.highlightedIndex
        }
        background: Rectangle {
            color: Theme.tokens.surface
            radius: 12
            border.width: 1
            border.color: Theme.tokens.border
        }
    }
}
