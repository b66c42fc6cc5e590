import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavrix.DesignSystem
import Kavrix.App

// The "Sınavlar" tab: answer-key templates filtered by form family; a tap makes one active.
Rectangle {
    id: screen

    property KavrixStore store

    readonly property real pagePadding: width < 600 ? 16 : 28
    readonly property alias examsModel: exams

    function openCreateDialog() { createDialog.openFresh() }

    color: Theme.tokens.background

    ExamsViewModel {
        id: exams
        store: screen.store
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        contentHeight: page.implicitHeight + 2 * screen.pagePadding
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: page
            x: screen.pagePadding
            y: screen.pagePadding
            width: scroller.width - 2 * screen.pagePadding
            spacing: 16

            RowLayout {
                Layout.fillWidth: true
                spacing: 12

                Text {
                    Layout.fillWidth: true
                    text: "Sınavlar"
                    color: Theme.tokens.textPrimary
                    font.pixelSize: 28
                    font.weight: Font.Bold
                    elide: Text.ElideRight
                }

                KavrixFilledButton {
                    objectName: "newKeyButton"
                    text: "Yeni Anahtar"
                    iconName: "add"
                    onClicked: screen.openCreateDialog()
                }
            }

            KavrixPillSegmentedControl {
                objectName: "familyFilter"
                segments: exams.filterSegments
                value: exams.filter
                onValueChosen: (value) => exams.filter = value
            }

            Repeater {
                model: exams.cards
                TemplateCard {
                    required property templateCardItem modelData
                    required property int index
                    objectName: "templateCard" + index
                    Layout.fillWidth: true
                    title: modelData.title
                    familyLabel: modelData.familyLabel
                    active: modelData.active
                    pillTone: modelData.pillTone
                    paperLabel: modelData.paperLabel
                    countText: modelData.countText
                    hasLayout: modelData.hasLayout
                    onTapped: exams.select(modelData.templateId)
                    onDefineFormRequested: Navigator.open("formDefinition", { templateId: modelData.templateId })
                }
            }
        }
    }

    CreateTemplateDialog {
        id: createDialog
        store: screen.store
    }
}
