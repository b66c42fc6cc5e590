import QtQuick
import Kavrix.App

// Pictures of the suspect resolver: with measured levels, with a grey patch only, and with four
// choices.
ScreenshotSceneList {
    ScreenshotScene {
        name: "suspect-resolver-levels"
        page: Component {
            Item {
                SuspectResolverSheet {
                    store: SuspectResolverDemo.store
                    resultId: "demo-levels"
                    choiceCount: 5
                    Component.onCompleted: open()
                }
            }
        }
    }
    ScreenshotScene {
        name: "suspect-resolver-gray-patch"
        page: Component {
            Item {
                SuspectResolverSheet {
                    store: SuspectResolverDemo.store
                    resultId: "demo-patch"
                    choiceCount: 5
                    Component.onCompleted: open()
                }
            }
        }
    }
    ScreenshotScene {
        name: "suspect-resolver-four-choices"
        page: Component {
            Item {
                SuspectResolverSheet {
                    store: SuspectResolverDemo.store
                    resultId: "demo-levels"
                    choiceCount: 4
                    Component.onCompleted: open()
                }
            }
        }
    }
}
