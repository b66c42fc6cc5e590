import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavrix.DesignSystem
import Kavrix.App

// The corner screen's bar: close, title, and the actions as buttons when wide or in a menu when
// narrow, with the apply button always in sight.
Rectangle {
    id: bar

    required property CornerAdjustModel model
    property bool wide: true

    // The narrow bar's "Köşe Seçenekleri" menu.
    function openOptions() { optionsMenu.open() }

    implicitHeight: wide ? 64 : 56
    color: Theme.tokens.surface

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 12
        spacing: 6

        Rectangle {
            objectName: "cornerClose"
            Layout.preferredWidth: 40
            Layout.preferredHeight: 40
            radius: 20
            color: closeArea.containsMouse ? Theme.alpha(Theme.tokens.textPrimary, 0.08) : "transparent"

            KavrixIcon {
                anchors.centerIn: parent
                name: "close"
                size: 22
                color: Theme.tokens.textPrimary
            }
            MouseArea {
                id: closeArea
                anchors.fill: parent
                hoverEnabled: true
                onClicked: bar.model.leave()
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2

            Text {
                Layout.fillWidth: true
                text: "Köşeleri Düzelt"
                color: Theme.tokens.textPrimary
                font.pixelSize: 15
                font.weight: Font.Bold
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Text {
                Layout.fillWidth: true
                visible: bar.wide
                text: "Köşe noktalarını kağıdın 4 köşesine sürükleyin"
                color: Theme.tokens.textMuted
                font.pixelSize: 12
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }

        KavrixTextButton {
            compact: true
            visible: bar.wide
            text: "Geri Al"
            iconName: "undo"
            onClicked: bar.model.undo()
        }
        KavrixTextButton {
            compact: true
            visible: bar.wide
            text: "Tam Sayfa"
            iconName: "fullscreen"
            onClicked: bar.model.fullPage()
        }
        KavrixTextButton {
            compact: true
            visible: bar.wide
            text: "Otomatik Algıla"
            iconName: "autoFix"
            onClicked: bar.model.detectAutomatically()
        }
        KavrixIconButton {
            id: menuButton
            objectName: "cornerMenuButton"
            visible: !bar.wide
            iconName: "moreVert"
            iconSize: 22
            toolTip: "Köşe Seçenekleri"
            onClicked: bar.openOptions()

            Menu {
                id: optionsMenu
                y: menuButton.height

                CornerAdjustMenuItem { text: "Otomatik Algıla"; iconName: "autoFix"; onTriggered: bar.model.detectAutomatically() }
                CornerAdjustMenuItem { text: "Tam Sayfa"; iconName: "fullscreen"; onTriggered: bar.model.fullPage() }
                CornerAdjustMenuItem { text: "Geri Al"; iconName: "undo"; onTriggered: bar.model.undo() }
            }
        }

        KavrixFilledButton {
            objectName: "cornerApply"
            compact: true
            // 8 apart from the last text button when wide.
            Layout.leftMargin: bar.wide ? 8 - parent.spacing : 0
            text: bar.wide ? "Uygula ve Yeniden Oku" : "Uygula"
            iconName: bar.wide ? "refresh" : "check"
            enabled: bar.model.canApply
            onClicked: bar.model.apply()
        }
    }
}
