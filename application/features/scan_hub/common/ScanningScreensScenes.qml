import QtQuick
import Kavrix.App

// Pictures of the scanning screens: each state of the single-image flow (the picker open and
// failing included), the batch page before, during and after a run, with its filters, its search,
// a folder without readable files and a missing sample folder, and the camera page.
ScreenshotSceneList {
    ScreenshotScene {
        pushed: true
        name: "single-scan-empty"
        page: Component { SingleImageScanScreen { pickOnOpen: false } }
    }
    ScreenshotScene {
        pushed: true
        name: "single-scan-picking"
        page: Component {
            Item {
                SingleImageScanScreen { id: screen; anchors.fill: parent; pickOnOpen: false; store: demo.store }
                SingleImageScanDemo { id: demo; controller: screen.controller; scene: "picking" }
            }
        }
    }
    ScreenshotScene {
        pushed: true
        name: "single-scan-picker-failed"
        page: Component {
            Item {
                SingleImageScanScreen { id: screen; anchors.fill: parent; pickOnOpen: false; store: demo.store }
                SingleImageScanDemo { id: demo; controller: screen.controller; scene: "pickerFailed" }
            }
        }
    }
    ScreenshotScene {
        pushed: true
        name: "single-scan-corners-loupe"
        page: Component {
            Item {
                SingleImageScanScreen {
                    id: screen
                    anchors.fill: parent
                    pickOnOpen: false
                    store: demo.store
                    initialActiveCorner: 2
                    decodesInBackground: false
                }
                SingleImageScanDemo { id: demo; controller: screen.controller; scene: "corners" }
            }
        }
    }
    ScreenshotScene {
        pushed: true
        name: "single-scan-detection-failed"
        page: Component {
            Item {
                SingleImageScanScreen { id: screen; anchors.fill: parent; pickOnOpen: false; store: demo.store }
                SingleImageScanDemo { id: demo; controller: screen.controller; scene: "failedDetection" }
            }
        }
    }
    ScreenshotScene {
        pushed: true
        name: "single-scan-flat"
        page: Component {
            Item {
                SingleImageScanScreen { id: screen; anchors.fill: parent; pickOnOpen: false; store: demo.store }
                SingleImageScanDemo { id: demo; controller: screen.controller; scene: "flat" }
            }
        }
    }
    ScreenshotScene {
        pushed: true
        name: "single-scan-overlay"
        page: Component {
            Item {
                SingleImageScanScreen { id: screen; anchors.fill: parent; pickOnOpen: false; store: demo.store }
                SingleImageScanDemo { id: demo; controller: screen.controller; scene: "read" }
            }
        }
    }
    ScreenshotScene {
        pushed: true
        name: "single-scan-overlay-stale"
        page: Component {
            Item {
                SingleImageScanScreen { id: screen; anchors.fill: parent; pickOnOpen: false; store: demo.store }
                SingleImageScanDemo { id: demo; controller: screen.controller; scene: "readStale" }
            }
        }
    }
    ScreenshotScene {
        pushed: true
        name: "single-scan-reading"
        page: Component {
            Item {
                SingleImageScanScreen { id: screen; anchors.fill: parent; pickOnOpen: false; store: demo.store }
                SingleImageScanDemo { id: demo; controller: screen.controller; scene: "reading" }
            }
        }
    }
    ScreenshotScene {
        pushed: true
        name: "single-scan-dock-expanded"
        // The dock folds out on narrow windows only.
        sizes: ["narrow"]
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
        pushed: true
        name: "batch-scan-idle"
        page: Component { BatchFolderScanScreen {} }
    }
    ScreenshotScene {
        pushed: true
        name: "batch-scan-running"
        page: Component {
            Item {
                BatchFolderScanScreen { id: screen; anchors.fill: parent; store: demo.store }
                BatchFolderScanDemo { id: demo; model: screen.model; scene: "running" }
            }
        }
    }
    ScreenshotScene {
        pushed: true
        name: "batch-scan-finished"
        page: Component {
            Item {
                BatchFolderScanScreen { id: screen; anchors.fill: parent; store: demo.store }
                BatchFolderScanDemo { id: demo; model: screen.model; scene: "finished" }
            }
        }
    }
    ScreenshotScene {
        pushed: true
        name: "batch-scan-suspect-filter"
        page: Component {
            Item {
                BatchFolderScanScreen {
                    id: screen
                    anchors.fill: parent
                    store: demo.store
                    Component.onCompleted: model.filter = "suspect"
                }
                BatchFolderScanDemo { id: demo; model: screen.model; scene: "finished" }
            }
        }
    }
    ScreenshotScene {
        pushed: true
        name: "batch-scan-search"
        page: Component {
            Item {
                BatchFolderScanScreen {
                    id: screen
                    anchors.fill: parent
                    store: demo.store
                    Component.onCompleted: model.searchText = "ay"
                }
                BatchFolderScanDemo { id: demo; model: screen.model; scene: "finished" }
            }
        }
    }
    ScreenshotScene {
        pushed: true
        name: "batch-scan-no-supported-files"
        page: Component {
            Item {
                BatchFolderScanScreen { id: screen; anchors.fill: parent; store: demo.store }
                BatchFolderScanDemo { id: demo; model: screen.model; scene: "empty" }
            }
        }
    }
    ScreenshotScene {
        pushed: true
        name: "batch-scan-no-sample-folder"
        page: Component {
            Item {
                BatchFolderScanScreen { id: screen; anchors.fill: parent; store: demo.store }
                BatchFolderScanDemo { id: demo; model: screen.model; scene: "noSampleFolder" }
            }
        }
    }
    ScreenshotScene {
        pushed: true
        name: "camera-fallback"
        page: Component { LiveCameraScanScreen {} }
    }
}
