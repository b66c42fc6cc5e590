import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Kavrix.DesignSystem
import Kavrix.App

// Reading a whole folder with the active template: the control pane with the run's figures and
// the results pane whose rows fill in as files are read.
Rectangle {
    id: screen

    property KavrixStore store
    readonly property alias model: model
    readonly property bool wide: ResponsiveBreakpoints.of(width) === KavrixLayoutSize.Desktop

    color: Theme.tokens.background

    BatchFolderScanModel {
        id: model
        store: screen.store
        onMessageRequested: (text, durationMs) => Navigator.showMessage(text)
    }

    ScanAppBar {
        id: appBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        title: "Klasörden Toplu Okuma · " + model.templateTitle

        KavrixTextButton {
            compact: true
            visible: model.hasRunResults
            iconName: "download"
            // Narrow windows keep the title readable: the actions show their icons only.
            text: screen.wide ? "Dışa Aktar" : ""
            ToolTip.visible: hovered && !screen.wide
            ToolTip.text: "Dışa Aktar"
            onClicked: Navigator.open("exportActions", { opener: screen })
        }
        KavrixFilledButton {
            compact: true
            visible: model.hasRunResults
            iconName: "send"
            text: screen.wide ? "Servise Gönder" : ""
            ToolTip.visible: hovered && !screen.wide
            ToolTip.text: "Servise Gönder"
            onClicked: WebhookSync.trigger(screen, screen.store)
        }
    }

    GridLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: appBar.bottom
        anchors.bottom: parent.bottom
        anchors.margins: 20
        columns: screen.wide ? 2 : 1
        columnSpacing: 20
        rowSpacing: 16

        BatchControlPane {
            Layout.preferredWidth: screen.wide ? 360 : -1
            Layout.fillWidth: !screen.wide
            Layout.fillHeight: screen.wide
            Layout.alignment: Qt.AlignTop
            model: model
        }
        BatchResultsPane {
            Layout.fillWidth: true
            Layout.fillHeight: true
            model: model
        }
    }
}
