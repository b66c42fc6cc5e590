/*
 * Runs the screen where an exam template's form layout is defined: an image becomes a proposed
 * draft, the operator corrects it, and saving writes it to the store. A draft enters through
 * _loadKeptLayout, from the template, or through _takeProposal, from the learning port or
 * showProposal. Corrections pass through _edit into FormLayoutDraft, and presentationChanged makes
 * the view read the derived properties again. A set _busyMessage is the busy state: it blocks
 * edits, saving and a second learning run. _keptJson holds the text that unsaved changes are
 * measured against, so it must move together with what the template keeps.
 */
#include "form_definition_model.h"

#include "platform/native_dialog_error.h"
#include "sources/single_image_scan_exception.h"

#include <QPointer>
#include <QVariantMap>

#include <algorithm>
#include <exception>

namespace kavrix {

namespace {

// Every awaited task is named first: GCC 12 destroys temporaries of a co_await expression twice.

const QString kPickingMessage = QStringLiteral("Görsel seçiliyor...");
const QString kLearningMessage = QStringLiteral("Form düzeni çıkarılıyor...");
const QString kSavedMessage = QStringLiteral("Form düzeni kaydedildi ✓");

// Pairs a kind with the Turkish text the operator sees. The words written into the layout JSON are
// a separate table in the draft's code, so a label can change without touching kept layouts.
struct KindLabel {
    FormGridKind kind;
    const char* label;
};
// kindOptions offers the kinds in this order. A kind left out here cannot be chosen and gets an
// empty label.
constexpr KindLabel kKindLabels[] = {
    {FormGridKind::answers, "Cevaplar"},          {FormGridKind::studentNumber, "Öğrenci No"},
    {FormGridKind::studentName, "Ad Soyad"},      {FormGridKind::booklet, "Kitapçık"},
    {FormGridKind::tcKimlikNo, "T.C. Kimlik No"}, {FormGridKind::ignored, "Yok Say"},
};

QString kindLabel(FormGridKind kind) {
    for (const KindLabel& entry : kKindLabels)
        if (entry.kind == kind) return QString::fromUtf8(entry.label);
    return {};
}

// "26–50"
QString questionNumbers(const FormGridView& grid) {
    // Rows are questions in an answer block: 25 rows with a 0-based first question of 25 give
    // 25..49, which questionRangesText prints as "26–50".
    std::vector<int> questions(static_cast<std::size_t>(grid.rows));
    for (int row = 0; row < grid.rows; ++row) questions[static_cast<std::size_t>(row)] = grid.firstQuestion + row;
    return QString::fromStdString(questionRangesText(questions));
}

QString questionRange(const FormGridView& grid) { return QStringLiteral("Soru %1").arg(questionNumbers(grid)); }

// The box around all centres, widened by one radius on each side and divided by the page size.
// Centres from x = 20 to 60 mm with a radius of 2 on a page 200 mm wide give a left edge of 18 /
// 200 = 0.09 and a width of 44 / 200 = 0.22.
QRectF frameOf(const FormGridView& grid, double pageWidth, double pageHeight) {
    // front() needs at least one centre; a grid with no rows or no columns has none and gets an
    // empty frame.
    if (grid.centresMm.empty()) return {};
    double left = grid.centresMm.front().x, right = left;
    double top = grid.centresMm.front().y, bottom = top;
    for (const PointMm& centre : grid.centresMm) {
        left = std::min(left, centre.x);
        right = std::max(right, centre.x);
        top = std::min(top, centre.y);
        bottom = std::max(bottom, centre.y);
    }
    const double r = grid.radiusMm;
    return {(left - r) / pageWidth, (top - r) / pageHeight, (right - left + 2 * r) / pageWidth,
            (bottom - top + 2 * r) / pageHeight};
}

// Distinct positions along one axis: centres closer than a bubble's radius share a line.
int linesAlong(std::vector<double> positions, double tolerance) {
    if (positions.empty()) return 0;
    // Sorting puts the positions of one line next to each other, so only neighbours need
    // comparing. With a tolerance of 2, the positions 10, 15.1, 10.1 and 15 sort to 10, 10.1, 15,
    // 15.1; only the gap of 4.9 starts a new line, which makes 2 lines.
    std::sort(positions.begin(), positions.end());
    int lines = 1;
    for (std::size_t i = 1; i < positions.size(); ++i) lines += positions[i] - positions[i - 1] > tolerance;
    return lines;
}

// "rows × columns" as printed on the sheet: the engine's rows are the grid's symbols, which a
// form may print across (a booklet row of six letters is 6 rows of 1 to the engine).
QString printedShape(const FormGridView& grid) {
    // Without centres there is nothing to measure, so the engine's own row and column counts are
    // shown.
    if (grid.centresMm.empty()) return QStringLiteral("%1 × %2").arg(grid.rows).arg(grid.columns);
    std::vector<double> xs, ys;
    for (const PointMm& centre : grid.centresMm) {
        xs.push_back(centre.x);
        ys.push_back(centre.y);
    }
    // A grid without a radius reports 0, and then the slightest offset between two centres would
    // count as a new line. The floor of 0.5 mm prevents that. Six letters printed side by side
    // share one y and have six x positions, so they read "1 × 6".
    const double tolerance = std::max(grid.radiusMm, 0.5);
    return QStringLiteral("%1 × %2").arg(linesAlong(ys, tolerance)).arg(linesAlong(xs, tolerance));
}

// Turns one grid into plain values for the list and for the frame over the sheet. The row is a
// snapshot: after an edit, grids() builds new ones, since an index, a range and the move flags can
// all change when another grid moves.
FormGridRow rowOf(const FormLayoutDraft& draft, int index) {
    const FormGridView grid = draft.grid(index);
    const bool answers = grid.kind == FormGridKind::answers;
    const QString label = kindLabel(grid.kind);
    const QString shape =
        answers ? QStringLiteral("%1 soru × %2 şık").arg(grid.rows).arg(grid.columns) : printedShape(grid);
    const QString name = QString::fromStdString(grid.name);
    FormGridRow row;
    row.index = index;
    row.kind = static_cast<int>(grid.kind);
    row.title = QStringLiteral("%1. blok · %2").arg(index + 1).arg(label);
    // A name equal to the label is dropped because the title already shows the label. The
    // two-argument arg() fills both places in one pass, so a "%1" inside a grid's name stays as it
    // is.
    row.detail = answers ? QStringLiteral("%1 · %2").arg(shape, questionRange(grid))
                         : (name.isEmpty() || name == label ? shape : QStringLiteral("%1 · %2").arg(name, shape));
    row.answers = answers;
    row.ignored = grid.kind == FormGridKind::ignored;
    // The draft counts questions from 0, the operator from 1. A grid without a first question also
    // gives 1 here, so the number has meaning only when answers is true.
    row.firstQuestionNumber = grid.firstQuestion + 1;
    row.canMoveUp = index > 0;
    row.canMoveDown = index + 1 < draft.gridCount();
    row.frame = frameOf(grid, draft.pageWidthMm(), draft.pageHeightMm());
    row.frameLabel = answers ? QStringLiteral("%1 · %2").arg(index + 1).arg(questionRange(grid))
                             : QStringLiteral("%1 · %2").arg(index + 1).arg(label);
    row.frameCaption = answers ? questionNumbers(grid) : label;
    for (const PointMm& centre : grid.centresMm)
        row.bubbles.append(QPointF(centre.x / draft.pageWidthMm(), centre.y / draft.pageHeightMm()));
    // Scaled by the width alone, unlike the centres, so a view must multiply it by the page width
    // to keep the bubbles round.
    row.bubbleRadius = grid.radiusMm / draft.pageWidthMm();
    return row;
}

QString unexpectedFailureText(const char* what) {
    return QStringLiteral("Beklenmeyen hata: %1").arg(QString::fromUtf8(what));
}

}  // namespace

FormDefinitionModel::FormDefinitionModel(QObject* parent)
    : FormDefinitionModel(makeFormLayoutLearningSourcePort(), parent) {}

// Takes the port from outside, so the model can run with another source of images and layouts than
// the one the default constructor makes.
FormDefinitionModel::FormDefinitionModel(std::shared_ptr<FormLayoutLearningPort> port, QObject* parent)
    : StoreListener(parent), _port(std::move(port)) {
    connect(this, &StoreListener::changed, this, &FormDefinitionModel::presentationChanged);
    // If the template id is set while there is no store, _loadKeptLayout finds no template and
    // does nothing. This connection runs it again when storeChanged arrives, so the two may be set
    // in either order.
    connect(this, &StoreListener::storeChanged, this, &FormDefinitionModel::_loadKeptLayout);
}

void FormDefinitionModel::setTemplateId(const QString& templateId) {
    if (templateId == _templateId) return;
    _templateId = templateId;
    // The old draft must go before the load, because _loadKeptLayout returns at once while a draft
    // stands. Corrections not yet saved are dropped here; hasUnsavedChanges lets the view ask
    // beforehand.
    _draft.reset();
    _keptJson.clear();
    _loadKeptLayout();
    // Needed although the load may signal too: it returns early without a signal when the template
    // is unknown or keeps no layout.
    emit presentationChanged();
}

// Looks the template up on every call and returns a copy, so callers see the store's present
// state. The result is empty without a store or when no template has this id; a value therefore
// also proves that store() is not null, which save relies on.
std::optional<ExamTemplate> FormDefinitionModel::_template() const {
    if (!store()) return std::nullopt;
    const std::string id = _templateId.toStdString();
    for (const ExamTemplate& examTemplate : store()->templates())
        if (examTemplate.templateId == id) return examTemplate;
    return std::nullopt;
}

// A kept layout that can no longer be read is left alone: a new proposal replaces it.
void FormDefinitionModel::_loadKeptLayout() {
    // A store change must not overwrite a proposal or corrections in progress.
    if (_draft) return;
    const std::optional<ExamTemplate> examTemplate = _template();
    if (!examTemplate || examTemplate->formLayout.empty()) return;
    try {
        _draft = FormLayoutDraft::parse(examTemplate->formLayout);
        // Taken from the parsed draft rather than from the stored text, so that differences in
        // spacing or a leftover guess mark do not count as unsaved changes.
        _keptJson = _draft->toConfirmedJson();
        _fromKeptLayout = true;
        _flatImagePath.clear();
    } catch (const FormLayoutError&) {
        _draft.reset();
    }
    emit presentationChanged();
}

QString FormDefinitionModel::templateTitle() const {
    const auto examTemplate = _template();
    return examTemplate ? QString::fromStdString(examTemplate->templateTitle) : QString();
}

QString FormDefinitionModel::countText() const {
    const auto examTemplate = _template();
    return examTemplate
               ? QStringLiteral("%1 Soru · %2 Şık").arg(examTemplate->questionCount).arg(examTemplate->choiceCount)
               : QString();
}

QString FormDefinitionModel::sourceText() const {
    if (!_draft)
        return QStringLiteral(
            "Formun doldurulmuş ya da boş bir görselini seçin; bloklar görselin üzerinde gösterilir.");
    // Must come before the guess check: after save the draft in memory can still carry the guess
    // mark, though its numbering now counts as confirmed.
    if (_fromKeptLayout)
        return QStringLiteral("Sınavın kayıtlı form düzeni. Yeni bir görselden çıkarmak için \"Görsel Seç\".");
    if (_draft->numberingGuessed())
        return QStringLiteral(
            "Soruların bloklara dağılımı tahmin edildi: her bloğun soru aralığını kağıtla karşılaştırın. "
            "Kaydedince bu sıra onaylanmış olur.");
    return QStringLiteral("Önerilen düzen: sıra, tür ve ilk soru yanlışsa düzeltin, sonra kaydedin.");
}

double FormDefinitionModel::pageAspect() const {
    // Until there is a draft the page is taken as upright A4, 210 by 297 mm, a ratio of about
    // 0.71.
    return _draft ? _draft->pageWidthMm() / _draft->pageHeightMm() : 210.0 / 297.0;
}

QList<FormGridRow> FormDefinitionModel::grids() const {
    QList<FormGridRow> rows;
    if (!_draft) return rows;
    for (int i = 0; i < _draft->gridCount(); ++i) rows.append(rowOf(*_draft, i));
    return rows;
}

// Compares whole JSON texts. With nothing kept, _keptJson is empty and a draft counts as unsaved;
// without a draft there is nothing to lose and the answer is false.
bool FormDefinitionModel::hasUnsavedChanges() const { return _draft && _draft->toConfirmedJson() != _keptJson; }

QString FormDefinitionModel::problem() const {
    if (!_draft) return {};
    const std::optional<std::string> problem = _draft->problem();
    return problem ? QString::fromStdString(*problem) : QString();
}

KavrixOptions FormDefinitionModel::kindOptions() {
    KavrixOptions options;
    for (const KindLabel& entry : kKindLabels)
        options.append({.value = static_cast<int>(entry.kind), .label = QString::fromUtf8(entry.label)});
    return options;
}

// A plain call for the view, which cannot await. A QCoro task starts at once and runs on after the
// returned object is dropped.
void FormDefinitionModel::requestLearn() { pickAndLearn(); }

QCoro::Task<> FormDefinitionModel::pickAndLearn() {
    if (busy()) co_return;
    // The model may be destroyed while the dialog is open. After the await, members may be touched
    // only once self is checked; the local port copy keeps the port alive until the call ends.
    const QPointer<FormDefinitionModel> self(this);
    const std::shared_ptr<FormLayoutLearningPort> port = _port;
    _busyMessage = kPickingMessage;
    _errorMessage.clear();
    emit presentationChanged();
    std::optional<QString> picked;
    QString error;
    try {
        QCoro::Task<std::optional<QString>> picking = port->pickImage();
        picked = co_await picking;
    } catch (const NativeDialogError&) {
        error = QStringLiteral("Görsel seçme penceresi açılamadı");
    }
    if (!self) co_return;
    // Has to be cleared before learn, which returns without doing anything while busy() is true.
    _busyMessage.reset();
    _errorMessage = error;
    emit presentationChanged();
    // No picked image, after a dialog that gave none or that failed, ends the run here and leaves
    // the current draft as it was.
    if (picked) {
        QCoro::Task<> learning = learn(*picked);
        co_await learning;
    }
}

// The path is taken by value: a coroutine keeps its own copy across the await, where a reference
// could outlive the caller's string.
QCoro::Task<> FormDefinitionModel::learn(QString imagePath) {
    const auto examTemplate = _template();
    if (busy() || !examTemplate) co_return;
    const QPointer<FormDefinitionModel> self(this);
    const std::shared_ptr<FormLayoutLearningPort> port = _port;
    _busyMessage = kLearningMessage;
    _errorMessage.clear();
    emit presentationChanged();
    std::optional<LearnedFormLayout> learned;
    QString error;
    try {
        QCoro::Task<LearnedFormLayout> learning = port->learn(
            imagePath, {.questionCount = examTemplate->questionCount, .choiceCount = examTemplate->choiceCount});
        learned = co_await learning;
    } catch (const SingleImageScanException& refusal) {
        // A refusal carries a text meant for the operator and is shown as it stands; other
        // exceptions get the "unexpected" wording below.
        error = QString::fromStdString(refusal.message());
    } catch (const std::exception& failure) {
        error = unexpectedFailureText(failure.what());
    }
    if (!self) co_return;
    _busyMessage.reset();
    // Runs after the busy state is cleared but before the signal, so the view sees the new draft
    // and the end of the wait in one update.
    if (learned) error = _takeProposal(learned->layoutJson, learned->flatImagePath);
    _errorMessage = error;
    emit presentationChanged();
}

QString FormDefinitionModel::_takeProposal(const std::string& layoutJson, const QString& flatImagePath) {
    // Looked up again instead of reusing the copy from learn, because the store or the template id
    // may have changed during the await. If the template is gone, the proposal is dropped without
    // a message.
    const auto examTemplate = _template();
    if (!examTemplate) return {};
    try {
        // Parsed into a local first: a damaged layout or a wrong question count leaves the former
        // draft, its image and its origin untouched.
        FormLayoutDraft draft = FormLayoutDraft::parse(layoutJson);
        if (draft.questionCount() != examTemplate->questionCount)
            return QStringLiteral("Önerilen düzen %1 soru için; sınav %2 soru.")
                .arg(draft.questionCount())
                .arg(examTemplate->questionCount);
        _draft = std::move(draft);
    } catch (const FormLayoutError& error) {
        return QString::fromUtf8(error.what());
    }
    _fromKeptLayout = false;
    _flatImagePath = flatImagePath;
    return {};
}

void FormDefinitionModel::showProposal(const QString& layoutJson, const QString& flatImagePath) {
    _errorMessage = _takeProposal(layoutJson.toStdString(), flatImagePath);
    emit presentationChanged();
}

// The one way for corrections to reach the draft. Edits are refused while busy, and the old error
// is cleared because it may no longer hold for the changed draft.
void FormDefinitionModel::_edit(const std::function<void(FormLayoutDraft&)>& change) {
    if (!_draft || busy()) return;
    change(*_draft);
    _errorMessage.clear();
    emit presentationChanged();
}

void FormDefinitionModel::moveUp(int index) {
    // On the first grid the target is -1, which moveGrid ignores; moveDown relies on the same
    // check at the end of the list.
    _edit([index](FormLayoutDraft& draft) { draft.moveGrid(index, index - 1); });
}

void FormDefinitionModel::moveDown(int index) {
    _edit([index](FormLayoutDraft& draft) { draft.moveGrid(index, index + 1); });
}

void FormDefinitionModel::setKind(int index, int kind) {
    // The number comes from the view, so it is checked before the cast. The check takes answers as
    // the lowest and ignored as the highest value of the enum; a kind added outside that span
    // would be refused.
    if (kind < static_cast<int>(FormGridKind::answers) || kind > static_cast<int>(FormGridKind::ignored)) return;
    _edit([index, kind](FormLayoutDraft& draft) { draft.setKind(index, static_cast<FormGridKind>(kind)); });
}

void FormDefinitionModel::setFirstQuestion(int index, int questionNumber) {
    if (questionNumber < kFirstQuestionMin || questionNumber > kFirstQuestionMax) return;
    // From the operator's 1-based number to the draft's 0-based one: 26 is stored as 25.
    _edit([index, questionNumber](FormLayoutDraft& draft) { draft.setFirstQuestion(index, questionNumber - 1); });
}

bool FormDefinitionModel::save() {
    if (!_draft || busy() || !_template()) return false;
    const QString why = problem();
    if (!why.isEmpty()) {
        _errorMessage = why;
        emit presentationChanged();
        return false;
    }
    // Set before the store is told, so that anything reading hasUnsavedChanges during that call
    // already gets false. A store change arriving meanwhile does not reload the layout, since the
    // draft stays in place.
    _keptJson = _draft->toConfirmedJson();
    store()->setTemplateLayout(_templateId, _keptJson);
    _fromKeptLayout = true;
    emit messageRequested(kSavedMessage);
    return true;
}

}  // namespace kavrix
