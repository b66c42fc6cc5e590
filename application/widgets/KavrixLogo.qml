import QtQuick
import QtQuick.Layouts

// The application logo, shown at a square size.
Image {
    property real size: 52

    source: "qrc:/assets/images/kavrix-logo.png"
    Layout.preferredWidth: size
    Layout.preferredHeight: size
    width: size
    height: size
    sourceSize.width: 2 * size
    sourceSize.height: 2 * size
    fillMode: Image.PreserveAspectFit
    smooth: true
    mipmap: true
}
