import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Kavrix.DesignSystem
import Kavrix.App

// The filter segments, the search field and the rows of the run.
KavrixCard {
    id: pane

    required property BatchFolderScanModel model

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 0
        spacing: 0

        // The search field moves below the segments when both do not fit in one row.
        Flow {
            Layout.fillWidth: true
            Layout.margins: 14
            spacing: 12

            KavrixPillSegmentedControl {
                compact: true
                segments: pane.model.filterSegments
                value: pane.model.filter
                onValueChosen: value => pane.model.filter = value
            }
            Rectangle {
                width: 220
                height: 40
                radius: 12
                color: Theme.tokens.surfaceAlt
                border.width: search.activeFocus ? 1.5 : 1
                border.color: search.activeFocus ? Theme.tokens.primary : Theme.tokens.border

                KavrixIcon {
                    id: searchIcon
                    anchors.left: parent.left
                    anchors.leftMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    name: "search"
                    size: 18
                    color: Theme.tokens.textMuted
                }
                TextField {
                    id: search
                    objectName: "batchSearchField"
                    anchors.left: searchIcon.right
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.leftMargin: 4
                    placeholderText: "Dosya / No ara..."
                    placeholderTextColor: Theme.tokens.textMuted
                    color: Theme.tokens.textPrimary
                    font.pixelSize: 13
                    background: Item {}
                    text: pane.model.searchText
                    onTextEdited: pane.model.searchText = text
                }
            }
        }

        KavrixDivider { Layout.fillWidth: true }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ListView {
                id: list
                anchors.fill: parent
                clip: true
                model: pane.model.rows
                // No rows are built ahead of the view: one still half-made when a search or a
                // filter replaces the rows is cancelled by its old place, which Qt reports as
                // "DelegateModel::cancel: index out range". A row is cheap to build in view.
                cacheBuffer: 0
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {}

                delegate: BatchResultTile {
                    width: list.width
                    choiceCount: pane.model.choiceCount
                }
            }

            Text {
                anchors.centerIn: parent
                width: parent.width - 40
                visible: list.count === 0
                text: pane.model.emptyText
                color: Theme.tokens.textMuted
                font.pixelSize: 13
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
        }
    }
}
