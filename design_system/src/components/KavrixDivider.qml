import QtQuick
import Kavrix.DesignSystem

Rectangle {
    implicitHeight: 1
    implicitWidth: 1
    color: Theme.tokens.border
}
