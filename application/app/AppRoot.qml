import QtQuick
import QtQuick.Controls
import Kavrix.DesignSystem
import Kavrix.App

// Everything inside the main window: the theme follows the store, the shell is the first page of
// the root stack and Navigator pages go on top of it. The screenshot run shows it in its own window.
Item {
    id: root

    property alias shell: shell

    ThemeFollower {
        store: Navigator.store
        theme: Theme
    }

    StackView {
        id: stack
        anchors.fill: parent
        initialItem: AppShell {
            id: shell
            store: Navigator.store
        }
    }

    KavrixSnackbar {
        id: snackbar
    }

    Connections {
        target: Navigator
        function onPushRequested(page) { stack.push(page) }
        function onPopRequested() { stack.pop(StackView.Immediate) }
        function onMessageRequested(text) { snackbar.show(text) }
    }
}
