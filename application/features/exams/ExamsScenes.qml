import QtQuick
import Kavrix.App

ScreenshotSceneList {
    ScreenshotScene {
        name: "exams-create-dialog"
        page: Component { ExamsScreen { Component.onCompleted: openCreateDialog() } }
    }
}
