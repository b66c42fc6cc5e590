#include "screenshot_runner.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QQmlComponent>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <algorithm>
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
// Long enough for popup transitions and the first layout passes.
constexpr int kSettleMs = 350;
constexpr int kTeardownMs = 20;
// Pictures decoded in the background (thumbnails, sheet images) are waited for up to this long,
// then given one more short settle for the layouts that follow their size.
constexpr int kImageWaitMs = 10000;
constexpr int kImagePollMs = 25;
constexpr int kAfterImagesMs = 100;
// QQuickImageBase::Loading
constexpr int kImageLoading = 2;

void settle(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

void reportProblem(const QString& text) { std::fprintf(stderr, "%s\n", qUtf8Printable(text)); }

bool anyImageLoading(const QQuickItem* item) {
    if (!item->isVisible()) return false;
    if (item->inherits("QQuickImageBase") && item->property("status").toInt() == kImageLoading) return true;
    const QList<QQuickItem*> children = item->childItems();
    return std::any_of(children.cbegin(), children.cend(),
                       [](const QQuickItem* child) { return anyImageLoading(child); });
}

// A picture taken while a thumbnail is still being decoded shows an empty frame, more or less
// often depending on the machine's load: the same scene must give the same picture every run.
// Returns false when some picture was still loading at the end.
bool settleImages(QQuickWindow& window) {
    QElapsedTimer waited;
    waited.start();
    bool loading = anyImageLoading(window.contentItem());
    while (loading && waited.elapsed() < kImageWaitMs) {
        settle(kImagePollMs);
        loading = anyImageLoading(window.contentItem());
    }
    settle(kAfterImagesMs);
    return !loading;
}

KavrixTheme* themeOf(QQmlEngine& engine) {
    const int typeId = qmlTypeId("Kavrix.DesignSystem", 1, 0, "Theme");
    return engine.singletonInstance<KavrixTheme*>(typeId);
}

}  // namespace

// Shows one scene in the stage, writes its picture and takes the scene down again; 1 when the
// picture could not be made.
int ScreenshotRunner::showScene(const ScreenshotScene& scene, bool dark, const WindowSize& size,
                                KavrixStore& sceneStore, const QString& directory) {
    _window->resize(size.width, size.height);
    _stage->setSize(QSizeF(size.width, size.height));
    _theme->setMode(dark ? KavrixTheme::Dark : KavrixTheme::Light);
    _theme->finishTransition();
    // The settings show the theme of the picture.
    sceneStore.setThemeMode(dark ? KavrixStore::ThemeMode::dark : KavrixStore::ThemeMode::light);
    Navigator& navigator = _root.navigator();
    navigator.setStore(&sceneStore);
    std::unique_ptr<QObject> page(navigator.createFromComponent(scene.page, {}, _stage));
    auto* item = qobject_cast<QQuickItem*>(page.get());
    if (!item) {
        reportProblem(QStringLiteral("Sahne gösterilemedi: %1").arg(scene.name));
        return 1;
    }
    if (scene.pushed) {
        // The navigator owns a pushed page and deletes it when it is taken off the stack.
        navigator.push(item);
        page.release();
    } else {
        QQmlProperty(item, QStringLiteral("anchors.fill")).write(QVariant::fromValue(_stage.data()));
    }
    const QPointer<QQuickItem> shown(item);
    settle(kSettleMs);
    if (!settleImages(*_window)) reportProblem(QStringLiteral("Görseller zamanında yüklenmedi: %1").arg(scene.name));
    // A page that does not fill the window shows its content squeezed to its own smallest size.
    const bool fills = shown && shown->size() == QSizeF(size.width, size.height);
    if (!fills) reportProblem(QStringLiteral("Sahne pencereyi doldurmuyor: %1").arg(scene.name));
    const QString fileName =
        QStringLiteral("%1/%2-%3-%4.png").arg(directory, scene.name, dark ? "dark" : "light", size.name);
    const bool written = _window->grabWindow().save(fileName);
    if (written) {
        _written.append(fileName);
    } else {
        reportProblem(QStringLiteral("Resim yazılamadı: %1").arg(fileName));
    }
    while (navigator.depth() > 0) navigator.back();
    // Deleted from the event loop, like a closed page, so that pending work sees it go.
    if (page) page.release()->deleteLater();
    if (_snackbar) _snackbar->setProperty("visible", false);
    settle(kTeardownMs);
    return written && fills ? 0 : 1;
}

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
    _window = window;
    _theme = theme;
    _stage = stageObject->property("stage").value<QQuickItem*>();
    _snackbar = stageObject->property("snackbar").value<QObject*>();
    window->show();
    // The first frames of a new window settle its size; scenes start after them.
    settle(kSettleMs);

    if (demoResults().empty()) {
        reportProblem(QStringLiteral("Örnek kağıtlar bulunamadı: %1").arg(demoSheetFolder()));
        return 1;
    }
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
                    if (!scene->sizes.isEmpty() && !scene->sizes.contains(QLatin1String(size.name))) continue;
                    failures += showScene(*scene, dark, size, scene->emptyStore ? emptyStore : demoStore, directory);
                }
            }
        }
        sceneFiles.push_back(std::move(file));
    }
    _root.navigator().setStore(&_root.store());
    QDir(demoScratchRoot()).removeRecursively();
    theme->setMode(KavrixTheme::Light);
    theme->finishTransition();
    _window = nullptr;
    _stage = nullptr;
    _snackbar = nullptr;
    return failures == 0 ? 0 : 1;
}

}  // namespace kavrix
