#pragma once

#include "platform/native_dialogs.h"

namespace kavrix {

// The Linux dialogs through zenity's file selection, titled like their macOS counterparts.
class ZenityDialogs : public INativeDialogs {
public:
    // The program is replaceable so that tests can stand in for zenity.
    explicit ZenityDialogs(QString program = QStringLiteral("zenity"));

    QCoro::Task<std::optional<QString>> chooseImageFile() override;
    QCoro::Task<std::optional<QString>> chooseFolder(QString startFolder) override;
    QCoro::Task<std::optional<QString>> chooseSavePath(QString suggestedFileName) override;

private:
    QString _program;
};

}  // namespace kavrix
