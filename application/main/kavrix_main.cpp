#include "kavrix_main.h"

#include <QGuiApplication>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSurfaceFormat>
#include <QString>

#include <cstdio>
#include <cstring>
#include <optional>

#include "app_root.h"
#include "kavrix_version.h"
#include "platform_plugins.h"
#include "screenshot_runner.h"

namespace kavrix {

namespace {

constexpr auto kScreenshotsOption = "--screenshots";
constexpr int kShapeSamples = 4;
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
  if (!root.showMainWindow()) return 1;
  return QGuiApplication::exec();
}

}  // namespace kavrix
