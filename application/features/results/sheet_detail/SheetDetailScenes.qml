import QtQuick
import Kavrix.DesignSystem
import Kavrix.App

// Pictures of the sheet detail, opened as the operator opens it: a sheet with sections and an
// open suspect, one without sections, one with a missing booklet, one read with manual corners,
// a student number with a doubtful digit (and its editor), each image layer, a re-reading in progress, the JSON view, the question filters (one that
// keeps nothing), the narrow image panel folded, the identity editor, a result that is gone,
// and the messages after a re-reading.
ScreenshotSceneList {
    ScreenshotScene {
        name: "sheet-detail-sections-suspect"
        pushed: true
        page: Component { SheetDetailScreen { resultId: "demo-3" } }
    }
    ScreenshotScene {
        name: "sheet-detail-no-sections"
        pushed: true
        page: Component { SheetDetailScreen { resultId: "demo-7" } }
    }
    ScreenshotScene {
        name: "sheet-detail-missing-identity"
        pushed: true
        page: Component { SheetDetailScreen { resultId: "demo-2" } }
    }
    ScreenshotScene {
        name: "sheet-detail-manual-corners"
        pushed: true
        page: Component { SheetDetailScreen { resultId: "demo-4" } }
    }
    ScreenshotScene {
        name: "sheet-detail-overlay-layer"
        pushed: true
        page: Component { SheetDetailScreen { resultId: "demo-3"; Component.onCompleted: detailModel.chosenLayer = "overlay" } }
    }
    ScreenshotScene {
        name: "sheet-detail-original-layer"
        pushed: true
        page: Component { SheetDetailScreen { resultId: "demo-3"; Component.onCompleted: detailModel.chosenLayer = "original" } }
    }
    ScreenshotScene {
        name: "sheet-detail-rescanning"
        pushed: true
        page: Component {
            Item {
                // Declared first, so that the page goes before its store, as in the application.
                SheetDetailScreen { anchors.fill: parent; store: demo.store; resultId: "demo-1" }
                DemoStore { id: demo; dark: Theme.dark; rescanningId: "demo-1" }
            }
        }
    }
    ScreenshotScene {
        name: "sheet-detail-json"
        pushed: true
        page: Component { SheetDetailScreen { resultId: "demo-3"; Component.onCompleted: detailModel.viewTab = "json" } }
    }
    ScreenshotScene {
        name: "sheet-detail-suspect-filter"
        pushed: true
        page: Component { SheetDetailScreen { resultId: "demo-3"; Component.onCompleted: detailModel.markFilter = "doubleMark" } }
    }
    ScreenshotScene {
        name: "sheet-detail-filter-empty"
        pushed: true
        page: Component { SheetDetailScreen { resultId: "demo-1"; Component.onCompleted: detailModel.markFilter = "doubleMark" } }
    }
    ScreenshotScene {
        name: "sheet-detail-image-folded"
        pushed: true
        sizes: ["narrow"]
        page: Component { SheetDetailScreen { resultId: "demo-3"; Component.onCompleted: detailModel.imagePanelOpen = false } }
    }
    ScreenshotScene {
        name: "identity-editor-dialog"
        pushed: true
        page: Component { SheetDetailScreen { resultId: "demo-2"; Component.onCompleted: openIdentityEditor() } }
    }
    ScreenshotScene {
        name: "sheet-detail-doubtful-number"
        pushed: true
        page: Component { SheetDetailScreen { resultId: "demo-8" } }
    }
    ScreenshotScene {
        name: "identity-editor-doubtful-number"
        pushed: true
        page: Component { SheetDetailScreen { resultId: "demo-8"; Component.onCompleted: openIdentityEditor() } }
    }
    ScreenshotScene {
        name: "sheet-detail-missing"
        pushed: true
        page: Component { SheetDetailScreen { resultId: "no-such-sheet" } }
    }
    ScreenshotScene {
        name: "sheet-detail-rescan-done-message"
        pushed: true
        page: Component {
            SheetDetailScreen {
                resultId: "demo-4"
                Component.onCompleted: {
                    detailModel.chosenLayer = "overlay"
                    Navigator.showMessage("Manuel köşelerle yeniden okundu ✓")
                }
            }
        }
    }
    ScreenshotScene {
        name: "sheet-detail-rescan-failed-message"
        pushed: true
        page: Component {
            SheetDetailScreen {
                resultId: "demo-1"
                Component.onCompleted: Navigator.showMessage("Yeniden okuma başarısız oldu")
            }
        }
    }
}
