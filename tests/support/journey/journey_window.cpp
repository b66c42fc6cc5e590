/*
 * Starts the application in a real window and lets a test drive it with synthetic mouse, wheel and
 * key events. A path is resolved to an item by walking the visible item tree; the item's centre is
 * then mapped to scene coordinates, and the event goes to the window there, so Qt's own delivery
 * decides who receives it. Waiting polls a condition while the event loop runs, and waits for an
 * item or a text add a test failure on timeout. Warnings are gathered separately by a process-wide
 * message handler, whose list, mutex and previous handler are shared statics.
 */
#include "journey_window.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QQmlApplicationEngine>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "app_root.h"
#include "kept_session_start.h"
#include "platform_plugins.h"
#include "sources/vision_engine_resolver.h"

namespace kavrix::testing {

namespace {

// Pause in milliseconds after a synthetic input, so that the event loop can run handlers and
// bindings before the test looks at the result.
constexpr int kPollMs = 20;

// Guards recorded(), since Qt may call the message handler from whichever thread logs.
QMutex& recordedMutex() {
    static QMutex mutex;
    return mutex;
}

QStringList& recorded() {
    static QStringList messages;
    return messages;
}

QtMessageHandler& previousHandler() {
    static QtMessageHandler handler = nullptr;
    return handler;
}

// Keeps everything above debug and info level. The lock covers only the append, so the previous
// handler runs without it.
void recordMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtDebugMsg && type != QtInfoMsg) {
        QMutexLocker lock(&recordedMutex());
        recorded().append(message);
    }
    if (previousHandler()) previousHandler()(type, context, message);
}

// Opacity multiplies down the item tree: an item at 0.7 in a parent at 0.7 is drawn at 0.49, which
// seen() counts as faded out.
double effectiveOpacity(const QQuickItem* item) {
    double opacity = 1;
    for (; item; item = item->parentItem()) opacity *= item->opacity();
    return opacity;
}

// What a person can see of the item: shown, not faded out, of some size and inside the window.
bool seen(const QQuickItem* item) {
    if (!item->isVisible() || effectiveOpacity(item) < 0.5 || item->width() <= 0 || item->height() <= 0) return false;
    const QQuickWindow* window = item->window();
    if (!window) return false;
    // Only the centre decides, so an item partly outside the window still counts. The right and
    // bottom edges are exclusive: in a window 400 wide, a centre at x = 400 is outside.
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    return centre.x() >= 0 && centre.y() >= 0 && centre.x() < window->width() && centre.y() < window->height();
}

// Visits parents before children. A false from visit skips only that item's children; its siblings
// are still visited, so a search must remember that it is done.
void collect(QQuickItem* item, const std::function<bool(QQuickItem*)>& visit) {
    if (!item->isVisible()) return;
    if (!visit(item)) return;
    for (QQuickItem* child : item->childItems()) collect(child, visit);
}

// A popup (dialog, bottom sheet) shows its item in the window's overlay and carries the name
// itself.
QString nameOf(const QQuickItem* item) {
    if (item->objectName().isEmpty() && item->inherits("QQuickPopupItem") && item->parent() &&
        item->parent()->inherits("QQuickPopup")) {
        return item->parent()->objectName();
    }
    return item->objectName();
}

// The starting item never matches itself, so a path part has to be found strictly below the one
// before it. An item with the right name that is not seen does not end the search: its children
// and later siblings are still tried.
QQuickItem* findNamed(QQuickItem* within, const QString& name) {
    QQuickItem* found = nullptr;
    collect(within, [&](QQuickItem* item) {
        if (found) return false;
        if (item != within && nameOf(item) == name && seen(item)) {
            found = item;
            return false;
        }
        return true;
    });
    return found;
}

