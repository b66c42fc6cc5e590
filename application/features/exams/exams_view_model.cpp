/*
 * Builds the exam cards afresh from the store on each read, so no copy has to be kept in step. The
 * list goes stale for two reasons, a change reported by the base class and a new filter, and both
 * emit cardsChanged. Selection runs the other way: the id is handed to the store, which holds the
 * active template.
 */
#include "exams_view_model.h"

#include <QVariantMap>

#include "entities/form_family_labels.h"
#include "pill_tone.h"

namespace kavrix {

ExamsViewModel::ExamsViewModel(QObject* parent) : StoreListener(parent) {
    connect(this, &StoreListener::changed, this, &ExamsViewModel::cardsChanged);
}

void ExamsViewModel::setFilter(int filter) {
    // The value arrives as a plain int, so it is checked before the cast. The bounds rely on All
    // being the first enumerator and Ktt the last; a filter added after Ktt would be refused until
    // the bound moves. An unchanged value emits nothing, which spares a rebuild of the cards.
    if (filter < All || filter > Ktt || filter == _filter) return;
    _filter = static_cast<Filter>(filter);
    emit filterChanged();
    emit cardsChanged();
}

KavrixOptions ExamsViewModel::filterSegments() {
    const auto segment = [](Filter value, const char* label) {
        // The segment carries the enumerator's number, the same number setFilter accepts.
        return KavrixOption{.value = static_cast<int>(value), .label = QString::fromUtf8(label)};
    };
    return {segment(All, "Tümü"), segment(Sekonic, "Sekonic"), segment(Ktt, "KTT")};
}

// No default case, so a compiler can warn when a new filter is not handled.
bool ExamsViewModel::passes(Filter filter, FormFamily family) {
    switch (filter) {
        case Sekonic:
            return formFamilyGroup(family) == FormFamilyGroup::sekonic;
        case Ktt:
            return formFamilyGroup(family) == FormFamilyGroup::ktt;
        case All:
            break;
    }
    return true;
}

QList<TemplateCardItem> ExamsViewModel::cards() const {
    QList<TemplateCardItem> list;
    if (!store()) return list;
    const QString activeId = store()->activeTemplateId();
    for (const ExamTemplate& examTemplate : store()->templates()) {
        if (!passes(_filter, examTemplate.formFamily)) continue;
        const QString id = QString::fromStdString(examTemplate.templateId);
        // The filter hides cards without touching the selection: when the active template is
        // filtered out, no card in the list is marked active.
        const bool active = id == activeId;
        list.append({
            .templateId = id,
            .title = QString::fromStdString(examTemplate.templateTitle),
            .familyLabel = QString::fromUtf8(formFamilyCardLabel(examTemplate.formFamily)),
            .active = active,
            .pillTone = active ? PillTone::Ok : PillTone::Info,
            .paperLabel = QString::fromStdString(examTemplate.paperLabel),
            .countText =
                QStringLiteral("%1 Soru · %2 Şık").arg(examTemplate.questionCount).arg(examTemplate.choiceCount),
            .hasLayout = !examTemplate.formLayout.empty(),
        });
    }
    return list;
}

void ExamsViewModel::select(const QString& templateId) {
    // Emits nothing itself; the cards refresh when the store's change comes back through the base
    // class.
    if (store()) store()->selectTemplate(templateId);
}

}  // namespace kavrix
