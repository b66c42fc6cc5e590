/*
 * Adapts the native file dialog to the saver interface the export sheet works with.
 */
#include "export_file_saver.h"

#include "exporters/native_file_saver.h"

namespace kavrix {

namespace {

class NativeExportFileSaver final : public IExportFileSaver {
public:
    QCoro::Task<std::optional<QString>> saveFile(QByteArray bytes, QString extension, QString suggestedName) override {
        // Awaiting below, instead of returning the inner task, keeps this local alive until the
        // dialog has answered.
        NativeFileSaver saver;
        QCoro::Task<std::optional<QString>> saving = saver.saveFile(bytes, extension, suggestedName);
        co_return co_await saving;
    }
};

}  // namespace

std::shared_ptr<IExportFileSaver> nativeExportFileSaver() { return std::make_shared<NativeExportFileSaver>(); }

}  // namespace kavrix
