/*
 * Holds the fields of the create dialog and turns them into an exam template. The constructor and
 * reset() fill the fields with the same starting values, QML then writes them through the
 * properties, and save() builds a template from what they hold at that moment and passes it to the
 * store. build() takes the time as an argument, so equal fields and an equal time give an equal
 * template.
 */
#include "template_draft.h"

#include <QDateTime>
#include <QVariantMap>

#include "entities/form_family_labels.h"

namespace kavrix {

namespace {

constexpr auto kInitialTitle = "Yeni KTT Sınavı";
// Twenty letters, so an untouched draft makes a 20-question exam.
constexpr auto kInitialKey = "ABCDEABCDEABCDEABCDE";
constexpr auto kUntitled = "Özel Sınav";
constexpr FormFamily kInitialFamily = FormFamily::kttFiducial;
constexpr int kInitialChoiceCount = 5;

}  // namespace

TemplateDraft::TemplateDraft(QObject* parent) : StoreListener(parent) { reset(); }

// Writes the members directly, so one draftChanged covers all four fields.
void TemplateDraft::reset() {
    _title = QString::fromUtf8(kInitialTitle);
    _keyText = QString::fromLatin1(kInitialKey);
    _family = static_cast<int>(kInitialFamily);
    _choiceCount = kInitialChoiceCount;
    emit draftChanged();
}

KavrixOptions TemplateDraft::familyOptions() {
    KavrixOptions options;
    for (FormFamily family : {FormFamily::sekonicTiming, FormFamily::kttFiducial, FormFamily::kttTiming})
        options.append(
            {.value = static_cast<int>(family), .label = QString::fromUtf8(formFamilyCreateDialogLabel(family))});
    return options;
}

KavrixOptions TemplateDraft::choiceCountOptions() {
    const auto option = [](int count, const char* label) {
        return KavrixOption{.value = count, .label = QString::fromUtf8(label)};
    };
    return {option(3, "3 Şık (A-C)"), option(4, "4 Şık (A-D)"), option(5, "5 Şık (A-E)")};
}

// With 4 choices, "ab-e" gives 0, 1, 0: the dash is skipped, while E (index 4) is out of range but
// still takes its place, so later questions keep their numbers.
ChoiceList TemplateDraft::parseKey(const QString& text, int choiceCount) {
    ChoiceList key;
    for (const QChar letter : text.trimmed().toUpper()) {
        if (letter < QLatin1Char('A') || letter > QLatin1Char('E')) continue;
        const int index = letter.unicode() - 'A';
        key.push_back(index < choiceCount ? index : 0);
    }
    if (key.empty()) key.assign(kFallbackQuestionCount, 0);
    return key;
}

// The question count is the length of the parsed key; it is not a field of its own.
ExamTemplate TemplateDraft::build(std::int64_t nowMsSinceEpoch) const {
    const auto family = static_cast<FormFamily>(_family);
    const QString title = _title.trimmed();
    const ChoiceList key = parseKey(_keyText, _choiceCount);
    return {
        .templateId = "tpl-" + std::to_string(nowMsSinceEpoch),
        .templateTitle = title.isEmpty() ? std::string(kUntitled) : title.toStdString(),
        .formFamily = family,
        .questionCount = static_cast<int>(key.size()),
        .choiceCount = _choiceCount,
        .paperLabel = std::string(formFamilyNewTemplatePaperLabel(family)),
        .answerKey = key,
        .wrongDivisor = kWrongDivisor,
    };
}

// Does nothing while no store is attached.
void TemplateDraft::save() {
    if (store()) store()->addTemplate(build(QDateTime::currentMSecsSinceEpoch()));
}

}  // namespace kavrix
