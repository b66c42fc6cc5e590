#pragma once

#include <QPointer>
#include <QQmlApplicationEngine>

#include "platform/native_dialogs.h"

namespace kavrix {

// The fallback of the platform dialog layer: Qt Quick's file and folder dialogs, shown in the
// main window. Each answer is the chosen path, or absent when the operator cancels.
class QtQuickDialogs final : public INativeDialogs {
 public:
  explicit QtQuickDialogs(QQmlApplicationEngine& engine) : _engine(&engine) {}

  QCoro::Task<std::optional<QString>> chooseImageFile() override;
  QCoro::Task<std::optional<QString>> chooseFolder() override;
  QCoro::Task<std::optional<QString>> chooseSavePath(QString suggestedFileName) override;

  // Throws std::runtime_error when Qt Quick Dialogs cannot be loaded.
  static void requireDialogModule(QQmlEngine& engine);

 private:
  QCoro::Task<std::optional<QString>> _ask(QString kind, QUrl suggestedFile);

  QPointer<QQmlApplicationEngine> _engine;
};

}  // namespace kavrix
