import QtQuick
import QtQuick.Layouts
import Kavrix.DesignSystem
import Kavrix.App

// Before an image is chosen: what the flow does and the button that opens the picker.
Rectangle {
    id: empty

    property bool busy: false
    property string busyText
    property string errorText

    signal pickRequested()

    width: 380
    implicitHeight: column.implicitHeight + 56
    radius: 20
    color: Theme.tokens.surface
    border.width: 1
    border.color: Theme.alpha(Theme.tokens.primary, 0.5)

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.margins: 28
        spacing: 12

        KavrixIcon {
            Layout.alignment: Qt.AlignHCenter
            name: "photoLibrary"
            size: 56
            color: Theme.tokens.accent
        }
        Text {
            Layout.fillWidth: true
            text: "Galeriden Optik Form Seç"
            color: Theme.tokens.textPrimary
            font.pixelSize: 17
            font.weight: Font.ExtraBold
            horizontalAlignment: Text.AlignHCenter
        }
        Text {
            Layout.fillWidth: true
            text: "Kağıt otomatik algılanır, köşeleri düzeltip düzleştirebilir ve ardından okutabilirsiniz."
            color: Theme.tokens.textMuted
            font.pixelSize: 13
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }
        KavrixFilledButton {
            Layout.fillWidth: true
            Layout.topMargin: 4
            topPadding: 13
            bottomPadding: 13
            iconName: "image"
            text: empty.busy ? empty.busyText : "Görsel Seç"
            busy: empty.busy
            enabled: !empty.busy
            onClicked: empty.pickRequested()
        }
        Text {
            Layout.fillWidth: true
            text: "JPG · PNG · WEBP · TIFF · BMP"
            color: Theme.tokens.textMuted
            font.pixelSize: 11
            horizontalAlignment: Text.AlignHCenter
        }
        Text {
            Layout.fillWidth: true
            visible: empty.errorText !== ""
            text: empty.errorText
            color: Theme.readableOn(Theme.tokens.warning, Theme.tokens.surface)
            font.pixelSize: 12
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }
    }
}
