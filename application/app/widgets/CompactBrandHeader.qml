import QtQuick
import QtQuick.Layouts
import Kavrix.DesignSystem
import Kavrix.App

// The narrow layouts' header: small logo with the version under it, and "KAVRIX".
Rectangle {
    implicitHeight: 60
    color: Theme.tokens.surface

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Theme.tokens.border
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        spacing: 10

        ColumnLayout {
            spacing: 0
            KavrixLogo {
                size: 28
            }
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: "v1.0.6"
                color: Theme.tokens.textMuted
                font.pixelSize: 9
                font.weight: Font.DemiBold
            }
        }

        Text {
            Layout.fillWidth: true
            text: "KAVRIX"
            color: Theme.tokens.textPrimary
            font.pixelSize: 18
            font.weight: Font.Bold
            font.letterSpacing: 1
        }
    }
}
