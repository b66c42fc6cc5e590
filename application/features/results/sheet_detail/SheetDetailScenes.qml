import QtQuick
import Kavrix.App

// Pictures of the sheet detail: a sheet with sections and an open suspect, one without sections,
// one with a missing booklet, the JSON view, the identity editor and a result that is gone.
ScreenshotSceneList {
    ScreenshotScene {
        name: "sheet-detail-sections-suspect"
        page: Component { SheetDetailScreen { resultId: "demo-3" } }
    }
    ScreenshotScene {
        name: "sheet-detail-no-sections"
        page: Component { SheetDetailScreen { resultId: "demo-7" } }
    }
    ScreenshotScene {
        name: "sheet-detail-missing-identity"
        page: Component { SheetDetailScreen { resultId: "demo-2" } }
    }
    ScreenshotScene {
        name: "sheet-detail-json"
        page: Component { SheetDetailScreen { resultId: "demo-3"; Component.onCompleted: detailModel.viewTab = "json" } }
    }
    ScreenshotScene {
        name: "sheet-detail-suspect-filter"
        page: Component { SheetDetailScreen { resultId: "demo-3"; Component.onCompleted: detailModel.markFilter = "doubleMark" } }
    }
    ScreenshotScene {
        name: "identity-editor-dialog"
        page: Component { SheetDetailScreen { resultId: "demo-2"; Component.onCompleted: openIdentityEditor() } }
    }
    ScreenshotScene {
        name: "sheet-detail-missing"
        page: Component { SheetDetailScreen { resultId: "no-such-sheet" } }
    }
}
