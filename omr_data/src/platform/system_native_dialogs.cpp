/*
 * Routes each dialog request to whichever implementation the platform offers at that moment. The
 * process-wide object given to callers holds no dialog state of its own: it asks for the current
 * implementation, keeps it for the length of the dialog and passes on its answer.
 */
#include "platform/native_dialogs.h"

#include "platform/apple_script_dialogs.h"
#include "platform/zenity_dialogs.h"

#include <QStandardPaths>

namespace kavrix {
namespace {

// Used when no dialog program and no fallback exist: the operator cannot choose, so nothing is chosen.
class AbsentDialogs : public INativeDialogs {
public:
    QCoro::Task<std::optional<QString>> chooseImageFile() override { co_return std::nullopt; }
    QCoro::Task<std::optional<QString>> chooseFolder(QString) override { co_return std::nullopt; }
    QCoro::Task<std::optional<QString>> chooseSavePath(QString) override { co_return std::nullopt; }
};

// The slot is built on first use, so it is ready even for a caller that runs during static
// initialisation. It is returned by reference because the setter assigns through it.
std::shared_ptr<INativeDialogs>& fallbackDialogs() {
    static std::shared_ptr<INativeDialogs> fallback;
    return fallback;
}

// Chosen again for every dialog, so installing zenity or the fallback takes effect at once.
std::shared_ptr<INativeDialogs> currentDialogs() {
#ifdef Q_OS_MACOS
    return std::make_shared<AppleScriptDialogs>();
#else
    if (!QStandardPaths::findExecutable(QStringLiteral("zenity")).isEmpty()) {
        return std::make_shared<ZenityDialogs>();
    }
    if (fallbackDialogs()) {
        return fallbackDialogs();
    }
    return std::make_shared<AbsentDialogs>();
#endif
}

class SystemNativeDialogs : public INativeDialogs {
public:
    QCoro::Task<std::optional<QString>> chooseImageFile() override {
        // This shared pointer lives in the coroutine frame, so the implementation survives until
        // the answer arrives, even if the fallback is replaced while its dialog is open.
        const auto dialogs = currentDialogs();
        auto choosing = dialogs->chooseImageFile();
        co_return co_await choosing;
    }
    QCoro::Task<std::optional<QString>> chooseFolder(QString startFolder) override {
        const auto dialogs = currentDialogs();
        auto choosing = dialogs->chooseFolder(startFolder);
        co_return co_await choosing;
    }
    QCoro::Task<std::optional<QString>> chooseSavePath(QString suggestedFileName) override {
        const auto dialogs = currentDialogs();
        auto choosing = dialogs->chooseSavePath(suggestedFileName);
        co_return co_await choosing;
    }
};

}  // namespace

INativeDialogs& systemNativeDialogs() {
    static SystemNativeDialogs dialogs;
    return dialogs;
}

void setNativeDialogsFallback(std::shared_ptr<INativeDialogs> fallback) { fallbackDialogs() = std::move(fallback); }

}  // namespace kavrix
