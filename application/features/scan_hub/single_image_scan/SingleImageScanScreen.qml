import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Kavrix.DesignSystem
import Kavrix.App

// The single-image flow: pick an image, correct its corners, flatten and read it. Wide windows put
// the stage beside a side panel, narrow ones above a bottom dock.
Rectangle {
    id: screen

    property KavrixStore store
    // The picker opens once the first frame is drawn; the pictures of the interface turn it off.
    property bool pickOnOpen: true
    // For the pictures of the interface: the corner whose loupe is shown, and the dock state.
    property int initialActiveCorner: -1
    // False for the pictures of the interface: the corner editor decodes its preview up front.
    property bool decodesInBackground: true
    property bool dockExpanded: false
    readonly property alias controller: controller
    readonly property bool wide: ResponsiveBreakpoints.of(width) === KavrixLayoutSize.Desktop

    function openDetail(resultId) {
        Navigator.open("sheetDetail", { resultId: resultId })
    }

    color: Theme.tokens.background

    SingleImageScanController {
        id: controller
        store: screen.store
        onReadFinished: message => Navigator.showMessage(message)
    }

    ScanAppBar {
        id: appBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        title: screen.wide && controller.templateTitle !== "" ? "Tekil Okuma · " + controller.templateTitle
                                                              : "Tekil Okuma"

        KavrixTextButton {
            compact: true
            visible: screen.wide && controller.hasImage
            iconName: "photoLibrary"
            text: "Başka Görsel"
            enabled: !controller.busy
            onClicked: controller.requestPickImage()
        }
        KavrixIconButton {
            visible: !screen.wide && controller.hasImage
            iconName: "photoLibrary"
            iconSize: 22
            contentColor: Theme.tokens.primary
            hoverColor: Theme.tokens.primarySoft
            toolTip: "Başka Görsel Seç"
            enabled: !controller.busy
            onClicked: controller.requestPickImage()
        }
    }

    Item {
        id: body
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: appBar.bottom
        anchors.bottom: parent.bottom

        EmptyScanState {
            anchors.centerIn: parent
            visible: !controller.hasImage
            busy: controller.busy
            busyText: controller.busyMessage
            errorText: controller.errorMessage
            onPickRequested: controller.requestPickImage()
        }

        RowLayout {
            anchors.fill: parent
            anchors.margins: 20
            visible: controller.hasImage && screen.wide
            spacing: 20

            ScanStageView {
                Layout.fillWidth: true
                Layout.fillHeight: true
                controller: controller
                wide: true
                initialActiveCorner: screen.initialActiveCorner
                decodesInBackground: screen.decodesInBackground
            }
            ScanSidePanel {
                Layout.preferredWidth: 340
                Layout.fillHeight: true
                controller: controller
                onFlattenRequested: controller.requestFlatten()
                onReadRequested: controller.requestRead()
                onOpenDetail: resultId => screen.openDetail(resultId)
            }
        }

        ColumnLayout {
            anchors.fill: parent
            visible: controller.hasImage && !screen.wide
            spacing: 0

            ScanStageView {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.margins: 10
                controller: controller
                wide: false
                initialActiveCorner: screen.initialActiveCorner
                decodesInBackground: screen.decodesInBackground
            }
            Item {
                Layout.fillWidth: true
                Layout.preferredHeight: dock.implicitHeight

                SoftShadow {
                    anchors.fill: parent
                    color: "#140B1B3A"
                    offsetY: -4
                    blur: 16
                }
                MobileScanDock {
                    id: dock
                    anchors.fill: parent
                    controller: controller
                    expanded: screen.dockExpanded
                    screenHeight: screen.height
                    onFlattenRequested: controller.requestFlatten()
                    onReadRequested: controller.requestRead()
                    onOpenDetail: resultId => screen.openDetail(resultId)
                }
            }
        }
    }

    // The picker opens after the first frame, so the page is on screen behind the dialog.
    Connections {
        target: screen.Window.window
        enabled: screen.pickOnOpen && controller.pickOnOpenPending
        function onFrameSwapped() { controller.requestPickOnOpen() }
    }
}
