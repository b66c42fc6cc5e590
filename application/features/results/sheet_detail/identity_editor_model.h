#pragma once

#include "bootstrap/kavrix_store.h"
#include "entities/omr_sheet_result.h"

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include <optional>

namespace kavrix {

// The identity editor's answer; the caller passes it on to the store's updateSheetMetadata. A
// T.C. number field left empty gives none, so the stored number stays.
using EditedSheetIdentity = SheetIdentity;

// The answer as QML carries it from the dialog to the detail screen: a value it only passes on,
// so no field can be misread on the way.
struct EditedIdentity {
    Q_GADGET
    QML_VALUE_TYPE(editedIdentity)

public:
    EditedSheetIdentity identity;
};

// The four field texts of the dialog.
struct IdentityEditorTexts {
    QString studentNumber;
    QString studentName;
    QString booklet;
    QString tcKimlikNo;
};

// The warning under each field whose reading is in doubt, e.g. "⚠ Şüpheli hane: 10 · Formdan kontrol
// edip kaydedin"; empty for a field without doubt. Saving settles every doubt (the store's
// updateSheetMetadata), so the operator is told what saving confirms.
IdentityEditorTexts identityEditorDoubts(const OmrSheetResult& result);

// The texts the fields open with; a booklet of exactly "-" (none read) opens empty.
IdentityEditorTexts identityEditorPrefill(const OmrSheetResult& result);
// "Kaydet": trimmed texts, the booklet upper-cased ("-" when empty), no T.C. number when empty.
// Nothing is validated: the operator may have a reason for any text.
EditedSheetIdentity editedSheetIdentity(const IdentityEditorTexts& typed);

// The dialog's view-model: prefilled once, when the dialog opens, from the result as it is then.
class IdentityEditorModel : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString studentNumber READ studentNumber NOTIFY prefilled)
    Q_PROPERTY(QString studentName READ studentName NOTIFY prefilled)
    Q_PROPERTY(QString booklet READ booklet NOTIFY prefilled)
    Q_PROPERTY(QString tcKimlikNo READ tcKimlikNo NOTIFY prefilled)
    Q_PROPERTY(QString studentNumberDoubt READ studentNumberDoubt NOTIFY prefilled)
    Q_PROPERTY(QString studentNameDoubt READ studentNameDoubt NOTIFY prefilled)
    Q_PROPERTY(QString bookletDoubt READ bookletDoubt NOTIFY prefilled)
    Q_PROPERTY(QString tcKimlikNoDoubt READ tcKimlikNoDoubt NOTIFY prefilled)

public:
    using QObject::QObject;

    // `store` and `resultId` name the result; nothing is prefilled when it is gone.
    Q_INVOKABLE void prefill(kavrix::KavrixStore* store, const QString& resultId);
    void prefill(const OmrSheetResult& result);

    QString studentNumber() const { return _texts.studentNumber; }
    QString studentName() const { return _texts.studentName; }
    QString booklet() const { return _texts.booklet; }
    QString tcKimlikNo() const { return _texts.tcKimlikNo; }
    QString studentNumberDoubt() const { return _doubts.studentNumber; }
    QString studentNameDoubt() const { return _doubts.studentName; }
    QString bookletDoubt() const { return _doubts.booklet; }
    QString tcKimlikNoDoubt() const { return _doubts.tcKimlikNo; }

    // The answer of "Kaydet" for the typed texts.
    Q_INVOKABLE kavrix::EditedIdentity save(const QString& studentNumber, const QString& studentName,
                                            const QString& booklet, const QString& tcKimlikNo) const;

signals:
    void prefilled();

private:
    IdentityEditorTexts _texts;
    IdentityEditorTexts _doubts;
};

}  // namespace kavrix
