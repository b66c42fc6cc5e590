/*
 * Lets the user pick an image, a folder or a save path in the application's own QML dialog,
 * awaited as a coroutine. The three public choosers differ only in the kind and starting path they
 * hand to _ask, which builds the dialog, puts it in the main window and waits for its answer.
 * Having no engine, window or dialog gives the same absent result as an empty answer.
 */
#include "qt_quick_dialogs.h"

#include <QCoroSignal>
#include <QDir>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>

#include <memory>
#include <stdexcept>

#include "dialog_answer.h"

namespace kavrix {

namespace {

constexpr auto kDialogUrl = "qrc:/Kavrix/App/app/FallbackFileDialog.qml";

QQuickWindow* mainWindow(QQmlApplicationEngine& engine) {
    for (QObject* root : engine.rootObjects()) {
        if (auto* window = qobject_cast<QQuickWindow*>(root)) return window;
    }
    return nullptr;
}

}  // namespace

QCoro::Task<std::optional<QString>> QtQuickDialogs::chooseImageFile() {
    return _ask(QStringLiteral("image"), QString());
}

QCoro::Task<std::optional<QString>> QtQuickDialogs::chooseFolder(QString startFolder) {
    return _ask(QStringLiteral("folder"), startFolder);
}

QCoro::Task<std::optional<QString>> QtQuickDialogs::chooseSavePath(QString suggestedFileName) {
    // A bare name lands in the home folder, while an absolute path passes through unchanged.
    return _ask(QStringLiteral("save"), QDir::home().filePath(suggestedFileName));
}

void QtQuickDialogs::requireDialogModule(QQmlEngine& engine) {
    // Compiling the component is enough to reveal a load error, so no dialog is created here.
    QQmlComponent component(&engine, QUrl(QString::fromLatin1(kDialogUrl)));
    if (component.isError()) throw std::runtime_error(component.errorString().toStdString());
}

QCoro::Task<std::optional<QString>> QtQuickDialogs::_ask(QString kind, QString suggestedPath) {
    QQuickWindow* window = _engine ? mainWindow(*_engine) : nullptr;
    if (!window) co_return std::nullopt;
    // Lives in the coroutine frame across the wait, because the dialog receives only a raw pointer
    // to it.
    auto answer = std::make_unique<DialogAnswer>();
    QQmlComponent component(_engine, QUrl(QString::fromLatin1(kDialogUrl)));
    QPointer<QObject> dialog =
        component.createWithInitialProperties({{QStringLiteral("kind"), kind},
                                               {QStringLiteral("suggestedPath"), suggestedPath},
                                               {QStringLiteral("answer"), QVariant::fromValue(answer.get())}});
    auto* item = qobject_cast<QQuickItem*>(dialog.data());
    if (!item) co_return std::nullopt;
    // The object parent ties the dialog's lifetime to the window, and the item parent makes it
    // visible there; both are set before it starts.
    item->setParent(window);
    item->setParentItem(window->contentItem());
    QMetaObject::invokeMethod(item, "start");
    const QString path = co_await qCoro(answer.get(), &DialogAnswer::answered);
    // The window may have destroyed the dialog during the wait, which clears this pointer.
    if (dialog) dialog->deleteLater();
    if (path.isEmpty()) co_return std::nullopt;
    co_return path;
}

}  // namespace kavrix
