#include "kavrix_main.h"

#include <QGuiApplication>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QString>
#include <QSurfaceFormat>
#include <QWindow>

#include <cstdio>
#include <cstring>
#include <optional>

#include "app_root.h"
#include "data_folder.h"
#include "kavrix_version.h"
#include "kept_session_start.h"
#include "keychain_token_vault.h"
#include "platform_plugins.h"
#include "screenshot_runner.h"
#include "single_instance.h"

namespace kavrix {

namespace {

constexpr auto kScreenshotsOption = "--screenshots";
constexpr int kShapeSamples = 4;
constexpr auto kAlreadyRunning = "Kavrix zaten açık";
constexpr auto kNoDisplayHint =
    "Kavrix bir ekran bulamadı (DISPLAY veya WAYLAND_DISPLAY tanımlı değil).\n"
    "Masaüstü oturumunda çalıştırın; ekransız kullanım için: Kavrix --help\n";

struct AppOptions {
    std::optional<QString> screenshotsDir;
    bool unknownArgument = false;
};

AppOptions parseOptions(int argc, char* argv[]) {
    AppOptions options;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], kScreenshotsOption) == 0 && i + 1 < argc) {
            options.screenshotsDir = QString::fromLocal8Bit(argv[++i]);
        } else {
            options.unknownArgument = true;
        }
    }
    return options;
}

bool hasDisplay() {
#if defined(Q_OS_MACOS) || defined(Q_OS_WIN)
    return true;
#else
    return qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY") ||
           qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
#endif
}

// Pictures are made without a display and often without a GPU: the offscreen platform and the
// software scene graph give the same pixels everywhere. Qt's own choice of scene graph
// (QSG_RHI_BACKEND, QT_QUICK_BACKEND) is kept, so the pictures can also be made with OpenGL,
// which draws shapes and curves differently.
void prepareHeadlessRendering() {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsSet("QSG_RHI_BACKEND") && !qEnvironmentVariableIsSet("QT_QUICK_BACKEND")) {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    }
}

// The window a second start asked for comes to the front and says why.
void comeForward(Navigator& navigator) {
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (!window->isVisible()) continue;
        window->showNormal();
        window->raise();
        window->requestActivate();
    }
    navigator.showMessage(QString::fromUtf8(kAlreadyRunning));
}

// The kept session runs in the window only; the screenshot run shows demonstration data.
int runWindow(AppRoot& root) {
    const QString folder = data_folder::location();
    const std::unique_ptr<SingleInstance> instance = SingleInstance::claim(folder);
    if (!instance) {
        std::fprintf(stderr, "%s\n", kAlreadyRunning);
        return 0;
    }
    QObject::connect(instance.get(), &SingleInstance::activationRequested, &root.navigator(),
                     [&root] { comeForward(root.navigator()); });

    const auto session =
        startWindowSession(root, folder, std::make_shared<KeychainTokenVault>(QStringLiteral("Kavrix ") + folder));
    if (!session) return 1;
    return QGuiApplication::exec();
}

}  // namespace

int runApp(int argc, char* argv[]) {
    const AppOptions options = parseOptions(argc, argv);
    if (options.unknownArgument) {
        std::fprintf(stderr, "Bilinmeyen argüman. Kullanım için: Kavrix --help\n");
        return 2;
    }
    if (options.screenshotsDir) {
        prepareHeadlessRendering();
    } else if (!hasDisplay()) {
        std::fprintf(stderr, "%s", kNoDisplayHint);
        return 1;
    }

    QQuickStyle::setStyle(QStringLiteral("Basic"));
    // Icons, rings and sparklines are Qt Quick shapes: with a GPU scene graph only multisampling
    // smooths their edges (the software scene graph smooths them itself).
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setSamples(kShapeSamples);
    QSurfaceFormat::setDefaultFormat(format);
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Kavrix"));
    QGuiApplication::setApplicationVersion(QString::fromLatin1(kVersionNumber));
    QGuiApplication::setQuitOnLastWindowClosed(true);

    AppRoot root;
    registerPlatformPlugins(defaultPlatformPlugins(root.engine()), stderr);

    if (options.screenshotsDir) return ScreenshotRunner(root).run(*options.screenshotsDir);
    return runWindow(root);
}

}  // namespace kavrix