// The item a press at this scene point goes to: the topmost visible item under it that takes
// mouse buttons (children above their parent, later siblings and higher z above earlier ones).
QQuickItem* itemTakingPress(QQuickItem* item, QPointF scenePoint) {
    if (!item->isVisible() || item->opacity() <= 0) return nullptr;
    QList<QQuickItem*> children = item->childItems();
    // The sort must be stable so that siblings of equal z keep their order. Children A, B, C with
    // z 0, 1, 0 become A, C, B, and the reverse walk tries B, C, A, topmost first.
    std::stable_sort(children.begin(), children.end(),
                     [](const QQuickItem* a, const QQuickItem* b) { return a->z() < b->z(); });
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        // Children are tried before the item's own bounds are checked, because a child may lie
        // outside its parent.
        if (QQuickItem* found = itemTakingPress(*it, scenePoint)) return found;
    }
    const bool inside = item->contains(item->mapFromScene(scenePoint));
    return inside && (item->acceptedMouseButtons() & Qt::LeftButton) ? item : nullptr;
}

// True when one item is the other or an ancestor of it. Both directions are needed: a press on a
// control may be taken by an area inside it, and a press on a label by the control around it.
bool related(const QQuickItem* a, const QQuickItem* b) {
    for (const QQuickItem* up = a; up; up = up->parentItem()) {
        if (up == b) return true;
    }
    for (const QQuickItem* up = b; up; up = up->parentItem()) {
        if (up == a) return true;
    }
    return false;
}

// A click at the item's centre reaches it: nothing else (a popup closing, its dimmer) lies over
// it and no page is sliding in.
bool reachable(QQuickItem* item) {
    // A stack in a transition takes no input, and its animators move the page without updating
    // the page's position until they end.
    for (const QQuickItem* up = item; up; up = up->parentItem()) {
        if (up->inherits("QQuickStackView") && up->property("busy").toBool()) return false;
    }
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    const QQuickItem* taker = itemTakingPress(item->window()->contentItem(), centre);
    return taker && related(taker, item);
}

bool isTextItem(const QQuickItem* item) {
    return item->inherits("QQuickText") || item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit");
}

}  // namespace

// The list is shared, so a new recorder starts by emptying it. Only one may be alive at a time: a
// second would save recordMessage as the previous handler, which would then call itself.
WarningRecorder::WarningRecorder() {
    {
        QMutexLocker lock(&recordedMutex());
        recorded().clear();
    }
    previousHandler() = qInstallMessageHandler(recordMessage);
}

WarningRecorder::~WarningRecorder() { qInstallMessageHandler(previousHandler()); }

QStringList WarningRecorder::messages() const {
    QMutexLocker lock(&recordedMutex());
    return recorded();
}

JourneyWindow::JourneyWindow(QSize windowSize) : JourneyWindow(windowSize, QString()) {}

// The environment and the engine folder are set before AppRoot is created, so they already hold
// when it starts. On an early return _window stays null, and find() then reports nothing.
JourneyWindow::JourneyWindow(QSize windowSize, const QString& keptDataDir) : _keptDataDir(keptDataDir) {
    // Results persist below the data folder; a fresh one per journey keeps them apart.
    qputenv("KAVRIX_DATA_DIR", dataDir().toLocal8Bit());
    // The dialogs a person meets must be Qt's own, shown in this window: without this a desktop
    // with zenity installed would open zenity's instead.
    qputenv("PATH", _emptyPath.path().toLocal8Bit());
    // This override is process-wide, so the destructor takes it back.
    VisionEngineResolver::overrideExecutableDir(QStringLiteral(KAVRIX_JOURNEY_BIN_DIR));

    _root = std::make_unique<AppRoot>();
    registerPlatformPlugins(defaultPlatformPlugins(_root->engine()), stderr);
    const bool shown = _keptDataDir.isEmpty() ? _root->showMainWindow()
                                              : startWindowSession(*_root, _keptDataDir, nullptr).has_value();
    if (!shown) {
        ADD_FAILURE() << "the main window did not load";
        return;
    }
    _window = qobject_cast<QQuickWindow*>(_root->engine().rootObjects().constFirst());
    if (!_window) {
        ADD_FAILURE() << "the main window is not a Qt Quick window";
        return;
    }
    resize(windowSize);
    _window->requestActivate();
    if (!QTest::qWaitForWindowExposed(_window)) ADD_FAILURE() << "the main window was never shown";
}

