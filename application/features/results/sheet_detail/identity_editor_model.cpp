/*
 * Converts a sheet's identity between its stored form and the texts of the edit dialog. Opening
 * the dialog fills four texts and four doubt warnings from the result; saving builds a new
 * identity from the typed texts alone, without touching the model or the store.
 */
#include "identity_editor_model.h"

#include "bootstrap/kavrix_store.h"
#include "identity_doubt_text.h"

namespace kavrix {

namespace {

const QString kNoBooklet = QStringLiteral("-");

QString qt(const std::string& text) { return QString::fromStdString(text); }

// A field without a doubt gives an empty string, so no warning is composed for it.
QString editorDoubt(const OmrSheetResult& result, const std::string& kind) {
    const std::optional<IdentityDoubt> doubt = identityDoubtOf(result.detectedFields, kind);
    if (!doubt) return {};
    return QStringLiteral("⚠ %1 · Formdan kontrol edip kaydedin").arg(identityDoubtText(*doubt));
}

}  // namespace

// The "-" booklet opens as an empty field and editedSheetIdentity() turns an empty field back into
// "-", so saving an untouched dialog keeps it. An absent T.C. number opens empty as well.
IdentityEditorTexts identityEditorPrefill(const OmrSheetResult& result) {
    return {
        .studentNumber = qt(result.studentNumber),
        .studentName = qt(result.studentName),
        .booklet = result.booklet == "-" ? QString() : qt(result.booklet),
        .tcKimlikNo = qt(result.tcKimlikNo.value_or(std::string())),
    };
}

IdentityEditorTexts identityEditorDoubts(const OmrSheetResult& result) {
    return {
        .studentNumber = editorDoubt(result, "studentNumber"),
        .studentName = editorDoubt(result, "studentName"),
        .booklet = editorDoubt(result, "booklet"),
        .tcKimlikNo = editorDoubt(result, "tcKimlikNo"),
    };
}

EditedSheetIdentity editedSheetIdentity(const IdentityEditorTexts& typed) {
    // Trimming comes before the empty check below: " b " becomes "B", and a text of spaces alone
    // counts as empty and is saved as "-".
    const QString booklet = typed.booklet.trimmed().toUpper();
    const QString tc = typed.tcKimlikNo.trimmed();
    return {
        .studentNumber = typed.studentNumber.trimmed(),
        .studentName = typed.studentName.trimmed(),
        .booklet = booklet.isEmpty() ? kNoBooklet : booklet,
        .tcKimlikNo = tc.isEmpty() ? std::nullopt : std::optional<QString>(tc),
    };
}

void IdentityEditorModel::prefill(KavrixStore* store, const QString& resultId) {
    const SheetResultPtr result = store ? store->resultById(resultId) : nullptr;
    // When no result is found, the earlier texts stay and prefilled() is not emitted.
    if (result) prefill(*result);
}

void IdentityEditorModel::prefill(const OmrSheetResult& result) {
    // Both sets are replaced before the one signal, so bindings never pair new texts with old
    // doubts.
    _texts = identityEditorPrefill(result);
    _doubts = identityEditorDoubts(result);
    emit prefilled();
}

EditedIdentity IdentityEditorModel::save(const QString& studentNumber, const QString& studentName,
                                         const QString& booklet, const QString& tcKimlikNo) const {
    return {editedSheetIdentity({studentNumber, studentName, booklet, tcKimlikNo})};
}

}  // namespace kavrix
