import QtQuick
import QtQuick.Layouts
import Kavrix.DesignSystem
import Kavrix.App

// One result of the list: booklet badge, name and chips, one status badge. The card opens the
// sheet detail; a badge naming an open suspect question opens the suspect resolver instead.
Rectangle {
    id: card

    required property string resultId
    required property string studentName
    required property string bookletBadge
    required property string bookletTone
    required property list<resultMetaChip> chips
    required property string statusLabel
    required property bool statusWarn
    required property bool statusOpensResolver
    property int choiceCount
    required property int index
    // Handed on with every page opened from here: the page then shows this store's results
    // whichever navigator creates it.
    property KavrixStore store
    readonly property color bookletColor: Theme.tokens[bookletTone]
    // A narrow card puts its status badge on a line of its own, so the badge is never cut.
    readonly property bool narrow: width < 560

    objectName: "resultRow" + index
    component StatusBadge: MicroStatusPill {
        objectName: "resultStatusPill"
        label: card.statusLabel
        tone: card.statusWarn ? PillTone.Warn : PillTone.Ok

        MouseArea {
            anchors.fill: parent
            enabled: card.statusOpensResolver
            visible: enabled
            cursorShape: Qt.PointingHandCursor
            onClicked: Navigator.open("suspectResolver", { resultId: card.resultId, choiceCount: card.choiceCount,
                                                           store: card.store })
        }
    }

    implicitHeight: content.implicitHeight + 28
    radius: 16
    color: cardArea.containsMouse ? Theme.mix(Theme.tokens.surface, Theme.tokens.primary, 0.03) : Theme.tokens.surface
    border.width: 1
    border.color: Theme.tokens.border

    MouseArea {
        id: cardArea
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: Navigator.open("sheetDetail", { resultId: card.resultId, store: card.store })
    }

    // Columns, not column layouts: the chips' Flow gets its height from the width it is given,
    // and a layout made while the list was hidden kept the height of the old width, so a badge
    // below the chips was drawn over their second line.
    Column {
        id: content
        anchors.fill: parent
        anchors.margins: 14
        spacing: 8

        RowLayout {
            id: row
            width: content.width
            spacing: 14

            Rectangle {
                Layout.preferredWidth: 44
                Layout.preferredHeight: 44
                radius: 12
                color: Theme.alpha(card.bookletColor, 0.12)
                border.width: 1
                border.color: Theme.alpha(card.bookletColor, 0.25)

                Text {
                    anchors.centerIn: parent
                    width: parent.width - 6
                    horizontalAlignment: Text.AlignHCenter
                    text: card.bookletBadge
                    color: Theme.toneTextOnTint(Theme.tokens, card.bookletColor, 0.12)
                    font.pixelSize: 18
                    font.weight: Font.Black
                    elide: Text.ElideRight
                }
            }

            Column {
                id: details
                Layout.fillWidth: true
                spacing: 6

                Text {
                    width: details.width
                    text: card.studentName
                    color: Theme.tokens.textPrimary
                    font.pixelSize: 15
                    font.weight: Font.Bold
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }

                Flow {
                    width: details.width
                    spacing: 6

                    Repeater {
                        model: card.chips
                        delegate: ResultMetaChip {
                            required property resultMetaChip modelData
                            text: modelData.text
                            tint: Theme.tokens[modelData.toneName]
                            monospace: modelData.monospace
                        }
                    }
                }
            }

            StatusBadge {
                visible: !card.narrow
                Layout.maximumWidth: card.width * 0.4
            }
        }

        // On a line of its own below the chips, moved left under the booklet badge when its whole
        // label needs the room.
        StatusBadge {
            visible: card.narrow
            width: Math.min(implicitWidth, content.width)
            x: Math.max(0, Math.min(details.x, content.width - width))
        }
    }
}

