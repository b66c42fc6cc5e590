#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QStringList>

namespace kavrix {

class AppRoot;
class KavrixStore;
class KavrixTheme;
class ScreenshotScene;

// Renders every scene of every `*Scenes.qml` file of the module in both themes at the wide and
// the narrow window size (or the one size a scene names), to DIR/<scene>-<light|dark>-<size>.png.
class ScreenshotRunner {
public:
    struct WindowSize {
        const char* name;
        int width;
        int height;
    };
    static constexpr WindowSize kWide{"wide", 1280, 800};
    static constexpr WindowSize kNarrow{"narrow", 420, 860};

    explicit ScreenshotRunner(AppRoot& root) : _root(root) {}

    // The files written, in order; a scene that cannot be shown is reported on stderr and skipped.
    // Returns the exit code: 0 when every picture was written.
    int run(const QString& directory);
    const QStringList& written() const { return _written; }

private:
    int showScene(const ScreenshotScene& scene, bool dark, const WindowSize& size, KavrixStore& sceneStore,
                  const QString& directory);

    AppRoot& _root;
    QStringList _written;
    // Set while run() shows scenes.
    QPointer<QQuickWindow> _window;
    QPointer<QQuickItem> _stage;
    QPointer<QObject> _snackbar;
    KavrixTheme* _theme = nullptr;
};

}  // namespace kavrix
