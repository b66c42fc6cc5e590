import QtQuick
import QtQuick.Layouts
import Kavrix.DesignSystem
import Kavrix.App

// The sidebar's engine card: whether the vision engine is there, the processor count, the speed
// and the button that opens the scan hub.
Rectangle {
    id: card

    property string processorCountText
    property string speedText
    property EngineStatus engineStatus

    signal scanRequested()

    implicitHeight: column.implicitHeight + 24
    radius: 18
    color: Theme.tokens.surfaceAlt
    border.width: 1
    border.color: Theme.tokens.border

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 12
        spacing: 10

        RowLayout {
            spacing: 8
            Layout.fillWidth: true

            KavrixIcon {
                name: "bolt"
                size: 18
                color: Theme.tokens.warning
            }
            Text {
                Layout.fillWidth: true
                text: "Optik Motor"
                color: Theme.tokens.textPrimary
                font.pixelSize: 14
                font.weight: Font.Bold
                elide: Text.ElideRight
            }
            Rectangle {
                objectName: "engineDot"
                Layout.preferredWidth: 8
                Layout.preferredHeight: 8
                radius: 4
                color: Theme.toneColor(Theme.tokens, card.engineStatus ? card.engineStatus.tone : PillTone.Warn)
            }
        }

        MicroStatusPill {
            objectName: "engineMissingPill"
            visible: card.engineStatus !== null && !card.engineStatus.available
            label: card.engineStatus ? card.engineStatus.label : ""
            tone: card.engineStatus ? card.engineStatus.tone : PillTone.Warn
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 6

            EngineStatBox {
                title: "İŞLEMCİ"
                value: card.processorCountText
            }
            EngineStatBox {
                title: "HIZ"
                value: card.speedText
            }
        }

        KavrixFilledButton {
            objectName: "startScanButton"
            Layout.fillWidth: true
            text: "Taramayı Başlat"
            iconName: "centerFocus"
            onClicked: card.scanRequested()
        }
    }
}
