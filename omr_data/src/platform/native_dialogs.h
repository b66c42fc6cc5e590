#pragma once

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace kavrix {

// The operator's native open, folder and save dialogs. Each answer is the chosen path, or absent
// when the operator cancelled; cancelling is not a failure. A dialog program that cannot be
// started throws NativeDialogError (native_dialog_error.h).
class INativeDialogs {
public:
    virtual ~INativeDialogs() = default;

    virtual QCoro::Task<std::optional<QString>> chooseImageFile() = 0;
    // startFolder: where the dialog opens (the folder chosen last time); empty, or a folder that
    // is gone, leaves it to the dialog.
    virtual QCoro::Task<std::optional<QString>> chooseFolder(QString startFolder) = 0;
    // suggestedFileName is the proposed name with its extension, e.g. "kavrix_fizik-ktt04.csv".
    // An existing file at the chosen path may be replaced: the dialog asks the operator first.
    virtual QCoro::Task<std::optional<QString>> chooseSavePath(QString suggestedFileName) = 0;
};

// The dialogs of this platform: AppleScript through osascript on macOS; zenity on Linux when it is
// installed, else the fallback set below (Qt's own dialogs live in the application layer); with
// neither, every dialog answers absent.
INativeDialogs& systemNativeDialogs();

// The application layer installs its Qt dialogs here; nullptr removes them.
void setNativeDialogsFallback(std::shared_ptr<INativeDialogs> fallback);

}  // namespace kavrix
