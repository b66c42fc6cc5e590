import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavrix.DesignSystem
import Kavrix.App

// The "Özet" tab: key figures, quick scan buttons, reading quality and the newest results.
Rectangle {
    id: screen

    property KavrixStore store
    property EngineStatus engineStatus

    signal openResults()

    readonly property real pagePadding: width < 600 ? 16 : 28

    color: Theme.tokens.background

    HomeViewModel {
        id: home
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
            spacing: 18

            RowLayout {
                Layout.fillWidth: true
                spacing: 12

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 4
                    Text {
                        text: "Özet"
                        color: Theme.tokens.textPrimary
                        font.pixelSize: 28
                        font.weight: Font.Bold
                    }
                    Text {
                        Layout.fillWidth: true
                        text: "Optik okuma durumunuza genel bakış"
                        color: Theme.tokens.textMuted
                        font.pixelSize: 14
                        elide: Text.ElideRight
                    }
                }

                MicroStatusPill {
                    objectName: "engineReadyPill"
                    Layout.alignment: Qt.AlignTop
                    label: screen.engineStatus ? screen.engineStatus.label : ""
                    tone: screen.engineStatus ? screen.engineStatus.tone : PillTone.Warn
                }
            }

            Grid {
                id: kpiGrid
                Layout.fillWidth: true
                columns: home.gridColumns(width)
                columnSpacing: 14
                rowSpacing: 14

                Repeater {
                    model: home.kpiCards
                    HomeKpiCard {
                        required property homeKpiCardItem modelData
                        width: home.cardWidth(kpiGrid.width)
                        title: modelData.title
                        iconName: modelData.icon
                        accent: Theme.tokens[modelData.accent]
                        value: modelData.value
                        subtitle: modelData.subtitle
                        trend: modelData.trend
                    }
                }
            }

            QuickScanBar {
                Layout.fillWidth: true
            }

            ReadinessCard {
                Layout.fillWidth: true
                ratio: home.readinessRatio
                percentText: home.readinessPercentText
                line: home.readinessLine
            }

            RecentResultsCard {
                Layout.fillWidth: true
                rows: home.recentRows
                hasRecent: home.hasRecent
                onOpenResults: screen.openResults()
            }
        }
    }
}
