import QtQuick
import QtQuick.Layouts
import Kavrix.DesignSystem
import Kavrix.App

// The "suspectResolver" route (arguments resultId and choiceCount): settles the first open
// suspect question of one sheet by hand. Closes at once when nothing is left to resolve.
KavrixBottomSheet {
    id: sheet

    property KavrixStore store
    property string resultId
    property int choiceCount: 5

    objectName: "suspectResolverSheet"
    // A sheet with nothing to show never appears: it closes as soon as it is asked to open.
    opacity: resolver.hasStrip ? 1 : 0
    onAboutToShow: if (!resolver.hasStrip) Qt.callLater(sheet.close)

    SuspectResolverModel {
        id: resolver
        store: sheet.store
        resultId: sheet.resultId
        choiceCount: sheet.choiceCount
        onCloseRequested: sheet.close()
    }

    contentItem: ColumnLayout {
        spacing: 12

        RowLayout {
            Layout.fillWidth: true
            spacing: 12

            Text {
                Layout.fillWidth: true
                text: resolver.title
                color: Theme.readableOn(Theme.tokens.warning, Theme.tokens.surface)
                font.pixelSize: 18
                font.weight: Font.Bold
                elide: Text.ElideRight
            }
            MicroStatusPill {
                label: resolver.kindLabel
                tone: PillTone.Warn
            }
        }

        Text {
            Layout.fillWidth: true
            text: resolver.identityLine
            color: Theme.tokens.textMuted
            font.pixelSize: 13
            elide: Text.ElideRight
        }

        Text {
            Layout.fillWidth: true
            visible: resolver.reasonText !== ""
            text: resolver.reasonText
            color: Theme.readableOn(Theme.tokens.warning, Theme.tokens.surface)
            font.pixelSize: 13
            font.weight: Font.DemiBold
            wrapMode: Text.Wrap
        }

        SuspectLevelsPreview {
            Layout.fillWidth: true
            visible: resolver.showsLevels
            circles: resolver.previewCircles
        }

        SuspectGrayPatchPreview {
            Layout.fillWidth: true
            visible: !resolver.showsLevels
            circles: resolver.previewCircles
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: 4
            spacing: 8

            Repeater {
                model: resolver.letters
                delegate: KavrixFilledButton {
                    required property string modelData
                    required property int index
                    objectName: "resolveChoice" + modelData
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.preferredHeight: 44
                    compact: true
                    leftPadding: 4
                    rightPadding: 4
                    text: modelData
                    onClicked: resolver.choose(index)
                }
            }

            KavrixOutlinedButton {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.preferredHeight: 44
                leftPadding: 4
                rightPadding: 4
                objectName: "resolveBlank"
                text: "Boş"
                onClicked: resolver.chooseBlank()
            }
        }
    }
}
