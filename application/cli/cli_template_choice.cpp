/*
 * Defines the template options of a headless command and applies them to the store.
 * chooseActiveTemplate first rejects options that contradict each other, then either selects an
 * existing template by its id or fills a TemplateDraft and saves it as a new one. Each problem is
 * returned as Turkish text before selectTemplate or save is reached.
 */
#include "cli_template_choice.h"

#include "template_draft.h"
#include "terminal_text.h"

#include <QVariant>

#include <algorithm>

namespace kavrix {

namespace {

const QString kTemplateOption = QStringLiteral("template");
const QString kKeyOption = QStringLiteral("key");
const QString kChoicesOption = QStringLiteral("choices");
const QString kTitleOption = QStringLiteral("title");

QStringList templateIds(const KavrixStore& store) {
    QStringList ids;
    for (const ExamTemplate& exam : store.templates()) ids.append(QString::fromStdString(exam.templateId));
    return ids;
}

bool hasTemplate(const KavrixStore& store, const QString& id) { return templateIds(store).contains(id); }

// The create dialog's choice counts (3, 4 or 5).
bool isOfferedChoiceCount(int count) {
    // Asks the dialog for its counts, so a change there applies here without a second list.
    const KavrixOptions options = TemplateDraft::choiceCountOptions();
    return std::ranges::any_of(options, [count](const KavrixOption& option) { return option.value.toInt() == count; });
}

// The dialog turns a letter it cannot use into A and makes 20 questions of A from no letter at all;
// typed in a script, either is a mistake that would score every sheet against a key nobody wrote.
std::optional<QString> keyProblem(const QString& keyText, int choiceCount) {
    // The count fixes the last usable letter: 4 choices give A + 3 = D, so an E is refused.
    const QChar lastLetter(u'A' + choiceCount - 1);
    QString letters;
    for (const QChar character : keyText) {
        // Whitespace only groups letters and lower case counts as upper, so "ab cd" is accepted
        // like ABCD.
        if (character.isSpace()) continue;
        const QChar letter = character.toUpper();
        if (letter < u'A' || letter > lastLetter) {
            return QStringLiteral("Cevap anahtarında geçersiz harf: %1 (%2 şıkta yalnızca A-%3).")
                .arg(terminalSafe(QString(character)))
                .arg(choiceCount)
                .arg(lastLetter);
        }
        letters += letter;
    }
    // Reached when the key is empty or holds nothing but whitespace, since any other character was
    // either collected or refused above.
    if (letters.isEmpty()) return QStringLiteral("--key boş: cevap anahtarını harflerle yazın (ör. ABCDEABCDE).");
    return std::nullopt;
}

std::optional<QString> addKeyTemplate(KavrixStore& store, const QCommandLineParser& parser) {
    // The dialog's own state and save: the fields not given keep the dialog's initial values.
    TemplateDraft draft;
    draft.setStore(&store);
    // The property is found by name at run time: a name the draft does not declare would only add
    // a dynamic property, and the key would be lost without an error.
    draft.setProperty("keyText", parser.value(kKeyOption));
    if (parser.isSet(kChoicesOption)) {
        bool isNumber = false;
        const int choices = parser.value(kChoicesOption).toInt(&isNumber);
        if (!isNumber || !isOfferedChoiceCount(choices)) return QStringLiteral("--choices 3, 4 ya da 5 olmalı.");
        draft.setProperty("choiceCount", choices);
    }
    // Has to follow the --choices step, because the allowed letters depend on the count; without
    // that option the draft's initial count applies.
    if (const auto problem = keyProblem(parser.value(kKeyOption), draft.property("choiceCount").toInt()))
        return problem;
    if (parser.isSet(kTitleOption)) draft.setProperty("title", parser.value(kTitleOption));
    draft.save();
    return std::nullopt;
}

}  // namespace

QList<QCommandLineOption> templateChoiceOptions(TemplateSource source) {
    // A fresh store used only to list its ids and its default in the help text; templates added to
    // the caller's store do not appear there.
    const KavrixStore initialStore;
    const QString templateHelp =
        QStringLiteral("Şablon: %1 (varsayılan %2).")
            .arg(templateIds(initialStore).join(QStringLiteral(", ")), initialStore.activeTemplateId());
    QList<QCommandLineOption> options{{kTemplateOption, templateHelp, QStringLiteral("KİMLİK")}};
    if (source == TemplateSource::storeOrKey) {
        options.append({kKeyOption, QStringLiteral("Bu cevap anahtarıyla yeni şablon (ör. ABCDEABCDE)."),
                        QStringLiteral("ANAHTAR")});
        options.append({kChoicesOption, QStringLiteral("Yeni şablonun şık sayısı: 3, 4 ya da 5 (varsayılan 5)."),
                        QStringLiteral("N")});
        options.append({kTitleOption, QStringLiteral("Yeni şablonun adı."), QStringLiteral("AD")});
    }
    return options;
}

std::optional<QString> chooseActiveTemplate(KavrixStore& store, const QCommandLineParser& parser,
                                            TemplateSource source) {
    // The source is tested first because templateChoiceOptions leaves --key out for storeOnly, and
    // QCommandLineParser warns when asked about an option it does not know.
    const bool withKey = source == TemplateSource::storeOrKey && parser.isSet(kKeyOption);
    if (withKey && parser.isSet(kTemplateOption)) return QStringLiteral("--template ile --key birlikte kullanılamaz.");
    if (withKey) return addKeyTemplate(store, parser);
    // With --key the function has already returned, so here either option would have no new
    // template to describe.
    if (source == TemplateSource::storeOrKey && (parser.isSet(kChoicesOption) || parser.isSet(kTitleOption))) {
        return QStringLiteral("--choices ve --title yalnızca --key ile kullanılır.");
    }
    // Without --template the store's active template stays as it is, which counts as success.
    if (!parser.isSet(kTemplateOption)) return std::nullopt;
    const QString id = parser.value(kTemplateOption).trimmed();
    // selectTemplate takes ids that no template has, and activeTemplate then falls back to the
    // first of the list, so a mistyped id must be stopped here or the sheets would be scored with
    // another exam.
    if (!hasTemplate(store, id)) {
        return QStringLiteral("Bilinmeyen şablon: %1 (şablonlar: %2)")
            .arg(id, templateIds(store).join(QStringLiteral(", ")));
    }
    store.selectTemplate(id);
    return std::nullopt;
}

}  // namespace kavrix
