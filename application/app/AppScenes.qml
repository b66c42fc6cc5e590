import QtQuick
import Kavrix.App

// Pictures of the shell: each tab, the scan hub sheet, the about dialog and a route's page that
// is not built yet.
ScreenshotSceneList {
    ScreenshotScene {
        name: "shell-home"
        page: Component { AppShell { currentTab: 0 } }
    }
    ScreenshotScene {
        name: "shell-home-empty"
        emptyStore: true
        page: Component { AppShell { currentTab: 0 } }
    }
    ScreenshotScene {
        name: "shell-exams"
        page: Component { AppShell { currentTab: 1 } }
    }
    ScreenshotScene {
        name: "shell-results"
        page: Component { AppShell { currentTab: 2 } }
    }
    ScreenshotScene {
        name: "shell-settings"
        page: Component { AppShell { currentTab: 3 } }
    }
    ScreenshotScene {
        name: "scan-hub-sheet"
        page: Component { AppShell { Component.onCompleted: openScanHub() } }
    }
    ScreenshotScene {
        name: "about-dialog"
        page: Component { AppShell { Component.onCompleted: openAbout() } }
    }
}
