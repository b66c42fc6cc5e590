#pragma once

#include "sheet_result_binding.h"

#include "platform/native_dialogs.h"

#include <QtQml/qqmlregistration.h>

namespace kavrix {

// The "JSON Çıktısı" tab: the sheet's mark JSON with the active template's id and title, copied
// to the clipboard or saved through the native save dialog.
class SheetJsonModel : public SheetResultBinding {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString text READ text NOTIFY changed)

public:
    explicit SheetJsonModel(QObject* parent = nullptr);

    // Tests hand in their own dialogs; the default is the platform's.
    void setDialogs(INativeDialogs* dialogs) { _dialogs = dialogs; }

    QString text() const;
    // "omr_{studentName}"; the saver cleans it into a file name.
    QString suggestedFileName() const;

    Q_INVOKABLE void copyToClipboard();
    Q_INVOKABLE void requestSave();
    QCoro::Task<> save();

signals:
    void messageRequested(const QString& text);

private:
    INativeDialogs* _dialogs = nullptr;
};

}  // namespace kavrix
