import QtQuick
import Kavrix.App

// Pictures of the export sheet, with the demonstration results and with an empty store.
ScreenshotSceneList {
    ScreenshotScene {
        name: "export-actions"
        page: Component {
            Item {
                id: scene
                property KavrixStore store
                ExportActionsSheet {
                    store: scene.store
                    Component.onCompleted: open()
                }
            }
        }
    }
    ScreenshotScene {
        name: "export-actions-empty"
        emptyStore: true
        page: Component {
            Item {
                id: scene
                property KavrixStore store
                ExportActionsSheet {
                    store: scene.store
                    Component.onCompleted: open()
                }
            }
        }
    }
}
