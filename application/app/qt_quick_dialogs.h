#pragma once

#include <QPointer>
#include <QQmlApplicationEngine>

#include "platform/native_dialogs.h"

namespace kavrix {

// The fallback of the platform dialog layer: the application's own file and folder dialog
// (FallbackFileDialog.qml), shown in the main window. Each answer is the chosen path, or absent
// when the operator cancels.
class QtQuickDialogs final : public INativeDialogs {
public:
    explicit QtQuickDialogs(QQmlApplicationEngine& engine) : _engine(&engine) {}

    QCoro::Task<std::optional<QString>> chooseImageFile() override;
    QCoro::Task<std::optional<QString>> chooseFolder(QString startFolder) override;
    QCoro::Task<std::optional<QString>> chooseSavePath(QString suggestedFileName) override;

    // Throws std::runtime_error when the dialog cannot be loaded.
    static void requireDialogModule(QQmlEngine& engine);

private:
    QCoro::Task<std::optional<QString>> _ask(QString kind, QString suggestedPath);

    QPointer<QQmlApplicationEngine> _engine;
};

}  // namespace kavrix
