import QtQuick
import Kavrix.App

// Pictures of the corner screen: as opened, with a crossed quad, while a corner is dragged (the
// loupe), with the narrow footer open, after applying a crossed quad, with the narrow options
// menu, and with an image that cannot be read.
ScreenshotSceneList {
    ScreenshotScene {
        pushed: true
        name: "corner-adjust"
        page: Component {
            CornerAdjustScreen {
                imagePath: CornerAdjustDemo.imagePath
                paperCorners: CornerAdjustDemo.paperCorners
            }
        }
    }
    ScreenshotScene {
        pushed: true
        name: "corner-adjust-crossed"
        page: Component {
            CornerAdjustScreen {
                imagePath: CornerAdjustDemo.imagePath
                paperCorners: CornerAdjustDemo.crossedCorners
            }
        }
    }
    ScreenshotScene {
        pushed: true
        name: "corner-adjust-loupe"
        page: Component {
            CornerAdjustScreen {
                id: dragged
                property bool started: false
                imagePath: CornerAdjustDemo.imagePath
                paperCorners: CornerAdjustDemo.paperCorners
                Connections {
                    target: dragged.model
                    function onChanged() {
                        if (dragged.started || dragged.model.imageRect.width <= 0) return
                        dragged.started = true
                        const corner = dragged.model.viewPoints[1]
                        dragged.model.pressPointer(corner)
                        dragged.model.movePointer(Qt.point(corner.x - 12, corner.y + 8))
                    }
                }
            }
        }
    }
    ScreenshotScene {
        pushed: true
        name: "corner-adjust-coordinates"
        // The footer folds out on narrow windows only.
        sizes: ["narrow"]
        page: Component {
            CornerAdjustScreen {
                imagePath: CornerAdjustDemo.imagePath
                paperCorners: CornerAdjustDemo.paperCorners
                Component.onCompleted: footer.expanded = true
            }
        }
    }
    ScreenshotScene {
        pushed: true
        name: "corner-adjust-crossed-apply"
        page: Component {
            CornerAdjustScreen {
                id: crossed
                property bool applied: false
                imagePath: CornerAdjustDemo.imagePath
                paperCorners: CornerAdjustDemo.crossedCorners
                Connections {
                    target: crossed.model
                    function onChanged() {
                        if (crossed.applied || !crossed.model.canApply) return
                        crossed.applied = true
                        crossed.model.apply()
                    }
                }
            }
        }
    }
    ScreenshotScene {
        pushed: true
        name: "corner-adjust-options-menu"
        // The options menu replaces the buttons on narrow windows only.
        sizes: ["narrow"]
        page: Component {
            CornerAdjustScreen {
                imagePath: CornerAdjustDemo.imagePath
                paperCorners: CornerAdjustDemo.paperCorners
                Component.onCompleted: if (!wide) appBar.openOptions()
            }
        }
    }
    ScreenshotScene {
        pushed: true
        name: "corner-adjust-unreadable"
        page: Component {
            CornerAdjustScreen {
                imagePath: "/nonexistent/kavrix_missing_sheet.jpg"
            }
        }
    }
}
