import QtQuick
import Kavrix.App

// Pictures of the scanning screens: each state of the single-image flow, the batch page before,
// during and after a run, and the camera page.
ScreenshotSceneList {
    ScreenshotScene {
        name: "single-scan-empty"
        page: Component { SingleImageScanScreen { pickOnOpen: false } }
    }
    ScreenshotScene {
        name: "single-scan-corners-loupe"
        page: Component {
            Item {
                SingleImageScanScreen {
                    id: screen
                    anchors.fill: parent
                    pickOnOpen: false
                    store: demo.store
                    initialActiveCorner: 2
                }
                SingleImageScanDemo { id: demo; controller: screen.controller; scene: "corners" }
            }
        }
    }
    ScreenshotScene {
        name: "single-scan-detection-failed"
        page: Component {
            Item {
                SingleImageScanScreen { id: screen; anchors.fill: parent; pickOnOpen: false; store: demo.store }
                SingleImageScanDemo { id: demo; controller: screen.controller; scene: "failedDetection" }
            }
        }
    }
    ScreenshotScene {
        name: "single-scan-flat"
        page: Component {
            Item {
                SingleImageScanScreen { id: screen; anchors.fill: parent; pickOnOpen: false; store: demo.store }
                SingleImageScanDemo { id: demo; controller: screen.controller; scene: "flat" }
            }
        }
    }
    ScreenshotScene {
        name: "single-scan-overlay"
        page: Component {
            Item {
                SingleImageScanScreen { id: screen; anchors.fill: parent; pickOnOpen: false; store: demo.store }
                SingleImageScanDemo { id: demo; controller: screen.controller; scene: "read" }
            }
        }
    }
    ScreenshotScene {
        name: "single-scan-overlay-stale"
        page: Component {
            Item {
                SingleImageScanScreen { id: screen; anchors.fill: parent; pickOnOpen: false; store: demo.store }
                SingleImageScanDemo { id: demo; controller: screen.controller; scene: "readStale" }
            }
        }
    }
    ScreenshotScene {
        name: "single-scan-reading"
        page: Component {
            Item {
                SingleImageScanScreen { id: screen; anchors.fill: parent; pickOnOpen: false; store: demo.store }
                SingleImageScanDemo { id: demo; controller: screen.controller; scene: "reading" }
            }
        }
    }
    ScreenshotScene {
        name: "single-scan-dock-expanded"
        page: Component {
            Item {
                SingleImageScanScreen {
                    id: screen
                    anchors.fill: parent
                    pickOnOpen: false
                    store: demo.store
                    dockExpanded: true
                }
                SingleImageScanDemo { id: demo; controller: screen.controller; scene: "readStale" }
            }
        }
    }
    ScreenshotScene {
        name: "batch-scan-idle"
        page: Component { BatchFolderScanScreen {} }
    }
    ScreenshotScene {
        name: "batch-scan-running"
        page: Component {
            Item {
                BatchFolderScanScreen { id: screen; anchors.fill: parent; store: demo.store }
                BatchFolderScanDemo { id: demo; model: screen.model; scene: "running" }
            }
        }
    }
    ScreenshotScene {
        name: "batch-scan-finished"
        page: Component {
            Item {
                BatchFolderScanScreen { id: screen; anchors.fill: parent; store: demo.store }
                BatchFolderScanDemo { id: demo; model: screen.model; scene: "finished" }
            }
        }
    }
    ScreenshotScene {
        name: "camera-fallback"
        page: Component { LiveCameraScanScreen {} }
    }
}
