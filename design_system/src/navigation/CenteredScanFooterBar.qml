import QtQuick
import QtQuick.Layouts
import QtQuick.Shapes
import Kavrix.DesignSystem

// The bottom bar of the narrow layouts: four destinations around the central scan button.
// Destination indices are fixed: 0 Özet, 1 Sınavlar, 2 Sonuçlar, 3 Ayarlar.
Rectangle {
    id: bar

    property int currentIndex: 0

    signal select(int index)
    signal scan()

    implicitHeight: 74
    color: Theme.tokens.surface

    Rectangle {
        anchors.bottom: parent.top
        width: parent.width
        height: 24
        gradient: Gradient {
            GradientStop { position: 0; color: "transparent" }
            GradientStop { position: 1; color: "#120B1B3A" }
        }
    }

    Rectangle {
        width: parent.width
        height: 1
        color: Theme.tokens.border
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        NavTab {
            objectName: "tab0"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.fillHeight: true
            iconName: "dashboard"
            label: "Özet"
            selected: bar.currentIndex === 0
            onTapped: bar.select(0)
        }

        NavTab {
            objectName: "tab1"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.fillHeight: true
            iconName: "assignment"
            label: "Sınavlar"
            selected: bar.currentIndex === 1
            onTapped: bar.select(1)
        }

        Item {
            objectName: "scanButton"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.fillHeight: true

            Column {
                anchors.centerIn: parent
                spacing: 2

                Item {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 48
                    height: 48

                    SoftShadow {
                        anchors.fill: parent
                        color: Theme.alpha(Theme.tokens.primary, 0.35)
                        radius: 16
                        offsetY: 6
                        blur: 14
                    }

                    Shape {
                        anchors.fill: parent
                        antialiasing: true
                        ShapePath {
                            strokeColor: "transparent"
                            strokeWidth: 0
                            fillGradient: LinearGradient {
                                x1: 0; y1: 0; x2: 48; y2: 48
                                GradientStop { position: 0; color: Theme.tokens.primary }
                                GradientStop { position: 1; color: Theme.tokens.navy }
                            }
                            PathSvg {
                                path: "M16 0h16a16 16 0 0 1 16 16v16a16 16 0 0 1-16 16h-16"
                                      + "a16 16 0 0 1-16-16v-16a16 16 0 0 1 16-16z"
                            }
                        }
                    }

                    KavrixIcon {
                        anchors.centerIn: parent
                        name: "centerFocus"
                        size: 24
                        color: "white"
                    }
                }

                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "TARA"
                    color: Theme.tokens.textPrimary
                    font.pixelSize: 10
                    font.weight: Font.ExtraBold
                    font.letterSpacing: 0.6
                }
            }

            MouseArea {
                anchors.fill: parent
                onClicked: bar.scan()
            }
        }

        NavTab {
            objectName: "tab2"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.fillHeight: true
            iconName: "barChart"
            label: "Sonuçlar"
            selected: bar.currentIndex === 2
            onTapped: bar.select(2)
        }

        NavTab {
            objectName: "tab3"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.fillHeight: true
            iconName: "settings"
            label: "Ayarlar"
            selected: bar.currentIndex === 3
            onTapped: bar.select(3)
        }
    }
}