// The window is closed while the engine that loaded it still exists, then the root goes. Resetting
// it here also ends the application before the temporary folders are removed with the other
// members.
JourneyWindow::~JourneyWindow() {
    VisionEngineResolver::overrideExecutableDir(std::nullopt);
    if (_window) _window->close();
    _root.reset();
    QCoreApplication::processEvents();
}

KavrixStore& JourneyWindow::store() { return _root->store(); }

void JourneyWindow::resize(QSize size) {
    _window->resize(size);
    waitUntil([&] { return _window->size() == size; });
    // Let bindings and layouts follow the new width.
    QTest::qWait(kPollMs * 3);
}

// Each part takes the first match and never goes back: with two items named "outer", "outer/inner"
// fails if the first has no "inner", even when the second has one.
QQuickItem* JourneyWindow::find(const QString& path) const {
    if (!_window) return nullptr;
    QQuickItem* item = _window->contentItem();
    for (const QString& part : path.split(QLatin1Char('/'))) {
        item = findNamed(item, part);
        if (!item) return nullptr;
    }
    return item;
}

bool JourneyWindow::waitUntil(const std::function<bool()>& condition, int timeoutMs) {
    return QTest::qWaitFor(condition, timeoutMs);
}

QQuickItem* JourneyWindow::waitFor(const QString& path, int timeoutMs) {
    // Two successive polls must see the same position, and this start value keeps the first poll
    // from passing for an item inside the window. An item seen at x = 300, 120, 0, 0 is accepted
    // at the fourth poll, if it is reachable.
    QPointF lastPosition(-1, -1);
    QQuickItem* item = nullptr;
    const bool settled = waitUntil(
        [&] {
            // Looked up afresh at each poll, since the item may be destroyed and rebuilt during
            // the wait.
            item = find(path);
            if (!item) return false;
            const QPointF position = item->mapToScene(QPointF(0, 0));
            const bool still = position == lastPosition;
            lastPosition = position;
            return still && reachable(item);
        },
        timeoutMs);
    if (!settled) {
        ADD_FAILURE() << "never shown: " << path.toStdString()
                      << "\nshown texts: " << shownTexts().join(QStringLiteral(" | ")).toStdString();
        return nullptr;
    }
    return item;
}

bool JourneyWindow::waitGone(const QString& path, int timeoutMs) {
    // Gone means no longer seen, so an item that faded below half opacity or slid out of the
    // window counts even if it still exists.
    return waitUntil([&] { return find(path) == nullptr; }, timeoutMs);
}

void JourneyWindow::click(QQuickItem* item) {
    if (!item) return;
    click(item, QPointF(item->width() / 2, item->height() / 2));
}

void JourneyWindow::click(QQuickItem* item, QPointF local) {
    if (!item) return;
    const QPoint scene = item->mapToScene(local).toPoint();
    if (qEnvironmentVariableIsSet("JOURNEY_DEBUG")) {
        QQuickItem* taker = itemTakingPress(_window->contentItem(), scene);
        fprintf(stderr, "click %s at %d,%d taker %s %s\n", qPrintable(item->objectName()), scene.x(), scene.y(),
                taker ? taker->metaObject()->className() : "-", taker ? qPrintable(taker->objectName()) : "");
    }
    QTest::mouseClick(_window, Qt::LeftButton, Qt::NoModifier, scene);
    QTest::qWait(kPollMs);
}

// When the item never shows, waitFor has already recorded the failure and the null it returns
// makes the click do nothing.
void JourneyWindow::click(const QString& path) { click(waitFor(path)); }

