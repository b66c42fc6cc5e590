#pragma once

#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace kavrix {
class AppRoot;
class KavrixStore;
}  // namespace kavrix

namespace kavrix::testing {

// The real application in a real window: the app root with its wired store, the platform
// plug-ins (Qt's own dialogs), the built engine and the bundled samples, driven the way a person
// drives it, with mouse and key events on the window at the position of an item.
//
// Items are found by objectName. A name may be a path "outer/inner": each part is looked for
// inside the item found for the part before it, so a name used on many screens is told apart by
// the screen it is on. Only items a person can see count: visible, of non-zero size and inside
// the window.
class JourneyWindow {
public:
    explicit JourneyWindow(QSize windowSize);
    // Started as the app starts on a data folder that outlives the window: its kept session comes
    // back, changes are written to it (the token only for the window's life).
    JourneyWindow(QSize windowSize, const QString& keptDataDir);
    ~JourneyWindow();

    QQuickWindow* window() const { return _window; }
    KavrixStore& store();
    QString dataDir() const { return _keptDataDir.isEmpty() ? _dataDir.path() : _keptDataDir; }

    void resize(QSize size);

    // The first visible item of that name, or nullptr; `waitFor` waits until it shows and stops
    // moving (page transitions), and fails the test when it never does.
    QQuickItem* find(const QString& path) const;
    QQuickItem* waitFor(const QString& path, int timeoutMs = 10000);
    bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 10000);
    // Waits until no item of that name is visible any more.
    bool waitGone(const QString& path, int timeoutMs = 10000);

    // A left click at the centre of the item (or at a point in its own coordinates).
    void click(QQuickItem* item);
    void click(QQuickItem* item, QPointF local);
    void click(const QString& path);
    void drag(QQuickItem* item, QPointF fromLocal, QPointF toLocal);
    // Turns the mouse wheel over the item's centre; a negative turn shows what lies below.
    void wheel(QQuickItem* item, int notches);
    void type(const QString& text);
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Selects everything in a text field (a click into it, then Ctrl+A) and types over it.
    void replaceText(const QString& path, const QString& text);

    // Whether some visible item shows this text (the whole text of a Text, a label or a button).
    bool shows(const QString& text) const;
    bool waitShown(const QString& text, int timeoutMs = 10000);
    // Every text shown inside the item (or the whole window), for failure messages.
    QStringList shownTexts(QQuickItem* within = nullptr) const;
    // The shown texts that are cut (elided or clipped to fewer lines), of the text items with that
    // objectName (all when empty) inside the item.
    QStringList cutTexts(const QString& named = {}, QQuickItem* within = nullptr) const;

private:
    QTemporaryDir _dataDir;
    QString _keptDataDir;
    QTemporaryDir _emptyPath;
    std::unique_ptr<AppRoot> _root;
    QPointer<QQuickWindow> _window;
};

// Every warning and error Qt reports (QML binding and script errors among them) while one is
// alive; a journey fails when any came.
class WarningRecorder {
public:
    WarningRecorder();
    ~WarningRecorder();
    QStringList messages() const;
};

}  // namespace kavrix::testing
