#include <QGuiApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The main of every test binary that needs a Qt application object: coroutine waits, child
// processes, workers, local sockets, fonts, images and QML all run through its event loop.
int main(int argc, char** argv) {
    // The offscreen platform unless the caller chose one (a journey may run under Xvfb too).
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt warns without a runtime folder (a CI shell as root has none); a private one is enough.
    QTemporaryDir runtimeDir;
    if (!qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) qputenv("XDG_RUNTIME_DIR", runtimeDir.path().toLocal8Bit());
    // The controls style the application sets for itself at start.
    if (!qEnvironmentVariableIsSet("QT_QUICK_CONTROLS_STYLE")) qputenv("QT_QUICK_CONTROLS_STYLE", "Basic");

    ::testing::InitGoogleTest(&argc, argv);
    // Never destroyed: tearing it down after the QML engine's own statics crashes at exit.
    new QGuiApplication(argc, argv);
    return RUN_ALL_TESTS();
}
