/*
 * Holds the templates, sheet results and settings in memory; a typical edit changes the state,
 * emits changed() and then hands the change to the keeper, if one is set. Results are shared
 * pointers to const values, so an edit builds a new value and puts it in the same slot, while
 * copies of the list taken earlier go on showing the old one. Rescans and webhook syncs are
 * coroutines that wait for outside work. After the wait they check that the store still exists,
 * then match their outcome to the list as it now stands, by id for a rescan and by pointer for a
 * sync.
 */
#include "bootstrap/kavrix_store.h"

#include "bootstrap/built_in_templates.h"

#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <unordered_set>
#include <utility>

namespace kavrix {

namespace {

// Must be the id of a built-in template, or activeTemplate() falls back to the first in the list.
const QString kInitialTemplateId = QStringLiteral("fizik-ktt04");

// Strips of the given question get the choice and the others are copied as they are, so order and
// length stay. The index counts across the whole sheet, not within a section.
std::vector<SuspectStrip> resolveStrips(const std::vector<SuspectStrip>& strips, int questionIndex,
                                        const Choice& choice) {
    std::vector<SuspectStrip> resolved;
    resolved.reserve(strips.size());
    for (const SuspectStrip& strip : strips)
        resolved.push_back(strip.questionIndex == questionIndex ? strip.copyWith(choice) : strip);
    return resolved;
}

// Sets element `index` when it exists; otherwise the list stays as it is.
ChoiceList withChoice(ChoiceList choices, int index, const Choice& choice) {
    if (index >= 0 && index < static_cast<int>(choices.size())) choices[static_cast<std::size_t>(index)] = choice;
    return choices;
}

// A signed length, so that it compares correctly with question indexes, which may be negative.
int lengthOf(const ChoiceList& choices) { return static_cast<int>(choices.size()); }

struct ThemeModeWord {
    KavrixStore::ThemeMode mode;
    const char* word;
};
// These words are what the keeper stores, and they are read back through the same table. Changing
// one makes a setting kept under the old word unreadable.
constexpr ThemeModeWord kThemeModeWords[] = {{KavrixStore::ThemeMode::light, "light"},
                                             {KavrixStore::ThemeMode::dark, "dark"},
                                             {KavrixStore::ThemeMode::system, "system"}};

QString themeModeWord(KavrixStore::ThemeMode mode) {
    for (const ThemeModeWord& entry : kThemeModeWords)
        if (entry.mode == mode) return QString::fromLatin1(entry.word);
    // A mode missing from the table is written as the first word, "light".
    return QString::fromLatin1(kThemeModeWords[0].word);
}

// The match is exact and case-sensitive; an unknown word gives nothing, and restore() then leaves
// the mode as it is.
std::optional<KavrixStore::ThemeMode> themeModeOfWord(const QString& word) {
    for (const ThemeModeWord& entry : kThemeModeWords)
        if (word == QLatin1String(entry.word)) return entry.mode;
    return std::nullopt;
}

}  // namespace

KavrixStore::KavrixStore(std::shared_ptr<ISheetRescanner> rescanner, RemoteConnectorFactory connectorFactory,
                         QObject* parent)
    : QObject(parent),
      _rescanner(std::move(rescanner)),
      _connectorFactory(std::move(connectorFactory)),
      _templates(builtInTemplates()),
      _activeTemplateId(kInitialTemplateId) {}

void KavrixStore::setSheetRescanner(std::shared_ptr<ISheetRescanner> rescanner) { _rescanner = std::move(rescanner); }

void KavrixStore::setConnectorFactory(RemoteConnectorFactory connectorFactory) {
    _connectorFactory = std::move(connectorFactory);
}

void KavrixStore::setKeeper(std::shared_ptr<IStoreKeeper> keeper) { _keeper = std::move(keeper); }

// Loads kept state without calling the keeper, so nothing is written back. Meant for one call per
// store: templates and results are inserted with no check on their ids, so a second call with the
// same state would list them twice.
void KavrixStore::restore(const KeptStoreState& state) {
    // Added templates go in before the layouts are applied, so the loop below reaches them as well
    // as the built-in ones.
    _templates.insert(_templates.begin(), state.addedTemplates.begin(), state.addedTemplates.end());
    for (ExamTemplate& examTemplate : _templates) {
        const auto layout = state.templateLayouts.find(examTemplate.templateId);
        if (layout != state.templateLayouts.end()) examTemplate.formLayout = layout->second;
    }
    const auto setting = [&state](const QString& key) -> std::optional<QString> {
        const auto found = state.settings.find(key);
        return found == state.settings.end() ? std::nullopt : std::optional<QString>(found->second);
    };
    // A setting absent from the kept state leaves the present value alone.
    if (const auto id = setting(store_settings::activeTemplateId)) _activeTemplateId = *id;
    if (const auto word = setting(store_settings::themeMode)) _themeMode = themeModeOfWord(*word).value_or(_themeMode);
    if (const auto url = setting(store_settings::webhookUrl)) _webhookUrl = *url;
    if (const auto folder = setting(store_settings::lastBatchFolder)) _lastBatchFolder = *folder;
    _results.insert(_results.begin(), state.results.begin(), state.results.end());
    emit changed();
}

void KavrixStore::restoreWebhookToken(const QString& token) {
    // A token set through updateWebhook() in this session wins over a kept one that arrives later.
    if (_webhookTokenSetInSession || token == _webhookToken) return;
    _webhookToken = token;
    emit changed();
}

void KavrixStore::setWebhookTokenKept(bool kept) {
    if (kept == _webhookTokenKept) return;
    _webhookTokenKept = kept;
    emit changed();
}

std::vector<ExamTemplate> KavrixStore::templates() const { return _templates; }

SheetResultList KavrixStore::results() const { return _results; }

ExamTemplate KavrixStore::activeTemplate() const {
    const std::string id = _activeTemplateId.toStdString();
    const auto found = std::ranges::find(_templates, id, &ExamTemplate::templateId);
    // An id that matches no template falls back to the first one. The list must not be empty for
    // this; the constructor fills it with the built-in templates, and restore() and addTemplate()
    // only insert.
    return found != _templates.end() ? *found : _templates.front();
}

SheetResultPtr KavrixStore::resultById(const QString& id) const {
    const auto index = _indexOf(id);
    return index ? _results[*index] : nullptr;
}

int KavrixStore::suspectCount() const {
    // Counts sheets, not strips: a result adds at most one, however many doubts it holds.
    return static_cast<int>(std::ranges::count_if(_results, [](const SheetResultPtr& r) { return r->hasSuspects(); }));
}

int KavrixStore::totalMarks() const {
    return std::accumulate(_results.begin(), _results.end(), 0,
                           [](int sum, const SheetResultPtr& r) { return sum + r->markedCount(); });
}

int KavrixStore::averageProcessingMs() const {
    // An empty list has no average and would divide by zero below.
    if (_results.empty()) return 0;
    // The sum is a long long so that many sheets cannot overflow an int. Times of 10 and 15 ms
    // average 12.5, which is returned as 13.
    const long long total =
        std::accumulate(_results.begin(), _results.end(), 0LL,
                        [](long long sum, const SheetResultPtr& r) { return sum + r->processingMs; });
    // std::lround rounds halves away from zero.
    return static_cast<int>(std::lround(static_cast<double>(total) / static_cast<double>(_results.size())));
}

// The id is not checked against the list; activeTemplate() deals with an unknown one when it is
// read.
void KavrixStore::selectTemplate(const QString& templateId) {
    if (templateId == _activeTemplateId) return;
    _activeTemplateId = templateId;
    emit changed();
    if (_keeper) _keeper->keepSetting(store_settings::activeTemplateId, _activeTemplateId);
}

void KavrixStore::addTemplate(ExamTemplate examTemplate) {
    // The id is copied out first, because the next line moves the template away.
    _activeTemplateId = QString::fromStdString(examTemplate.templateId);
    _templates.insert(_templates.begin(), std::move(examTemplate));
    emit changed();
    if (_keeper) _keeper->keepAddedTemplate(_templates.front());
}

void KavrixStore::setTemplateLayout(const QString& templateId, const std::string& formLayout) {
    const std::string id = templateId.toStdString();
    const auto found = std::find_if(_templates.begin(), _templates.end(),
                                    [&id](const ExamTemplate& examTemplate) { return examTemplate.templateId == id; });
    // An unknown id neither notifies nor reaches the keeper.
    if (found == _templates.end()) return;
    found->formLayout = formLayout;
    emit changed();
    if (_keeper) _keeper->keepTemplateLayout(id, formLayout);
}

void KavrixStore::addResult(OmrSheetResult result) {
    _results.insert(_results.begin(), std::make_shared<const OmrSheetResult>(std::move(result)));
    emit changed();
    if (_keeper) _keeper->keepAddedResults({_results.front()});
}

// The batch goes in front in its own order, so adding a, b to a list holding c gives a, b, c.
// Views get one notification and the keeper one call for the whole batch.
void KavrixStore::addResults(std::vector<OmrSheetResult> results) {
    if (results.empty()) return;
    SheetResultList added;
    added.reserve(results.size());
    for (OmrSheetResult& result : results) added.push_back(std::make_shared<const OmrSheetResult>(std::move(result)));
    _results.insert(_results.begin(), added.begin(), added.end());
    emit changed();
    if (_keeper) _keeper->keepAddedResults(added);
}

void KavrixStore::clearResults() {
    if (_results.empty()) return;
    _results.clear();
    emit changed();
    if (_keeper) _keeper->forgetAllResults();
}

// Only passes the record on: the results list does not change and no signal is emitted. Without a
// keeper the record is not journalled.
void KavrixStore::journalRunRecord(const OmrSheetResult& record) {
    if (_keeper) _keeper->journalRunRecord(record);
}

void KavrixStore::dropRunRecords(const std::vector<std::string>& resultIds) {
    if (_keeper && !resultIds.empty()) _keeper->dropRunRecords(resultIds);
}

// Sets one answer by its index across the whole sheet and brings the sections, suspect strips and
// score into line with it. An unknown result id changes nothing.
void KavrixStore::updateQuestionChoice(Choice choice, int questionIndex, const QString& resultId) {
    const auto index = _indexOf(resultId);
    if (!index) return;
    const SheetResultPtr result = _results[*index];

    // Starts from the effective choices, and the edited list is then stored as the sheet's
    // detected choices.
    const ChoiceList choices = withChoice(result->effectiveChoices(), questionIndex, choice);

    std::vector<OmrSectionResult> sections;
    sections.reserve(result->sections.size());
    int offset = 0;
    for (const OmrSectionResult& section : result->sections) {
        // Turns the sheet-wide index into one within this section. With sections of 20 and 15
        // questions, index 23 gives 23 in the first, which is past its end, and 3 in the second,
        // which is changed.
        const int local = questionIndex - offset;
        const bool inSection = local >= 0 && local < lengthOf(section.detectedChoices);
        sections.push_back(inSection ? section.copyWith(withChoice(section.detectedChoices, local, choice)) : section);
        offset += lengthOf(section.detectedChoices);
    }

    // The stored score is the starting value, so a sheet without any choices keeps the score it
    // has.
    ExamScore score{.blank = result->blankCount,
                    .correct = result->correctCount,
                    .net = result->netScore,
                    .wrong = result->wrongCount};
    if (!choices.empty()) score = _scoringPolicy.evaluate(choices, _buildEvalTemplate(*result));

    const SheetResultPtr replaced = _replaceAt(
        *index, result->copyWith({.correctCount = score.correct,
                                  .wrongCount = score.wrong,
                                  .blankCount = score.blank,
                                  .netScore = score.net,
                                  .suspectStrips = resolveStrips(result->suspectStrips, questionIndex, choice),
                                  .sections = std::move(sections),
                                  .detectedChoices = choices}));
    emit changed();
    _keepReplaced(replaced);
}

// Here questionIndex counts from the start of the section, unlike in updateQuestionChoice(). An
// index outside the section leaves its choices as they were.
void KavrixStore::updateSectionQuestionChoice(Choice choice, int questionIndex, const QString& resultId,
                                              int sectionIndex) {
    const auto index = _indexOf(resultId);
    if (!index) return;
    const SheetResultPtr result = _results[*index];

    std::vector<OmrSectionResult> sections;
    sections.reserve(result->sections.size());
    for (const OmrSectionResult& section : result->sections)
        sections.push_back(section.sectionIndex == sectionIndex
                               ? section.copyWith(withChoice(section.detectedChoices, questionIndex, choice))
                               : section);

    // With sections present, the sheet-wide list is rebuilt by joining them in order, so the two
    // cannot disagree. A sheet without sections keeps the list it has.
    ChoiceList choices = result->detectedChoices;
    if (!sections.empty()) {
        choices.clear();
        for (const OmrSectionResult& section : sections)
            choices.insert(choices.end(), section.detectedChoices.begin(), section.detectedChoices.end());
    }

    // Only a question that exists in the section resolves strips: an index past the section's end
    // would otherwise land on a question of the next section.
    std::vector<SuspectStrip> strips = result->suspectStrips;
    const auto target = std::ranges::find(result->sections, sectionIndex, &OmrSectionResult::sectionIndex);
    if (target != result->sections.end() && questionIndex >= 0 && questionIndex < lengthOf(target->detectedChoices)) {
        // Strips use sheet-wide indexes, so the lengths of the earlier sections are added.
        // Question 3 of the second section, after a first one of 20, becomes 23.
        int sheetWideIndex = questionIndex;
        for (auto it = result->sections.begin(); it != target; ++it) sheetWideIndex += lengthOf(it->detectedChoices);
        strips = resolveStrips(strips, sheetWideIndex, choice);
    }

    const SheetResultPtr replaced = _replaceAt(*index, result->copyWith({.suspectStrips = std::move(strips),
                                                                         .sections = std::move(sections),
                                                                         .detectedChoices = std::move(choices)}));
    emit changed();
    _keepReplaced(replaced);
}

void KavrixStore::updateSheetMetadata(const QString& resultId, const SheetIdentity& identity) {
    const auto index = _indexOf(resultId);
    if (!index) return;
    // An absent number stays absent, while one made only of spaces becomes an empty string.
    std::optional<std::string> tcKimlikNo;
    if (identity.tcKimlikNo) tcKimlikNo = identity.tcKimlikNo->trimmed().toStdString();
    // The edited sheet is marked unsynced, since its details may now differ from what the webhook
    // received.
    const SheetResultPtr replaced = _replaceAt(
        *index,
        _results[*index]->copyWith({.studentNumber = identity.studentNumber.trimmed().toStdString(),
                                    .studentName = identity.studentName.trimmed().toStdString(),
                                    .booklet = identity.booklet.trimmed().toStdString(),
                                    .synced = false,
                                    .tcKimlikNo = tcKimlikNo,
                                    // Saved from the editor, which shows every doubt.
                                    .detectedFields = withIdentityConfirmed(_results[*index]->detectedFields)}));
    emit changed();
    _keepReplaced(replaced);
}

void KavrixStore::updateWebhook(const QString& token, const QString& url) {
    // Stores the trimmed token and keeps the old one for comparison, so that the keeper is called
    // for the token only when it really changed. The URL is written each time.
    const QString previousToken = std::exchange(_webhookToken, token.trimmed());
    _webhookUrl = url.trimmed();
    // Set even when the token stays the same, which makes restoreWebhookToken() ignore anything it
    // is given from now on.
    _webhookTokenSetInSession = true;
    emit changed();
    if (_keeper) {
        _keeper->keepSetting(store_settings::webhookUrl, _webhookUrl);
        if (_webhookToken != previousToken) _keeper->keepWebhookToken(_webhookToken);
    }
}

void KavrixStore::setThemeMode(ThemeMode mode) {
    if (mode == _themeMode) return;
    _themeMode = mode;
    emit changed();
    if (_keeper) _keeper->keepSetting(store_settings::themeMode, themeModeWord(mode));
}

// Remembers the folder without emitting changed(), so views are not told of it.
void KavrixStore::setLastBatchFolder(const QString& folder) {
    if (folder == _lastBatchFolder) return;
    _lastBatchFolder = folder;
    if (_keeper) _keeper->keepSetting(store_settings::lastBatchFolder, folder);
}

// Gives true only when a fresh reading took the stored sheet's place. The parameters are passed by
// value because the coroutine must own them while it is suspended.
QCoro::Task<bool> KavrixStore::rescanWithCorners(std::optional<std::vector<double>> corners, QString resultId) {
    const auto index = _indexOf(resultId);
    if (!index) co_return false;
    // One rescan at a time for each sheet; different sheets may be read at the same time.
    if (_rescanning.contains(resultId)) {
        // The running one sets its own outcome when it ends.
        _rescanFailures.insert(resultId, QStringLiteral("Bu kağıt zaten yeniden okunuyor"));
        co_return false;
    }
    // This pointer keeps the original value alive even if the list drops the sheet during the
    // wait.
    const SheetResultPtr original = _results[*index];
    const ExamTemplate examTemplate = _buildEvalTemplate(*original);
    // Held here so that the source outlives the wait even if it is swapped meanwhile.
    const std::shared_ptr<ISheetRescanner> rescanner = _rescanner;

    // Marked before the wait, so views notified by the next line already see the sheet as being
    // read.
    _rescanning.insert(resultId);
    emit changed();

    // Turns null if the store is destroyed during the wait; a plain this would be left dangling.
    const QPointer<KavrixStore> self(this);
    std::optional<OmrSheetResult> fresh;
    // This reason stands when no rescanner is set, as the block below is then skipped.
    std::string failureReason = "Okuma motoru bulunamadı";
    if (rescanner) {
        try {
            QCoro::Task<SheetRescanOutcome> rescanning =
                rescanner->rescanWithCorners(std::move(corners), *original, examTemplate, _templates);
            SheetRescanOutcome outcome = co_await rescanning;
            // An outcome without a result leaves fresh empty, and its reason is what the operator
            // sees.
            fresh = std::move(outcome.result);
            failureReason = std::move(outcome.failureReason);
        } catch (const std::exception&) {
            // A failing source leaves the stored result as it was; its message is a developer's,
            // so the operator gets one of ours.
            fresh.reset();
            failureReason = "Yeniden okuma sırasında beklenmeyen bir hata oluştu";
        }
    }
    // Must come before any use of a member: up to here, the code after the wait touches only
    // locals.
    if (!self) co_return false;

    // Stays null when the reading failed or the sheet has left the list meanwhile; either way no
    // result is replaced and the call gives false.
    SheetResultPtr replaced;
    if (fresh) {
        // The list may have changed during the wait: find the sheet again.
        if (const auto current = _indexOf(resultId)) replaced = _replaceAt(*current, std::move(*fresh));
    }
    if (replaced)
        _rescanFailures.remove(resultId);
    else
        _rescanFailures.insert(resultId, QString::fromStdString(failureReason));
    // Cleared after the outcome is recorded and before changed(), so views see the end of the
    // rescan and its outcome together.
    _rescanning.remove(resultId);
    emit changed();
    // Uses the pointer taken at the replacement, since a listener to changed() may have altered
    // the list by now.
    if (replaced) _keepReplaced(replaced);
    co_return replaced != nullptr;
}

// Sends all results to the webhook and marks them as synced on success. Without a URL, results or
// a connector factory it sends nothing and gives false, with the last failure text cleared.
QCoro::Task<bool> KavrixStore::syncToWebhook() {
    std::shared_ptr<IRemoteServiceConnector> connector;
    if (!_webhookUrl.isEmpty() && !_results.empty() && _connectorFactory)
        connector = _connectorFactory(_webhookUrl.toStdString(), _webhookToken.toStdString());
    _lastSyncFailure.clear();
    if (!connector) {
        emit changed();
        co_return false;
    }

    // Copies the pointers, not the sheets, which are const and can be shared with the worker. The
    // copy also keeps every sent value alive, so no new result can take over its address while the
    // pointers are still to be compared.
    const SheetResultList batch = _results;
    const QPointer<KavrixStore> self(this);
    // The connector blocks on the network, so it runs on a worker with its own copies.
    QFuture<bool> sending = QtConcurrent::run([connector, batch, examTemplate = activeTemplate()] {
        try {
            return connector->sendResults(batch, examTemplate);
        } catch (...) {
            // An exception counts as not delivered; if it left the worker, the future would carry
            // it to the co_await below.
            return false;
        }
    });
    const bool delivered = co_await sending;
    // The sending itself may have succeeded, so its answer is still returned although there is
    // nothing left to mark.
    if (!self) co_return delivered;
    // Read only after the worker has finished, so the two threads never use the connector at once.
    if (!delivered) _lastSyncFailure = QString::fromStdString(connector->failureReason());

    SheetResultList marked;
    if (delivered) {
        // Compares addresses rather than ids: a sheet edited during the wait keeps its id but has
        // a new value, which was not sent.
        std::unordered_set<const OmrSheetResult*> sent;
        for (const SheetResultPtr& result : batch) sent.insert(result.get());
        // Only the very values that were sent: a sheet added or replaced meanwhile stays unsynced.
        for (SheetResultPtr& result : _results) {
            if (sent.contains(result.get())) {
                result = std::make_shared<const OmrSheetResult>(result->copyWith({.synced = true}));
                marked.push_back(result);
            }
        }
    }
    emit changed();
    // Only the sheets marked here are written, in one call.
    if (_keeper && !marked.empty()) _keeper->keepReplacedResults(marked);
    co_return delivered;
}

// Gives the first result with this id, or nothing. The position is good only until the list
// changes, so it must not be carried across a wait.
std::optional<std::size_t> KavrixStore::_indexOf(const QString& resultId) const {
    const std::string id = resultId.toStdString();
    const auto found =
        std::ranges::find(_results, id, [](const SheetResultPtr& r) -> const std::string& { return r->id; });
    if (found == _results.end()) return std::nullopt;
    return static_cast<std::size_t>(found - _results.begin());
}

// The index must come from a fresh _indexOf(). The stored pointer is returned so that the caller
// can pass this exact value to the keeper after notifying.
SheetResultPtr KavrixStore::_replaceAt(std::size_t index, OmrSheetResult result) {
    _results[index] = std::make_shared<const OmrSheetResult>(std::move(result));
    return _results[index];
}

void KavrixStore::_keepReplaced(const SheetResultPtr& replaced) {
    if (_keeper) _keeper->keepReplacedResults({replaced});
}

// Builds the template a sheet is scored and rescanned with: the active one, but with the sheet's
// own answer key when it has one.
ExamTemplate KavrixStore::_buildEvalTemplate(const OmrSheetResult& result) const {
    ExamTemplate evalTemplate = activeTemplate();
    if (!result.answerKey.empty()) evalTemplate.answerKey = result.answerKey;
    // The question count follows the chosen key, so a sheet with a 20-entry key counts 20
    // questions even when the active template has 30.
    evalTemplate.questionCount = static_cast<int>(evalTemplate.answerKey.size());
    evalTemplate.choiceCount = result.choiceCount;
    return evalTemplate;
}

}  // namespace kavrix
