#pragma once

#include "platform/native_dialogs.h"

namespace kavrix {

// The macOS dialogs: one `osascript -e <text>` per dialog, the POSIX path read from its output.
class AppleScriptDialogs : public INativeDialogs {
public:
    // The program is replaceable so that tests can stand in for osascript.
    explicit AppleScriptDialogs(QString program = QStringLiteral("osascript"));

    QCoro::Task<std::optional<QString>> chooseImageFile() override;
    QCoro::Task<std::optional<QString>> chooseFolder(QString startFolder) override;
    QCoro::Task<std::optional<QString>> chooseSavePath(QString suggestedFileName) override;

    static QString imageFileScript();
    static QString folderScript(const QString& startFolder);
    static QString savePathScript(const QString& suggestedFileName);

private:
    QString _program;
};

}  // namespace kavrix
