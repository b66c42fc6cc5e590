/*
 * Backs the sheet detail page: derives its display texts from the bound result, holds the page's
 * own choices and passes edits to the store under resultId(). The setters for page choices share
 * one pattern: an unchanged value returns early, so a two-way binding settles, and a new one is
 * stored before pageStateChanged. Display getters read result() afresh and cope with a missing
 * sheet. The corner flow is a coroutine with two waits, first for the corner screen and then for
 * the store's rescan, and it ends in a message or silently.
 */
#include "sheet_detail_model.h"

#include "responsive_breakpoints.h"
#include "sheet_identity_chips.h"

#include <QQmlEngine>

#include <algorithm>

namespace kavrix {

namespace {

// Matched case-sensitively anywhere in engineNote. The image inspector searches for the same text
// to enable the corner button, so the two marks must stay equal.
constexpr auto kOpenCvMark = "OpenCV";
const QString kPieceSeparator = QStringLiteral(" · ");
const QString kMarkSheetTab = QStringLiteral("markSheet");
const QString kJsonTab = QStringLiteral("json");

QString qt(const std::string& text) { return QString::fromStdString(text); }

bool readByOpenCv(const OmrSheetResult& result) { return result.engineNote.find(kOpenCvMark) != std::string::npos; }

// Null is tested as well as the conversion, because a null variant of a number type can convert to
// 0 and would then count as choice 0. So 2 gives choice 2, while null or "abc" gives the empty
// Choice, which means blank.
Choice choiceOf(const QVariant& value) {
    bool isNumber = false;
    const int choice = value.toInt(&isNumber);
    return value.isNull() || !isNumber ? Choice{} : Choice{choice};
}

// Same conversion as choiceOf(). The empty result matters: it sends handleChoiceChanged() down the
// sheet-wide path instead of to section 0.
std::optional<int> sectionOf(const QVariant& value) {
    bool isNumber = false;
    const int section = value.toInt(&isNumber);
    return value.isNull() || !isNumber ? std::nullopt : std::optional<int>(section);
}

// The operator is told why, so that a missing engine or file is not taken for bad corners.
QString rescanFailureMessage(const QString& reason) {
    const QString failed = QStringLiteral("Yeniden okuma başarısız oldu");
    return reason.isEmpty() ? failed : failed + QStringLiteral(": ") + reason;
}

}  // namespace

SheetDetailModel::SheetDetailModel(QObject* parent) : SheetResultBinding(parent) {}

void SheetDetailModel::setCornerAdjustLauncher(std::shared_ptr<ICornerAdjustLauncher> launcher) {
    _cornerAdjustLauncher = std::move(launcher);
}

void SheetDetailModel::setWindowWidth(double width) {
    if (width == _windowWidth) return;
    _windowWidth = width;
    emit layoutChanged();
    // enginePillText() depends on desktop() but notifies through detailChanged, so without this a
    // width change would leave the pill with the text of the former layout.
    emit detailChanged();
}

bool SheetDetailModel::desktop() const {
    return ResponsiveBreakpoints::sizeFor(_windowWidth) == KavrixLayoutSize::Desktop;
}

// The labels hold Turkish letters and are decoded as UTF-8; the icon names are plain ASCII, so
// Latin-1 is enough for them.
KavrixOptions SheetDetailModel::viewTabs() {
    const auto tab = [](const QString& value, const char* label, const char* icon) {
        KavrixOption option;
        option.value = value;
        option.label = QString::fromUtf8(label);
        option.icon = QString::fromLatin1(icon);
        return option;
    };
    return {tab(kMarkSheetTab, "İşaret Formu", "dashboard"), tab(kJsonTab, "JSON Çıktısı", "assignment")};
}

bool SheetDetailModel::showsJson() const { return _viewTab == kJsonTab; }

void SheetDetailModel::setViewTab(const QString& tab) {
    if (tab == _viewTab || (tab != kMarkSheetTab && tab != kJsonTab)) return;
    _viewTab = tab;
    emit pageStateChanged();
}

QString SheetDetailModel::chosenLayer() const {
    return _chosenLayer ? SheetImageInspectorModel::layerName(*_chosenLayer) : QString();
}

// An empty or unknown name clears the choice, unlike setViewTab(), which ignores names it does not
// know.
void SheetDetailModel::setChosenLayer(const QString& layer) {
    const auto chosen = SheetImageInspectorModel::layerFromName(layer);
    if (chosen == _chosenLayer) return;
    _chosenLayer = chosen;
    emit pageStateChanged();
}

void SheetDetailModel::setMarkFilter(const QString& filter) {
    if (filter == _markFilter) return;
    _markFilter = filter;
    emit pageStateChanged();
}

void SheetDetailModel::setSectionPosition(int position) {
    if (position == _sectionPosition) return;
    _sectionPosition = position;
    emit pageStateChanged();
}

void SheetDetailModel::setImagePanelOpen(bool open) {
    if (open == _imagePanelOpen) return;
    _imagePanelOpen = open;
    emit pageStateChanged();
}

QString SheetDetailModel::imagePanelToggleText() const {
    return _imagePanelOpen ? QStringLiteral("Daralt") : QStringLiteral("Göster");
}

// A height of 600 gives 180. 300 would give 90 and is raised to 110; 900 would give 270 and is cut
// to 220.
double SheetDetailModel::imagePanelHeight(double availableHeight) const {
    return std::clamp(availableHeight * kImagePanelHeightShare, kImagePanelMinHeight, kImagePanelMaxHeight);
}

QString SheetDetailModel::title() const {
    const SheetResultPtr sheet = result();
    return sheet ? qt(sheet->studentName) : QStringLiteral("Kağıt Detayı");
}

// Optional pieces vanish with their separator, so a sheet without a T.C. number but with two
// sections reads "No: 12 · Kitapçık A · 2 Ders/Grid · 38 İşaretli · 2 Boş · 95 ms". An empty
// student number still keeps its place as "-".
QString SheetDetailModel::subtitle() const {
    const SheetResultPtr sheet = result();
    if (!sheet) return {};
    QString line =
        QStringLiteral("No: ") + (sheet->studentNumber.empty() ? QStringLiteral("-") : qt(sheet->studentNumber));
    line += kPieceSeparator + QStringLiteral("Kitapçık ") + qt(sheet->booklet);
    if (sheet->tcKimlikNo && !sheet->tcKimlikNo->empty())
        line += kPieceSeparator + QStringLiteral("TC: ") + qt(*sheet->tcKimlikNo);
    if (!sheet->sections.empty()) line += kPieceSeparator + QStringLiteral("%1 Ders/Grid").arg(sheet->sections.size());
    line += kPieceSeparator + QStringLiteral("%1 İşaretli · %2 Boş · %3 ms")
                                  .arg(sheet->markedCount())
                                  .arg(sheet->emptyCount())
                                  .arg(sheet->processingMs);
    return line;
}

// The desktop layout has room for the whole engine note; narrower ones get one of two short names,
// chosen by the same test that enginePillOk() uses.
QString SheetDetailModel::enginePillText() const {
    const SheetResultPtr sheet = result();
    if (!sheet) return {};
    if (desktop()) return qt(sheet->engineNote);
    return readByOpenCv(*sheet) ? QStringLiteral("OpenCV") : QStringLiteral("Mobil");
}

bool SheetDetailModel::enginePillOk() const {
    const SheetResultPtr sheet = result();
    return sheet && readByOpenCv(*sheet);
}

QList<SheetIdentityChip> SheetDetailModel::identityChips() const {
    const SheetResultPtr sheet = result();
    if (!sheet) return {};
    // Kept in a local because both iterators of the returned list must come from the same vector.
    const std::vector<SheetIdentityChip> chips = sheetIdentityChips(*sheet);
    return {chips.begin(), chips.end()};
}

bool SheetDetailModel::rescanning() const { return store() && store()->isRescanning(resultId()); }

void SheetDetailModel::handleChoiceChanged(const QVariant& choiceIndex, int questionIndex,
                                           const QVariant& sectionIndex) {
    handleChoiceChanged(choiceOf(choiceIndex), questionIndex, sectionOf(sectionIndex));
}

// An empty choice is passed on as it is, to blank the question. Without a store the edit is
// dropped.
void SheetDetailModel::handleChoiceChanged(Choice choiceIndex, int questionIndex, std::optional<int> sectionIndex) {
    if (!store()) return;
    if (sectionIndex)
        store()->updateSectionQuestionChoice(choiceIndex, questionIndex, resultId(), *sectionIndex);
    else
        store()->updateQuestionChoice(choiceIndex, questionIndex, resultId());
}

void SheetDetailModel::applyEditedIdentity(const EditedIdentity& edited) { applyEditedIdentity(edited.identity); }

void SheetDetailModel::applyEditedIdentity(const EditedSheetIdentity& identity) {
    if (!store()) return;
    store()->updateSheetMetadata(resultId(), identity);
}

void SheetDetailModel::requestCornerEditor() {
    // A QCoro task starts at once and runs on after its handle is destroyed, so leaving this
    // function does not stop the editor.
    QCoro::Task<> adjusting = openCornerEditor();
    Q_UNUSED(adjusting);
}

QCoro::Task<> SheetDetailModel::openCornerEditor() {
    // Becomes null if the model is destroyed during a wait. After each co_await it must be tested
    // before any member is used, and members are then reached through it.
    QPointer<SheetDetailModel> self(this);
    const SheetResultPtr sheet = result();
    ICornerAdjustLauncher* launcher = _launcher();
    if (!sheet || !launcher) co_return;
    // The launcher may outlive this page: keep it alive for the whole wait.
    const std::shared_ptr<ICornerAdjustLauncher> keptLauncher = _cornerAdjustLauncher;
    QCoro::Task<std::optional<CornerAdjustResult>> adjusting =
        launcher->open(qt(sheet->imagePath), sheet->paperCorners);
    const std::optional<CornerAdjustResult> adjusted = co_await adjusting;
    // No result at all ends the flow without a message. A result whose corners are empty is
    // different: it goes on to a rescan with automatic detection.
    if (!self || !adjusted || !self->store()) co_return;

    // Store and id are fixed before the second wait. The page may be bound to another sheet
    // meanwhile, and the failure reason must be asked for the sheet that was rescanned; the store
    // itself may be gone, hence the guarded pointer.
    QPointer<KavrixStore> store = self->store();
    const QString id = self->resultId();
    QCoro::Task<bool> rescanning = store->rescanWithCorners(adjusted->corners, id);
    const bool reread = co_await rescanning;
    if (!self) co_return;
    // Only a successful rescan moves the page to the overlay; after a failure the operator's layer
    // choice stays.
    if (reread) self->setChosenLayer(SheetImageInspectorModel::layerName(SheetImageLayer::overlay));
    if (!reread)
        emit self->messageRequested(rescanFailureMessage(store ? store->rescanFailureReason(id) : QString()));
    else if (adjusted->corners)
        emit self->messageRequested(QStringLiteral("Manuel köşelerle yeniden okundu ✓"));
    else
        emit self->messageRequested(QStringLiteral("Otomatik algılama ile yeniden okundu ✓"));
}

// detailChanged is sent on top of the base refresh because enginePillText() listens to that signal
// alone.
void SheetDetailModel::refresh() {
    SheetResultBinding::refresh();
    emit detailChanged();
}

ICornerAdjustLauncher* SheetDetailModel::_launcher() {
    // Created on first use, since qmlEngine() finds no engine while the constructor runs. A
    // launcher set earlier is kept, and the default one is reused for later calls.
    if (!_cornerAdjustLauncher) _cornerAdjustLauncher = NavigatorCornerAdjustLauncher::forEngine(qmlEngine(this));
    return _cornerAdjustLauncher.get();
}

}  // namespace kavrix
