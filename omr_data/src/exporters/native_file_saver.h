#pragma once

#include "platform/native_dialogs.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <optional>

namespace kavrix {

// Asks the operator where to save an export with the native save dialog and writes it there.
class NativeFileSaver {
public:
    explicit NativeFileSaver(INativeDialogs& dialogs = systemNativeDialogs());

    // The path written, or absent when the operator cancelled (nothing is written then). The data is
    // on disk before the path comes back. Throws NativeDialogError when the dialog cannot be shown and
    // FileSaveError when the file cannot be written.
    QCoro::Task<std::optional<QString>> saveFile(QByteArray bytes, QString extension, QString suggestedName);

private:
    INativeDialogs& _dialogs;
};

}  // namespace kavrix
