import QtQuick
import Kavrix.DesignSystem
import Kavrix.App

// Pictures of the results list: with the demonstration sheets, filtered to suspects and to clean
// sheets, a filter that keeps none of them, and empty.
ScreenshotSceneList {
    ScreenshotScene {
        name: "results"
        page: Component { ResultsScreen {} }
    }
    ScreenshotScene {
        name: "results-suspect-filter"
        page: Component { ResultsScreen { Component.onCompleted: resultsModel.filter = "suspect" } }
    }
    ScreenshotScene {
        name: "results-ok-filter"
        page: Component { ResultsScreen { Component.onCompleted: resultsModel.filter = "ok" } }
    }
    ScreenshotScene {
        name: "results-filter-empty"
        page: Component {
            Item {
                ResultsScreen { anchors.fill: parent; store: demo.store; Component.onCompleted: resultsModel.filter = "ok" }
                DemoStore { id: demo; dark: Theme.dark; resultIds: ["demo-3", "demo-7"] }
            }
        }
    }
    ScreenshotScene {
        name: "results-empty"
        emptyStore: true
        page: Component { ResultsScreen {} }
    }
}
