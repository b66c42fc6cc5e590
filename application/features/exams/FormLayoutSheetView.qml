import QtQuick
import Kavrix.DesignSystem
import Kavrix.App

// The page of the form at its own proportions: the flat sheet the layout was learned from (when
// there is one) and a frame with its label over each grid; ignored grids are drawn faint.
Rectangle {
    id: view

    property FormDefinitionModel model

    radius: 16
    color: Theme.tokens.surfaceAlt
    border.width: 1
    border.color: Theme.tokens.border
    clip: true

    Item {
        id: paper
        readonly property real fitWidth: Math.min(view.width - 24, (view.height - 24) * view.model.pageAspect)
        anchors.centerIn: parent
        width: Math.max(0, fitWidth)
        height: Math.max(0, fitWidth / view.model.pageAspect)
        visible: view.model.hasDraft

        Rectangle {
            anchors.fill: parent
            color: "white"
            border.width: 1
            border.color: Theme.tokens.border
        }

        Image {
            anchors.fill: parent
            source: view.model.flatImagePath !== "" ? LocalFile.imageUrl(view.model.flatImagePath) : ""
            fillMode: Image.Stretch
            asynchronous: true
            smooth: true
            mipmap: true
        }

        Repeater {
            model: view.model.grids

            Item {
                id: grid
                required property formGridRow modelData
                readonly property color tone: modelData.answers ? Theme.tokens.primary
                                             : modelData.ignored ? Theme.tokens.textMuted : Theme.tokens.accent
                objectName: "gridFrame" + modelData.index
                x: modelData.frame.x * paper.width
                y: modelData.frame.y * paper.height
                width: modelData.frame.width * paper.width
                height: modelData.frame.height * paper.height

                Rectangle {
                    anchors.fill: parent
                    opacity: grid.modelData.ignored ? 0.45 : 1
                    color: Theme.alpha(grid.tone, 0.08)
                    border.width: 2
                    border.color: grid.tone
                    radius: 3
                }

                Repeater {
                    model: grid.modelData.bubbles
                    Rectangle {
                        required property point modelData
                        opacity: grid.modelData.ignored ? 0.45 : 1
                        readonly property real r: Math.max(1.5, grid.modelData.bubbleRadius * paper.width)
                        x: modelData.x * paper.width - grid.x - r
                        y: modelData.y * paper.height - grid.y - r
                        width: 2 * r
                        height: 2 * r
                        radius: r
                        color: "transparent"
                        border.width: 1
                        border.color: grid.tone
                    }
                }

                // Kept within its own frame, so that neighbouring columns' labels never cover each
                // other: the whole label when it fits, else the number over the range, else the
                // number. The list beside the sheet always says it all. Never faded, so that an
                // ignored grid's label still reads.
                Rectangle {
                    id: chip
                    objectName: "gridLabel"
                    readonly property real room: grid.width - 2 * frameLabel.padding
                    readonly property string number: String(grid.modelData.index + 1)
                    readonly property bool wholeFits: wholeMetrics.advanceWidth <= room
                    readonly property bool stackedFits: Math.max(captionMetrics.advanceWidth,
                                                                 numberMetrics.advanceWidth) <= room
                    x: 0
                    y: -height - 2 >= -grid.y ? -height - 2 : 2
                    width: frameLabel.implicitWidth
                    height: frameLabel.implicitHeight
                    radius: 4
                    color: grid.tone

                    TextMetrics { id: wholeMetrics; font: frameLabel.font; text: grid.modelData.frameLabel }
                    TextMetrics { id: captionMetrics; font: frameLabel.font; text: grid.modelData.frameCaption }
                    TextMetrics { id: numberMetrics; font: frameLabel.font; text: chip.number }

                    Text {
                        id: frameLabel
                        readonly property real padding: 5
                        anchors.fill: parent
                        leftPadding: padding
                        rightPadding: padding
                        topPadding: 2
                        bottomPadding: 2
                        text: chip.wholeFits ? grid.modelData.frameLabel
                            : chip.stackedFits ? chip.number + "\n" + grid.modelData.frameCaption
                            : chip.number
                        horizontalAlignment: Text.AlignHCenter
                        color: "white"
                        font.pixelSize: 11
                        font.weight: Font.DemiBold
                    }
                }
            }
        }
    }

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 360)
        spacing: 12
        visible: !view.model.hasDraft

        KavrixIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "assignment"
            size: 48
            color: Theme.tokens.textMuted
        }
        Text {
            width: parent.width
            text: "Henüz form düzeni yok"
            horizontalAlignment: Text.AlignHCenter
            color: Theme.tokens.textPrimary
            font.pixelSize: 16
            font.weight: Font.DemiBold
            wrapMode: Text.WordWrap
        }
    }

    Rectangle {
        anchors.fill: parent
        visible: view.model.busy
        color: Theme.alpha(Theme.tokens.background, 0.7)
        radius: view.radius

        Column {
            anchors.centerIn: parent
            spacing: 12
            KavrixSpinner {
                anchors.horizontalCenter: parent.horizontalCenter
                color: Theme.tokens.primary
            }
            Text {
                objectName: "formBusyText"
                text: view.model.busyMessage
                color: Theme.tokens.textPrimary
                font.pixelSize: 14
            }
        }
    }
}
