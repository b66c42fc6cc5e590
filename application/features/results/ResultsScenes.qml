import QtQuick
import Kavrix.App

// Pictures of the results list: with the demonstration sheets, filtered to suspects, and empty.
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
        name: "results-empty"
        emptyStore: true
        page: Component { ResultsScreen {} }
    }
}