void JourneyWindow::drag(QQuickItem* item, QPointF fromLocal, QPointF toLocal) {
    if (!item) return;
    const QPoint from = item->mapToScene(fromLocal).toPoint();
    const QPoint to = item->mapToScene(toLocal).toPoint();
    QTest::mousePress(_window, Qt::LeftButton, Qt::NoModifier, from);
    constexpr int kSteps = 8;
    for (int step = 1; step <= kSteps; ++step) {
        // Moves in steps because Qt Quick starts a drag only once the pointer has passed a
        // threshold while pressed. From x = 100 to 180 the moves land on 110, 120 and so on up to
        // 180, so the release happens where the last move ended.
        QTest::mouseMove(_window, from + (to - from) * step / kSteps, kPollMs);
    }
    QTest::mouseRelease(_window, Qt::LeftButton, Qt::NoModifier, to, kPollMs);
    QTest::qWait(kPollMs);
}

void JourneyWindow::wheel(QQuickItem* item, int notches) {
    if (!item) return;
    constexpr int kNotchEighthsOfDegree = 120;
    const QPointF scene = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    // The angle is in eighths of a degree, 120 for one notch of 15 degrees: -2 notches give -240.
    QWheelEvent event(scene, _window->mapToGlobal(scene), QPoint(), QPoint(0, notches * kNotchEighthsOfDegree),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // Flickable measures the wheel's speed between events: each turn comes later than the last.
    static QElapsedTimer clock;
    // Static, so that timestamps keep rising across windows in the same process.
    if (!clock.isValid()) clock.start();
    event.setTimestamp(static_cast<quint64>(clock.elapsed()) + 1);
    QGuiApplication::sendEvent(_window, &event);
    QTest::qWait(kPollMs);
}

void JourneyWindow::type(const QString& text) {
    // One key press and release per character, carrying the character itself (Turkish letters too).
    for (const QChar character : text) {
        const QString one(character);
        // Qt's codes for Latin letters are those of the capitals, so "a" is sent with the code of
        // Key_A while the text keeps its lower case.
        const auto code = static_cast<Qt::Key>(character.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Press, _window, code, one, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, _window, code, one, Qt::NoModifier);
    }
    QTest::qWait(kPollMs);
}

void JourneyWindow::key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(_window, key, modifiers);
    QTest::qWait(kPollMs);
}

void JourneyWindow::replaceText(const QString& path, const QString& text) {
    click(path);
    key(Qt::Key_A, Qt::ControlModifier);
    // Typing an empty string would send no key and leave the selected text in place, so it is
    // deleted instead.
    if (text.isEmpty()) {
        key(Qt::Key_Delete);
    } else {
        type(text);
    }
}

// Compares whole strings: "Save" is not found in an item showing "Save as".
bool JourneyWindow::shows(const QString& text) const { return shownTexts().contains(text); }

bool JourneyWindow::waitShown(const QString& text, int timeoutMs) {
    const bool shown = QTest::qWaitFor([&] { return shows(text); }, timeoutMs);
    if (!shown) {
        ADD_FAILURE() << "never shown: \"" << text.toStdString()
                      << "\"\nshown texts: " << shownTexts().join(QStringLiteral(" | ")).toStdString();
    }
    return shown;
}

QStringList JourneyWindow::shownTexts(QQuickItem* within) const {
    QStringList texts;
    if (!within && !_window) return texts;
    // Goes on below text items too, and includes the starting item itself, unlike findNamed.
    collect(within ? within : _window->contentItem(), [&](QQuickItem* item) {
        if (isTextItem(item) && seen(item)) {
            const QString text = item->property("text").toString();
            if (!text.isEmpty()) texts.append(text);
        }
        return true;
    });
    return texts;
}

}  // namespace kavrix::testing

namespace kavrix::testing {

QStringList JourneyWindow::cutTexts(const QString& named, QQuickItem* within) const {
    QStringList texts;
    if (!within && !_window) return texts;
    collect(within ? within : _window->contentItem(), [&](QQuickItem* item) {
        // Only Text items are asked, as "truncated" is a property of Text and not of the input
        // items that shownTexts also reads.
        if (item->inherits("QQuickText") && (named.isEmpty() || item->objectName() == named) && seen(item) &&
            item->property("truncated").toBool()) {
            texts.append(item->property("text").toString());
        }
        return true;
    });
    return texts;
}

}  // namespace kavrix::testing
