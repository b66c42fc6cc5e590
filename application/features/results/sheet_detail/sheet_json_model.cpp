/*
 * Produces the JSON text of the bound sheet on demand and hands it out through the clipboard or a
 * native save dialog. Nothing is cached, so each call reflects the current result. Both ways out
 * do nothing without a result and report through messageRequested.
 */
#include "sheet_json_model.h"

#include "entities/mark_json.h"
#include "exporters/file_save_error.h"
#include "exporters/native_file_saver.h"
#include "platform/native_dialog_error.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>

namespace kavrix {

namespace {
const QString kJsonExtension = QStringLiteral("json");
}

SheetJsonModel::SheetJsonModel(QObject* parent) : SheetResultBinding(parent) {}

QString SheetJsonModel::text() const {
    const SheetResultPtr sheet = result();
    if (!sheet || !store()) return {};
    // The template id and title come from the template active at the time of the call, so
    // switching it changes the text.
    const ExamTemplate active = store()->activeTemplate();
    return QString::fromStdString(toJsonText(sheet->toMarkJson(active.templateId, active.templateTitle)));
}

QString SheetJsonModel::suggestedFileName() const {
    const SheetResultPtr sheet = result();
    return QStringLiteral("omr_") + (sheet ? QString::fromStdString(sheet->studentName) : QString());
}

void SheetJsonModel::copyToClipboard() {
    if (!found()) return;
    QGuiApplication::clipboard()->setText(text());
    emit messageRequested(QStringLiteral("JSON kopyalandı ✓"));
}

void SheetJsonModel::requestSave() {
    QCoro::Task<> saving = save();
    Q_UNUSED(saving);
}

QCoro::Task<> SheetJsonModel::save() {
    QPointer<SheetJsonModel> self(this);
    if (!found()) co_return;
    NativeFileSaver saver(_dialogs ? *_dialogs : systemNativeDialogs());
    std::optional<QString> path;
    QString failure;
    try {
        // The text is made before the wait, so edits during the dialog do not reach the file. The
        // saver lives in the coroutine frame and lasts until the wait ends.
        QCoro::Task<std::optional<QString>> saving =
            saver.saveFile(text().toUtf8(), kJsonExtension, suggestedFileName());
        path = co_await saving;
    } catch (const NativeDialogError& error) {
        // Both carry their own Turkish text; without it the button would seem to do nothing.
        failure = QString::fromUtf8(error.what());
    } catch (const FileSaveError& error) {
        failure = QString::fromUtf8(error.what());
    }
    // Stands after the handlers so that it covers both a normal return and an exception. With
    // neither a failure nor a path, the save ends without a message.
    if (!self) co_return;
    if (!failure.isEmpty())
        emit self->messageRequested(failure);
    else if (path)
        emit self->messageRequested(QStringLiteral("Kaydedildi: %1").arg(*path));
}

}  // namespace kavrix
