/*
 * Shows one suspect strip and sends one answer back. A new store or result id picks the strip
 * again, and the copy kept here feeds the title, the reason and the preview, which are computed on
 * each read. The store's own change signal is not connected, so later edits do not alter what is
 * shown. An answer goes to the store by question index and result id, and closeRequested()
 * follows.
 */
#include "suspect_resolver_model.h"

#include "suspect_resolver_presentation.h"

#include <QVariantMap>

#include <algorithm>

namespace kavrix {

SuspectResolverModel::SuspectResolverModel(QObject* parent) : QObject(parent) {}

void SuspectResolverModel::setStore(KavrixStore* store) {
    if (store == _store) return;
    _store = store;
    _pickStrip();
}

void SuspectResolverModel::setResultId(const QString& id) {
    if (id == _resultId) return;
    _resultId = id;
    _pickStrip();
}

void SuspectResolverModel::setChoiceCount(int count) {
    if (count == _choiceCount) return;
    _choiceCount = count;
    emit changed();
}

// Store and id may be set in either order: until both lead to a result, nothing is picked and
// hasStrip() is false.
void SuspectResolverModel::_pickStrip() {
    _strip.reset();
    _identityLine.clear();
    const SheetResultPtr result = _store ? _store->resultById(_resultId) : nullptr;
    if (result) {
        // The identity line is filled even if no strip is open.
        const auto open = std::ranges::find_if(result->suspectStrips, &SuspectStrip::isOpen);
        if (open != result->suspectStrips.end()) _strip = *open;
        _identityLine = QString::fromStdString(result->studentName) + QStringLiteral(" · Kitapçık ") +
                        QString::fromStdString(result->booklet);
    }
    emit changed();
}

QString SuspectResolverModel::title() const {
    if (!_strip) return {};
    return QStringLiteral("Kontrol Et (Soru %1)").arg(_strip->questionIndex + 1);
}

QString SuspectResolverModel::kindLabel() const {
    if (!_strip) return {};
    return QString::fromUtf8(suspectKindRowLabel(_strip->kind));
}

QString SuspectResolverModel::reasonText() const {
    if (!_strip) return {};
    return suspectReasonText(*_strip, static_cast<int>(letters().size()));
}

QStringList SuspectResolverModel::letters() const { return resolverChoiceLetters(_choiceCount); }

QList<SuspectPreviewCircle> SuspectResolverModel::previewCircles() const {
    if (!_strip) return {};
    const QStringList names = letters();
    // Both preview functions return exactly this many circles, which keeps circles[i] in range
    // below.
    const int count = static_cast<int>(names.size());
    const std::vector<PreviewCircle> circles =
        showsLevels() ? levelsPreviewCircles(_strip->levels, count) : grayPatchPreviewCircles(_strip->grayPatch, count);
    QList<SuspectPreviewCircle> list;
    for (int i = 0; i < count; ++i)
        list.append({.letter = names[i],
                     .fill = circles[i].fill,
                     .border = circles[i].border,
                     .letterColor = circles[i].letter});
    return list;
}

void SuspectResolverModel::choose(int choice) {
    // With four letters only 0 to 3 pass; a choice without a letter is ignored and the sheet stays
    // open.
    if (choice < 0 || choice >= letters().size()) return;
    _answer(choice);
}

void SuspectResolverModel::chooseBlank() { _answer(std::nullopt); }

// One answer per opening: the sheet closes after it, and a second tap during the close is ignored.
void SuspectResolverModel::_answer(Choice choice) {
    if (!_strip || _answered) return;
    // Set before the store is called, so a call arriving during the update is already refused.
    _answered = true;
    if (_store) _store->updateQuestionChoice(choice, _strip->questionIndex, _resultId);
    emit closeRequested();
}

}  // namespace kavrix
