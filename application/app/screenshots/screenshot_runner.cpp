#include "screenshot_runner.h"

#include <QDir>
#include <QEventLoop>
#include <QImage>
#include <QQmlComponent>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <cstdio>
#include <memory>

#include "app_root.h"
#include "demo_results.h"
#include "kavrix_theme.h"
#include "module_qml_files.h"
#include "screenshot_scene.h"

namespace kavrix {

namespace {

constexpr auto kStageUrl = "qrc:/Kavrix/App/app/screenshots/ScreenshotStage.qml";
constexpr auto kSceneFileSuffix = "Scenes";
// Long enough for popup transitions, asynchronous image decoding and the first layout passes.
constexpr int kSettleMs = 350;
constexpr int kTeardownMs = 20;

void settle(int milliseconds) {
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

void reportProblem(const QString& text) { std::fprintf(stderr, "%s\n", qUtf8Printable(text)); }

KavrixTheme* themeOf(QQmlEngine& engine) {
  const int typeId = qmlTypeId("Kavrix.DesignSystem", 1, 0, "Theme");
  return engine.singletonInstance<KavrixTheme*>(typeId);
}

}  // namespace

int ScreenshotRunner::run(const QString& directory) {
  if (!QDir().mkpath(directory)) {
    reportProblem(QStringLiteral("Klasör oluşturulamadı: %1").arg(directory));
    return 1;
  }
  QQmlEngine& engine = _root.engine();
  QQmlComponent stageComponent(&engine, QUrl(QString::fromLatin1(kStageUrl)));
  std::unique_ptr<QObject> stageObject(stageComponent.create());
  auto* window = qobject_cast<QQuickWindow*>(stageObject.get());
  KavrixTheme* theme = themeOf(engine);
  if (!window || !theme) {
    reportProblem(stageComponent.errorString());
    return 1;
  }
  auto* stage = stageObject->property("stage").value<QQuickItem*>();
  window->show();
  // The first frames of a new window settle its size; scenes start after them.
  settle(kSettleMs);

  KavrixStore demoStore;
  demoStore.addResults(demoResults());
  KavrixStore emptyStore;

  std::vector<std::unique_ptr<QObject>> sceneFiles;
  int failures = 0;
  for (const QUrl& url : moduleQmlFilesEndingWith(QString::fromLatin1(kSceneFileSuffix))) {
    QQmlComponent fileComponent(&engine, url);
    std::unique_ptr<QObject> file(fileComponent.create());
    auto* list = qobject_cast<ScreenshotSceneList*>(file.get());
    if (!list) {
      reportProblem(fileComponent.errorString());
      ++failures;
      continue;
    }
    for (ScreenshotScene* scene : list->sceneList()) {
      for (const bool dark : {false, true}) {
        for (const WindowSize& size : {kWide, kNarrow}) {
          window->resize(size.width, size.height);
          stage->setSize(QSizeF(size.width, size.height));
          theme->setMode(dark ? KavrixTheme::Dark : KavrixTheme::Light);
          theme->finishTransition();
          KavrixStore& sceneStore = scene->emptyStore ? emptyStore : demoStore;
          // The settings show the theme of the picture.
          sceneStore.setThemeMode(dark ? KavrixStore::ThemeMode::dark : KavrixStore::ThemeMode::light);
          _root.navigator().setStore(&sceneStore);
          std::unique_ptr<QObject> page(_root.navigator().createFromComponent(scene->page, {}, stage));
          auto* item = qobject_cast<QQuickItem*>(page.get());
          if (!item) {
            reportProblem(QStringLiteral("Sahne gösterilemedi: %1").arg(scene->name));
            ++failures;
            continue;
          }
          QQmlProperty(item, QStringLiteral("anchors.fill")).write(QVariant::fromValue(stage));
          settle(kSettleMs);
          const QString fileName = QStringLiteral("%1/%2-%3-%4.png")
                                       .arg(directory, scene->name, dark ? "dark" : "light", size.name);
          if (window->grabWindow().save(fileName)) {
            _written.append(fileName);
          } else {
            reportProblem(QStringLiteral("Resim yazılamadı: %1").arg(fileName));
            ++failures;
          }
          // Deleted from the event loop, like a closed page, so that pending work sees it go.
          page.release()->deleteLater();
          settle(kTeardownMs);
        }
      }
    }
    sceneFiles.push_back(std::move(file));
  }
  _root.navigator().setStore(&_root.store());
  theme->setMode(KavrixTheme::Light);
  theme->finishTransition();
  return failures == 0 ? 0 : 1;
}

}  // namespace kavrix
