import QtQuick
import Kavrix.App

// Pictures of the exams screen: the new-key dialog and each form-family filter.
ScreenshotSceneList {
    ScreenshotScene {
        name: "exams-create-dialog"
        page: Component { ExamsScreen { Component.onCompleted: openCreateDialog() } }
    }
    ScreenshotScene {
        name: "exams-filter-sekonic"
        page: Component { ExamsScreen { Component.onCompleted: examsModel.filter = ExamsViewModel.Sekonic } }
    }
    ScreenshotScene {
        name: "exams-filter-ktt"
        page: Component { ExamsScreen { Component.onCompleted: examsModel.filter = ExamsViewModel.Ktt } }
    }
}
