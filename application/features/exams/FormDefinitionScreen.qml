import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavrix.DesignSystem
import Kavrix.App

// "Form Tanımla": a sheet of the form with the proposed grids drawn over it, and the list of
// grids to correct (order, kind, first question) before the layout is saved with the template.
Rectangle {
    id: page

    property KavrixStore store
    property string templateId
    property string title
    readonly property alias definitionModel: definition
    readonly property bool wide: width >= 900

    color: Theme.tokens.background

    FormDefinitionModel {
        id: definition
        store: page.store
        templateId: page.templateId
    }

    Connections {
        target: definition
        function onMessageRequested(text) { Navigator.showMessage(text) }
    }

    // Nothing the operator corrected is lost without a question: going back, or closing the
    // window, asks first while the template does not keep the layout on screen.
    property bool _closingWindow: false
    property bool _leaveAllowed: false

    function _leave() {
        page._leaveAllowed = true
        if (page._closingWindow) page.Window.window.close()
        else Navigator.back()
    }

    function _askBeforeLeaving(closingWindow) {
        page._closingWindow = closingWindow
        unsavedDialog.open()
    }

    Connections {
        target: page.Window.window
        function onClosing(close) {
            if (page._leaveAllowed || !definition.hasUnsavedChanges) return
            close.accepted = false
            page._askBeforeLeaving(true)
        }
    }

    UnsavedLayoutDialog {
        id: unsavedDialog
        model: definition
        onDiscardRequested: page._leave()
        onSaveRequested: if (definition.save()) page._leave()
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: page.wide ? 24 : 12
        spacing: 12

        PageTitleBar {
            Layout.fillWidth: true
            title: "Form Tanımla"
            showBack: Navigator.depth > 0
            guardsBack: definition.hasUnsavedChanges
            onBackRequested: page._askBeforeLeaving(false)
        }

        Text {
            Layout.fillWidth: true
            text: definition.templateTitle + "  ·  " + definition.countText
            color: Theme.tokens.textMuted
            font.pixelSize: 14
            elide: Text.ElideRight
        }

        GridLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            columns: page.wide ? 2 : 1
            columnSpacing: 16
            rowSpacing: 12

            FormLayoutSheetView {
                Layout.fillWidth: true
                Layout.fillHeight: page.wide
                Layout.preferredHeight: page.wide ? -1 : page.height * 0.3
                model: definition
            }

            FormGridListPane {
                Layout.fillHeight: true
                Layout.fillWidth: !page.wide
                Layout.preferredWidth: page.wide ? 400 : -1
                model: definition
                compact: !page.wide
                onSaved: Navigator.back()
            }
        }
    }
}
