import QtQuick
import QtQuick.Layouts
import Kavrix.DesignSystem
import Kavrix.App

// The four main screens with the desktop sidebar (window at least 1024 wide) or the compact
// header and the footer bar. The tab index lives here, so store notifications keep it.
Item {
    id: shell

    property KavrixStore store
    property alias currentTab: model.currentTab
    property alias viewModel: model

    function openScanHub() { scanHub.open() }
    function openAbout() { aboutDialog.open() }

    ShellViewModel {
        id: model
        windowWidth: shell.Window.width > 0 ? shell.Window.width : shell.width
    }

    EngineStatus {
        id: engine
    }

    // The engine may be installed while the application runs: look again when the operator
    // comes back to the window or changes tabs.
    Connections {
        target: Qt.application
        function onStateChanged() { engine.refresh() }
    }
    Connections {
        target: model
        function onCurrentTabChanged() { engine.refresh() }
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        DesktopSidebar {
            visible: model.desktop
            Layout.preferredWidth: 248
            Layout.minimumWidth: 248
            Layout.maximumWidth: 248
            Layout.fillHeight: true
            currentTab: model.currentTab
            processorCountText: model.processorCountText
            speedText: model.speedText
            engineStatus: engine
            onTabSelected: (index) => model.selectTab(index)
            onScanRequested: scanHub.open()
            onAboutRequested: aboutDialog.open()
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0

            CompactBrandHeader {
                visible: !model.desktop
                Layout.fillWidth: true
            }

            StackLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                currentIndex: model.currentTab

                HomeScreen {
                    store: shell.store
                    engineStatus: engine
                    onOpenResults: model.openResults()
                }
                ExamsScreen {
                    store: shell.store
                }
                RouteView {
                    route: "results"
                }
                SettingsScreen {
                    store: shell.store
                    onAboutRequested: aboutDialog.open()
                }
            }

            CenteredScanFooterBar {
                visible: !model.desktop
                Layout.fillWidth: true
                currentIndex: model.currentTab
                onSelect: (index) => model.selectTab(index)
                onScan: scanHub.open()
            }
        }
    }

    ScanHubSheet {
        id: scanHub
    }

    KavrixAboutDialog {
        id: aboutDialog
    }
}
