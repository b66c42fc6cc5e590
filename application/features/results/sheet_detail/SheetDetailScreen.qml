import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavrix.DesignSystem
import Kavrix.App

// One sheet in full: its image layers, its identity, every question and its mark JSON. The result
// is looked up by id on every store change; every edit goes through the store.
Rectangle {
    id: page

    property KavrixStore store
    property string resultId
    property string title
    readonly property alias detailModel: detail

    color: Theme.tokens.background

    SheetDetailModel {
        id: detail
        store: page.store
        resultId: page.resultId
        windowWidth: page.Window.width > 0 ? page.Window.width : page.width
    }

    Connections {
        target: detail
        function onMessageRequested(text) { Navigator.showMessage(text) }
    }

    // The result is gone (removed, or replaced under a new id).
    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 24
        visible: !detail.found
        spacing: 16

        PageTitleBar {
            Layout.fillWidth: true
            title: "Kağıt Detayı"
            showBack: Navigator.depth > 0
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Text {
                anchors.centerIn: parent
                text: "Kayıt bulunamadı"
                color: Theme.tokens.textMuted
                font.pixelSize: 16
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: detail.desktop ? 24 : 12
        visible: detail.found
        spacing: 12

        // The title row is a layout of its own, not a child of this one: a nested layout is only
        // re-arranged when its size changes, so a page made before it was shown (no width, no
        // back button yet) kept its first arrangement and the title lay over the back button.
        Item {
            Layout.fillWidth: true
            implicitHeight: titleRow.implicitHeight

            RowLayout {
                id: titleRow
                anchors.fill: parent
                spacing: 12

                KavrixIconButton {
                    objectName: "detailBack"
                    visible: Navigator.depth > 0
                    radius: 12
                    iconName: "back"
                    fillColor: Theme.tokens.surface
                    hoverColor: Theme.tokens.primarySoft
                    outlineColor: Theme.tokens.border
                    onClicked: Navigator.back()
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.minimumWidth: 0
                    spacing: 2

                    Text {
                        Layout.fillWidth: true
                        text: detail.title
                        color: Theme.tokens.textPrimary
                        font.pixelSize: 20
                        font.weight: Font.Bold
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }

                    Text {
                        objectName: "detailSubtitle"
                        Layout.fillWidth: true
                        text: detail.subtitle
                        color: Theme.tokens.textMuted
                        font.pixelSize: 13
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                }

                MicroStatusPill {
                    objectName: "detailEnginePill"
                    // The title gives way first: it ends in an ellipsis, the engine's name does not.
                    Layout.minimumWidth: Math.min(implicitWidth, page.width * 0.35)
                    Layout.maximumWidth: page.width * 0.35
                    label: detail.enginePillText
                    tone: detail.enginePillOk ? PillTone.Ok : PillTone.Warn
                }
            }
        }

        Loader {
            Layout.fillWidth: true
            Layout.fillHeight: true
            sourceComponent: detail.desktop ? wideBody : narrowBody
        }
    }

    Component {
        id: wideBody

        Item {
            id: wide

            readonly property real gap: 16
            // Image inspector and right inspector share the width 5 : 6.
            readonly property real imageShare: 5 / 11

            KavrixCard {
                id: imageCard
                anchors.left: parent.left
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                width: (wide.width - wide.gap) * wide.imageShare

                Loader {
                    anchors.fill: parent
                    anchors.margins: 14
                    sourceComponent: imageInspector
                }
            }

            KavrixCard {
                anchors.left: imageCard.right
                anchors.leftMargin: wide.gap
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.bottom: parent.bottom

                Loader {
                    anchors.fill: parent
                    anchors.margins: 14
                    sourceComponent: rightInspector
                }
            }
        }
    }

    Component {
        id: narrowBody

        ColumnLayout {
            id: narrow
            spacing: 10

            KavrixCard {
                Layout.fillWidth: true
                Layout.preferredHeight: panelColumn.implicitHeight + 20

                ColumnLayout {
                    id: panelColumn
                    anchors.fill: parent
                    anchors.margins: 10
                    spacing: 8

                    RowLayout {
                        objectName: "imagePanelToggle"
                        Layout.fillWidth: true

                        Text {
                            Layout.fillWidth: true
                            text: "Form Görseli"
                            color: Theme.tokens.textPrimary
                            font.pixelSize: 14
                            font.weight: Font.Bold
                        }

                        Text {
                            text: detail.imagePanelToggleText
                            color: Theme.tokens.primary
                            font.pixelSize: 13
                            font.weight: Font.DemiBold
                        }

                        KavrixIcon {
                            name: detail.imagePanelOpen ? "expandLess" : "expandMore"
                            size: 18
                            color: Theme.tokens.primary
                        }

                        TapHandler {
                            onTapped: detail.imagePanelOpen = !detail.imagePanelOpen
                        }
                    }

                    Loader {
                        Layout.fillWidth: true
                        Layout.preferredHeight: detail.imagePanelOpen ? detail.imagePanelHeight(narrow.height) : 0
                        visible: opacity > 0
                        opacity: detail.imagePanelOpen ? 1 : 0
                        Behavior on opacity { NumberAnimation { duration: 180 } }
                        active: detail.imagePanelOpen || opacity > 0
                        sourceComponent: imageInspector
                    }
                }
            }

            KavrixCard {
                Layout.fillWidth: true
                Layout.fillHeight: true

                Loader {
                    anchors.fill: parent
                    anchors.margins: 10
                    sourceComponent: rightInspector
                }
            }
        }
    }

    Component {
        id: imageInspector

        SheetImageInspector {
            store: page.store
            resultId: page.resultId
            chosenLayer: detail.chosenLayer
            onLayerChosen: (layer) => detail.chosenLayer = layer
            onCornerAdjustRequested: detail.requestCornerEditor()
        }
    }

    Component {
        id: rightInspector

        ColumnLayout {
            spacing: 12

            KavrixPillSegmentedControl {
                objectName: "detailTabs"
                Layout.fillWidth: true
                expand: true
                compact: false
                segments: detail.viewTabs
                value: detail.viewTab
                onValueChosen: (value) => detail.viewTab = value
            }

            SheetIdentityStrip {
                Layout.fillWidth: true
                chips: detail.identityChips
                onEditRequested: identityDialog.open()
            }

            Loader {
                Layout.fillWidth: true
                Layout.fillHeight: true
                sourceComponent: detail.showsJson ? jsonView : markSheet
            }
        }
    }

    Component {
        id: markSheet

        MarkSheetView {
            store: page.store
            resultId: page.resultId
            sectionPosition: detail.sectionPosition
            filter: detail.markFilter
            onSectionChosen: (position) => detail.sectionPosition = position
            onFilterChosen: (filter) => detail.markFilter = filter
            onChoiceChanged: (sectionIndex, questionIndex, choiceIndex) =>
                             detail.handleChoiceChanged(choiceIndex, questionIndex, sectionIndex)
        }
    }

    Component {
        id: jsonView

        SheetJsonView {
            store: page.store
            resultId: page.resultId
        }
    }

    IdentityEditorDialog {
        id: identityDialog
        store: page.store
        resultId: page.resultId
        onIdentitySaved: (identity) => detail.applyEditedIdentity(identity)
    }

    function openIdentityEditor() { identityDialog.open() }
}
