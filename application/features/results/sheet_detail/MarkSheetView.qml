import QtQuick
import QtQuick.Layouts
import Kavrix.DesignSystem
import Kavrix.App

// The "İşaret Formu" tab: the section tabs, the five question filters and the question rows.
// It keeps no state: the section position and the filter come from the detail screen, and every
// tap goes back to it.
ColumnLayout {
    id: view

    property KavrixStore store
    property string resultId
    property int sectionPosition
    property string filter: "all"

    signal sectionChosen(int position)
    signal filterChosen(string filter)
    // `sectionIndex` and `choiceIndex` are null for a sheet without sections and for "Boş".
    signal choiceChanged(var sectionIndex, int questionIndex, var choiceIndex)

    spacing: 10

    MarkSheetModel {
        id: sheet
        store: view.store
        resultId: view.resultId
        sectionPosition: view.sectionPosition
        filter: view.filter
        availableWidth: view.width
    }

    MarkSectionTabsBar {
        Layout.fillWidth: true
        visible: sheet.hasSections
        tabs: sheet.sectionTabs
        onSectionChosen: (position) => view.sectionChosen(position)
    }

    Flickable {
        Layout.fillWidth: true
        Layout.preferredHeight: filterControl.implicitHeight
        contentWidth: sheet.filterExpands ? width : filterControl.implicitWidth
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        interactive: !sheet.filterExpands
        clip: true

        KavrixPillSegmentedControl {
            id: filterControl
            width: sheet.filterExpands ? parent.width : implicitWidth
            compact: true
            expand: sheet.filterExpands
            segments: sheet.filterSegments
            value: view.filter
            onValueChosen: (value) => view.filterChosen(value)
        }
    }

    KavrixDivider {
        Layout.fillWidth: true
    }

    ListView {
        id: rows
        Layout.fillWidth: true
        Layout.fillHeight: true
        visible: count > 0
        clip: true
        model: sheet.rows
        boundsBehavior: Flickable.StopAtBounds

        delegate: Column {
            id: rowItem

            required property int index
            required property int row
            required property string label
            required property int choice
            required property bool blankSelected
            required property bool hasSuspect
            required property string suspectLabel
            required property list<int> suspectChoices

            width: ListView.view.width
            spacing: 0

            KavrixDivider {
                visible: rowItem.index > 0
                width: parent.width
            }

            QuestionChoiceRow {
                objectName: "question" + (rowItem.row + 1)
                width: parent.width
                row: rowItem.row
                label: rowItem.label
                choice: rowItem.choice
                blankSelected: rowItem.blankSelected
                hasSuspect: rowItem.hasSuspect
                suspectLabel: rowItem.suspectLabel
                suspectChoices: rowItem.suspectChoices
                letters: sheet.letters
                compact: sheet.compactRows
                onChoiceTapped: (choiceIndex) => view.choiceChanged(sheet.sectionIndex, rowItem.row, choiceIndex)
            }
        }
    }

    Item {
        Layout.fillWidth: true
        Layout.fillHeight: true
        visible: !rows.visible

        Text {
            anchors.centerIn: parent
            text: sheet.emptyText
            color: Theme.tokens.textMuted
            font.pixelSize: 14
        }
    }
}
