import QtQuick
import QtQuick.Layouts
import Kavrix.DesignSystem

// A pill-shaped segmented control. `segments` is a list of kavrixOption (value, label, shortLabel,
// icon, enabled), built by the view-model. It keeps no selection of its own: the caller
// passes `value` and hears `valueChosen` for a tap on an enabled segment that is not the selected
// one. `shortLabels` shows each segment's shortLabel where it has one; switching it keeps the
// segments (a new `segments` list rebuilds them).
Item {
    id: control

    property list<kavrixOption> segments
    property var value
    property bool expand: false
    property bool compact: false
    property bool shortLabels: false

    signal valueChosen(var value)

    readonly property real trackPadding: compact ? 3 : 4
    readonly property real gap: compact ? 2 : 4

    implicitWidth: row.implicitWidth + 2 * trackPadding
    implicitHeight: row.implicitHeight + 2 * trackPadding
    Layout.fillWidth: expand

    SoftShadow {
        anchors.fill: track
        visible: !Theme.dark
        color: "#0D0B1B3A"
        radius: track.radius
        offsetY: 3
        blur: 12
    }

    Rectangle {
        id: track
        width: control.expand ? control.width : control.implicitWidth
        height: control.height
        radius: height / 2
        color: Theme.tokens.surface
        border.width: 1
        border.color: Theme.tokens.border
    }

    RowLayout {
        id: row
        x: control.trackPadding
        y: control.trackPadding
        width: track.width - 2 * control.trackPadding
        height: control.height - 2 * control.trackPadding
        spacing: control.gap

        Repeater {
            model: control.segments

            delegate: Item {
                id: segment

                required property kavrixOption modelData
                required property int index
                readonly property bool selected: modelData.value === control.value
                readonly property bool segmentEnabled: modelData.enabled
                readonly property bool acceptsTap: segmentEnabled && !selected
                readonly property color contentColor:
                    Theme.segmentContentColor(Theme.tokens, Theme.dark, segmentEnabled, selected)

                objectName: "segment" + index
                Layout.fillWidth: control.expand
                Layout.preferredWidth: control.expand ? 1 : content.implicitWidth + 2 * hPadding
                // Expanded segments share the width evenly, except that none gets less than its
                // label needs while the others have room to give.
                Layout.minimumWidth: control.expand ? content.implicitWidth + 2 * hPadding : -1
                Layout.fillHeight: true
                implicitHeight: content.implicitHeight + 2 * vPadding

                readonly property real hPadding: control.compact ? 12 : 18
                readonly property real vPadding: control.compact ? 7 : 9

                Rectangle {
                    anchors.fill: parent
                    radius: height / 2
                    color: segment.selected ? Theme.tokens.primarySoft : "transparent"
                    Behavior on color { ColorAnimation { duration: 180; easing.type: Easing.OutCubic } }
                }

                Rectangle {
                    anchors.fill: parent
                    radius: height / 2
                    visible: tapArea.containsMouse && !segment.selected && segment.segmentEnabled
                    color: Theme.alpha(Theme.tokens.primary, 0.05)
                }

                Rectangle {
                    anchors.fill: parent
                    radius: height / 2
                    color: Theme.alpha(Theme.tokens.primary, 0.10)
                    opacity: tapArea.pressed && segment.segmentEnabled ? 1 : 0
                    Behavior on opacity { NumberAnimation { duration: 180 } }
                }

                RowLayout {
                    id: content
                    anchors.centerIn: parent
                    width: Math.min(implicitWidth, segment.width - 2 * segment.hPadding)
                    spacing: 6

                    KavrixIcon {
                        visible: segment.modelData.icon !== ""
                        name: segment.modelData.icon
                        size: control.compact ? 15 : 16
                        color: segment.contentColor
                    }

                    Text {
                        objectName: "segmentLabel"
                        Layout.fillWidth: true
                        text: control.shortLabels && segment.modelData.shortLabel !== ""
                              ? segment.modelData.shortLabel : segment.modelData.label
                        color: segment.contentColor
                        font.pixelSize: control.compact ? 13 : 14
                        font.weight: segment.selected ? Font.Bold : Font.Medium
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        wrapMode: Text.NoWrap
                        horizontalAlignment: Text.AlignHCenter
                    }
                }

                MouseArea {
                    id: tapArea
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: segment.segmentEnabled ? Qt.PointingHandCursor : Qt.ArrowCursor
                    onClicked: if (segment.acceptsTap) control.valueChosen(segment.modelData.value)
                }
            }
        }
    }
}
