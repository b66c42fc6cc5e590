/*
 * Holds a form layout as its JSON document and lets its grids be reordered, retyped and
 * renumbered. parse checks the structure once, and the other methods read fields on the strength
 * of that check. Edits go straight into the JSON, so fields this code does not know survive until
 * toConfirmedJson writes them out. Question numbers are 0-based inside and become 1-based only in
 * texts. Edits may leave gaps or overlaps between answer blocks; problem() finds them and must be
 * asked before the layout is kept.
 */
#include "form_layout_draft.h"

#include <algorithm>
#include <map>

namespace kavrix {

namespace {

using nlohmann::ordered_json;

constexpr const char* kFormat = "kavrix-form-layout";
constexpr int kVersion = 1;

// Pairs a kind with its word in the JSON. Changing a word would make layouts already kept read as
// ignored for that kind.
struct KindWord {
    FormGridKind kind;
    const char* word;
};
constexpr KindWord kKindWords[] = {
    {FormGridKind::answers, "answers"},         {FormGridKind::studentNumber, "studentNumber"},
    {FormGridKind::studentName, "studentName"}, {FormGridKind::booklet, "booklet"},
    {FormGridKind::tcKimlikNo, "tcKimlikNo"},   {FormGridKind::ignored, "ignored"},
};

[[noreturn]] void damaged(const std::string& what) { throw FormLayoutError("Form düzeni bozuk: " + what); }

// Zero passes, so a grid may have no rows. Where zero makes no sense, as for questions and
// choices, parse checks for it separately. The type test comes first because get would throw on a
// string or null.
bool isCount(const ordered_json& value) { return value.is_number_integer() && value.get<long long>() >= 0; }

bool isPositiveNumber(const ordered_json& value) { return value.is_number() && value.get<double>() > 0; }

// Checks what grid() later reads without asking, and names the block by its 1-based place in the
// list.
void checkGrid(const ordered_json& grid, std::size_t index) {
    const std::string where = std::to_string(index + 1) + ". blok";
    if (!grid.is_object() || !grid.contains("kind") || !grid["kind"].is_string()) damaged(where + " türü belirsiz");
    // A missing key yields null, which isCount refuses, so absent and malformed counts end in the
    // same message.
    if (!isCount(grid.value("rows", ordered_json())) || !isCount(grid.value("columns", ordered_json())))
        damaged(where + " satır ve sütun sayısı yok");
    const ordered_json centres = grid.value("centresMm", ordered_json());
    // One centre per bubble: 25 rows of 5 columns need exactly 125 centres.
    const auto cells = grid["rows"].get<std::size_t>() * grid["columns"].get<std::size_t>();
    if (!centres.is_array() || centres.size() != cells) damaged(where + " kabarcık sayısı satır × sütun değil");
    for (const ordered_json& centre : centres)
        if (!centre.is_array() || centre.size() != 2 || !centre[0].is_number() || !centre[1].is_number())
            damaged(where + " kabarcık konumu sayı değil");
    if (grid.contains("firstQuestion") && !isCount(grid["firstQuestion"]))
        damaged(where + " ilk soru numarası geçersiz");
}

// Collapses sorted indexes into runs of consecutive ones.
std::vector<std::pair<int, int>> runsOf(const std::vector<int>& sorted) {
    std::vector<std::pair<int, int>> runs;
    for (const int value : sorted) {
        // A value right after the run's end extends it, a larger one opens a new run, and a
        // repeated one fits neither branch and is skipped. So 0, 1, 1, 2, 5 becomes (0, 2) and (5,
        // 5).
        if (!runs.empty() && value == runs.back().second + 1)
            runs.back().second = value;
        else if (runs.empty() || value != runs.back().second)
            runs.emplace_back(value, value);
    }
    return runs;
}

}  // namespace

const char* formGridKindWord(FormGridKind kind) {
    for (const KindWord& entry : kKindWords)
        if (entry.kind == kind) return entry.word;
    return "ignored";
}

FormGridKind formGridKindOfWord(const std::string& word) {
    for (const KindWord& entry : kKindWords)
        if (word == entry.word) return entry.kind;
    // An unknown word reads as ignored, so a layout with a kind this code lacks still opens. The
    // word itself stays in the JSON until setKind replaces it.
    return FormGridKind::ignored;
}

// Expects ascending 0-based questions and prints them 1-based: 0, 1, 2, 5 gives "1–3, 6". An empty
// list gives an empty text.
std::string questionRangesText(const std::vector<int>& sortedQuestions) {
    std::string text;
    for (const auto& [first, last] : runsOf(sortedQuestions)) {
        if (!text.empty()) text += ", ";
        text += std::to_string(first + 1);
        if (last > first) text += "–" + std::to_string(last + 1);
    }
    return text;
}

FormLayoutDraft FormLayoutDraft::parse(const std::string& text) {
    // Checked with accept first, so that malformed text ends in a FormLayoutError, the type
    // callers catch, and not in the JSON library's own exception.
    if (!ordered_json::accept(text)) throw FormLayoutError("Form düzeni okunamadı: geçerli bir JSON değil");
    FormLayoutDraft draft;
    draft._layout = ordered_json::parse(text);
    const ordered_json& layout = draft._layout;
    if (!layout.is_object() || layout.value("format", ordered_json()) != kFormat)
        throw FormLayoutError("Bu dosya bir Kavrix form düzeni değil");
    if (layout.value("version", ordered_json()) != kVersion)
        throw FormLayoutError("Form düzeninin sürümü desteklenmiyor");
    const ordered_json questions = layout.value("questions", ordered_json());
    if (!isCount(questions) || questions.get<int>() == 0) damaged("soru sayısı yok");
    const ordered_json page = layout.value("pageMm", ordered_json());
    if (!page.is_array() || page.size() != 2 || !isPositiveNumber(page[0]) || !isPositiveNumber(page[1]))
        damaged("sayfa ölçüsü yok");
    if (!layout.contains("grids") || !layout["grids"].is_array()) damaged("blok listesi yok");
    // Comes after the check that grids is an array; checkGrid throws at the first damaged block.
    for (std::size_t i = 0; i < layout["grids"].size(); ++i) checkGrid(layout["grids"][i], i);
    const ordered_json choices = layout.value("choices", ordered_json());
    if (!isCount(choices) || choices.get<int>() == 0) damaged("şık sayısı yok");
    draft._questions = questions.get<int>();
    draft._choices = choices.get<int>();
    draft._pageWidthMm = page[0].get<double>();
    draft._pageHeightMm = page[1].get<double>();
    return draft;
}

// at() throws when the index is out of range, and a negative index turns into a huge one. The
// editing methods therefore check the index before they come here.
ordered_json& FormLayoutDraft::_grid(int index) { return _layout["grids"].at(static_cast<std::size_t>(index)); }

const ordered_json& FormLayoutDraft::_grid(int index) const {
    return _layout["grids"].at(static_cast<std::size_t>(index));
}

// Builds a copy, so changing the view does not change the layout. Optional fields get defaults: an
// empty name, first question 0 and radius 0.
FormGridView FormLayoutDraft::grid(int index) const {
    const ordered_json& grid = _grid(index);
    FormGridView view{
        .kind = formGridKindOfWord(grid["kind"].get<std::string>()),
        .name = grid.value("name", ordered_json()).is_string() ? grid["name"].get<std::string>() : std::string(),
        .rows = grid["rows"].get<int>(),
        .columns = grid["columns"].get<int>(),
        .firstQuestion = grid.value("firstQuestion", 0),
        .radiusMm = grid.value("radiusMm", ordered_json()).is_number() ? grid["radiusMm"].get<double>() : 0.0,
    };
    for (const ordered_json& centre : grid["centresMm"])
        view.centresMm.push_back({centre[0].get<double>(), centre[1].get<double>()});
    return view;
}

void FormLayoutDraft::moveGrid(int from, int to) {
    ordered_json& grids = _layout["grids"];
    const int count = gridCount();
    if (from < 0 || from >= count || to < 0 || to >= count || from == to) return;
    ordered_json moved = std::move(grids[static_cast<std::size_t>(from)]);
    grids.erase(grids.begin() + from);
    // `to` is the place in the finished list, counted after the removal. Moving 0 to 2 in A, B, C
    // leaves B, C and then inserts at 2, giving B, C, A.
    grids.insert(grids.begin() + to, std::move(moved));
    // The new order decides the numbering, so first questions set by hand before the move are
    // replaced.
    renumberAnswers();
}

void FormLayoutDraft::setKind(int index, FormGridKind kind) {
    if (index < 0 || index >= gridCount()) return;
    ordered_json& grid = _grid(index);
    const bool wasAnswers = formGridKindOfWord(grid["kind"].get<std::string>()) == FormGridKind::answers;
    grid["kind"] = formGridKindWord(kind);
    // Only answer blocks carry a first question; a stale one would otherwise be written out with
    // the layout.
    if (kind != FormGridKind::answers) grid.erase("firstQuestion");
    // A block that joins or leaves the answers shifts the questions of those after it. A change
    // between two other kinds leaves the numbering alone.
    if (wasAnswers || kind == FormGridKind::answers) renumberAnswers();
}

// Changes this block alone; later blocks keep their numbers, so that a form with an unusual order
// can be described. Overlaps and gaps that result are reported by problem().
void FormLayoutDraft::setFirstQuestion(int index, int firstQuestion) {
    if (index < 0 || index >= gridCount() || firstQuestion < 0 || grid(index).kind != FormGridKind::answers) return;
    _grid(index)["firstQuestion"] = firstQuestion;
}

// Numbers the answer blocks one after another in list order: two blocks of 20 rows start at 0 and
// 20. Grids of other kinds are passed over and use up no numbers.
void FormLayoutDraft::renumberAnswers() {
    int next = 0;
    for (ordered_json& grid : _layout["grids"]) {
        if (formGridKindOfWord(grid["kind"].get<std::string>()) != FormGridKind::answers) continue;
        grid["firstQuestion"] = next;
        next += grid["rows"].get<int>();
    }
}

bool FormLayoutDraft::numberingGuessed() const {
    const ordered_json registration = _layout.value("registration", ordered_json());
    return registration.is_object() && registration.value("numberingGuessed", false) == true;
}

// Returns the first obstacle found, or nothing when each question lies in exactly one answer
// block. Faults of a single block come first, in list order, then the coverage of the whole exam.
std::optional<std::string> FormLayoutDraft::problem() const {
    std::map<int, int> blocksOf;
    bool anyAnswers = false;
    for (int i = 0; i < gridCount(); ++i) {
        const FormGridView view = grid(i);
        const std::string block = std::to_string(i + 1) + ". blok";
        // An identity grid reads one symbol per row; a grid found as answers has none.
        const ordered_json symbols = _grid(i).value("symbols", ordered_json());
        if (view.kind != FormGridKind::answers && view.kind != FormGridKind::ignored &&
            (!symbols.is_array() || static_cast<int>(symbols.size()) != view.rows))
            return block +
                   " kimlik alanı olarak okunamaz: satırlarının işaretleri yok. \"Cevaplar\" ya da \"Yok Say\" seçin.";
        if (view.kind != FormGridKind::answers) continue;
        if (view.columns != _choices)
            return block + " " + std::to_string(view.columns) + " sütunlu; cevap bloğu " + std::to_string(_choices) +
                   " şıklı olmalı.";
        anyAnswers = true;
        // Rows past the last question are not counted: with 40 questions, a block of 20 rows
        // starting at 30 covers 30 to 39, and its other rows are no problem.
        for (int q = view.firstQuestion; q < view.firstQuestion + view.rows && q < _questions; ++q) ++blocksOf[q];
    }
    if (!anyAnswers) return "Form düzeninde cevap bloğu yok: en az bir bloğu \"Cevaplar\" yapın.";
    std::vector<int> missing;
    std::vector<int> twice;
    for (int q = 0; q < _questions; ++q) {
        const int blocks = blocksOf.count(q) ? blocksOf.at(q) : 0;
        if (blocks == 0) missing.push_back(q);
        if (blocks > 1) twice.push_back(q);
    }
    // Told before the missing ones, since an overlap often causes the gap. Two blocks of 20 that
    // both start at 0 in an exam of 40 cover 1–20 twice and leave 21–40 out; correcting the second
    // start cures both.
    if (!twice.empty())
        return "Bu sorular birden çok blokta: " + questionRangesText(twice) + ". Blokların ilk sorularını düzeltin.";
    if (!missing.empty())
        return "Bu sorular hiçbir blokta yok: " + questionRangesText(missing) + " (sınav " +
               std::to_string(_questions) + " soru).";
    return std::nullopt;
}

// Works on a copy, so the draft keeps its guess mark. The mark is cleared only where it exists and
// is never added. ordered_json keeps the order of keys, so an unchanged layout gives the same text
// each time, which the comparison for unsaved changes needs.
std::string FormLayoutDraft::toConfirmedJson() const {
    ordered_json confirmed = _layout;
    if (confirmed.contains("registration") && confirmed["registration"].is_object() &&
        confirmed["registration"].contains("numberingGuessed"))
        confirmed["registration"]["numberingGuessed"] = false;
    return confirmed.dump(2);
}

}  // namespace kavrix
