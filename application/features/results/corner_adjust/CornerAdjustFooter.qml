import QtQuick
import QtQuick.Layouts
import Kavrix.DesignSystem
import Kavrix.App

// The corner coordinates under the canvas: one wrapping strip with the keyboard hint when wide;
// when narrow a one-line status that opens the compact coordinate chips.
Rectangle {
    id: footer

    required property CornerAdjustModel model
    property bool wide: true
    property bool expanded: false

    implicitHeight: (wide ? wideStrip.implicitHeight : narrowColumn.implicitHeight) + 20
    color: Theme.tokens.surface

    Rectangle {
        visible: !footer.wide
        anchors.top: parent.top
        width: parent.width
        height: 1
        color: Theme.tokens.border
    }

    Flow {
        id: wideStrip
        visible: footer.wide
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 10
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        spacing: 8

        Repeater {
            model: footer.model.cornerChips
            delegate: CornerAdjustChip {
                required property cornerChipItem modelData
                required property int index
                text: modelData.wideText
                selected: modelData.selected
                onTapped: footer.model.selectedIndex = index
            }
        }

        Text {
            height: 28
            verticalAlignment: Text.AlignVCenter
            text: "İpucu: Ok tuşları seçili köşeyi 2px, Shift+Ok 10px kaydırır · Tab sonraki köşe · Enter uygula"
            color: Theme.tokens.textMuted
            font.pixelSize: 12
        }

        Text {
            visible: !footer.model.isValid
            height: 28
            verticalAlignment: Text.AlignVCenter
            text: "Köşeler kesişiyor!"
            color: footer.model.invalidColor
            font.pixelSize: 12
            font.weight: Font.Bold
        }
    }

    ColumnLayout {
        id: narrowColumn
        visible: !footer.wide
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 10
        anchors.leftMargin: 14
        anchors.rightMargin: 14
        spacing: 8

        Item {
            Layout.fillWidth: true
            implicitHeight: statusRow.implicitHeight

            RowLayout {
                id: statusRow
                anchors.left: parent.left
                anchors.right: parent.right
                spacing: 8

                Text {
                    Layout.fillWidth: true
                    text: footer.model.isValid ? "Köşeleri kağıdın 4 köşesine sürükleyin" : "Köşeler kesişiyor!"
                    color: footer.model.isValid ? Theme.tokens.textMuted : footer.model.invalidColor
                    font.pixelSize: 12
                    font.weight: footer.model.isValid ? Font.Normal : Font.Bold
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                Text {
                    text: footer.expanded ? "Gizle" : "Koordinatlar"
                    color: Theme.tokens.textMuted
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                }
                KavrixIcon {
                    name: footer.expanded ? "expandMore" : "expandLess"
                    color: Theme.tokens.textMuted
                    size: 18
                }
            }

            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: footer.expanded = !footer.expanded
            }
        }

        Flow {
            Layout.fillWidth: true
            visible: opacity > 0
            opacity: footer.expanded ? 1 : 0
            Layout.preferredHeight: footer.expanded ? implicitHeight : 0
            spacing: 6

            Behavior on opacity { NumberAnimation { duration: 160 } }

            Repeater {
                model: footer.model.cornerChips
                delegate: CornerAdjustChip {
                    required property cornerChipItem modelData
                    required property int index
                    text: modelData.narrowText
                    selected: modelData.selected
                    fontSize: 11
                    onTapped: footer.model.selectedIndex = index
                }
            }
        }
    }
}
