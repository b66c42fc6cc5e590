import QtQuick
import Kavrix.App

ScreenshotSceneList {
    ScreenshotScene {
        name: "home-empty"
        emptyStore: true
        page: Component { HomeScreen { engineStatus: EngineStatus {} } }
    }
}
