import QtQuick
import QtQuick.Layouts
import Kavrix.DesignSystem
import Kavrix.App

// The desktop sidebar: brand header, the four destinations, the engine card and the about link.
Rectangle {
    id: sidebar

    property int currentTab: 0
    property string processorCountText
    property string speedText
    property EngineStatus engineStatus

    signal tabSelected(int index)
    signal scanRequested()
    signal aboutRequested()

    color: Theme.tokens.surface

    Rectangle {
        anchors.right: parent.right
        width: 1
        height: parent.height
        color: Theme.tokens.border
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 6

        RowLayout {
            Layout.bottomMargin: 18
            spacing: 12

            ColumnLayout {
                spacing: 2
                KavrixLogo {
                    size: 52
                }
                Text {
                    Layout.alignment: Qt.AlignHCenter
                    text: "v1.0.6"
                    color: Theme.tokens.textMuted
                    font.pixelSize: 10
                    font.weight: Font.DemiBold
                }
            }

            ColumnLayout {
                spacing: 0
                BrandWord {
                    pixelSize: 30
                }
                Text {
                    text: "OPTİK OKUMA"
                    color: Theme.tokens.textMuted
                    font.pixelSize: 10
                    font.weight: Font.Bold
                    font.letterSpacing: 2
                }
            }
        }

        SidebarItem {
            objectName: "sidebarItem0"
            Layout.fillWidth: true
            iconName: "dashboard"
            label: "Özet"
            selected: sidebar.currentTab === 0
            onTapped: sidebar.tabSelected(0)
        }
        SidebarItem {
            objectName: "sidebarItem1"
            Layout.fillWidth: true
            iconName: "assignment"
            label: "Sınavlar"
            selected: sidebar.currentTab === 1
            onTapped: sidebar.tabSelected(1)
        }
        SidebarItem {
            objectName: "sidebarItem2"
            Layout.fillWidth: true
            iconName: "barChart"
            label: "Sonuçlar"
            selected: sidebar.currentTab === 2
            onTapped: sidebar.tabSelected(2)
        }
        SidebarItem {
            objectName: "sidebarItem3"
            Layout.fillWidth: true
            iconName: "settings"
            label: "Ayarlar"
            selected: sidebar.currentTab === 3
            onTapped: sidebar.tabSelected(3)
        }

        Item { Layout.fillHeight: true }

        EngineStatusCard {
            Layout.fillWidth: true
            processorCountText: sidebar.processorCountText
            speedText: sidebar.speedText
            engineStatus: sidebar.engineStatus
            onScanRequested: sidebar.scanRequested()
        }

        SidebarItem {
            objectName: "sidebarAbout"
            Layout.fillWidth: true
            Layout.topMargin: 6
            iconName: "info"
            label: "Hakkında · v1.0.6"
            compact: true
            onTapped: sidebar.aboutRequested()
        }
    }
}
