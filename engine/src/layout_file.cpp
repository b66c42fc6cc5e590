/*
 * Converts a form layout definition to and from JSON, and builds definitions from a measured sheet
 * or compares them with an exam. Loading parses the file's text and hands it to parseLayout, which
 * checks format and version first, then the page size, because bubble centres are tested against
 * it, then each grid, and last the question numbering across the answer grids. One bad grid
 * rejects the whole file, while several registration measures are simply left out when unusable.
 * Saving runs through layoutJson, whose member names must match those the parser reads.
 */
#include "omr_engine/layout_file.h"

#include "omr_engine/answer_json.h"
#include "omr_engine/print_thumbnail.h"

#include <omr_imaging/private_file.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace kavrix::engine {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* ignoredKindWord = "ignored";
// A page larger than this (mm) is no sheet of paper: A3 is 297 x 420.
constexpr double maxPageSideMm = 1000.0;
// Also caps the exam's question count. With rows and columns both at most 1000, their product
// stays within a million and cannot overflow an int.
constexpr int maxGridLines = 1000;

// Every malformed file gets the same message; the detail tells which check failed.
EngineFailure invalid(const std::string& detail) {
    return {status::layoutInvalid, "Form tanımı dosyası okunamadı", detail};
}

// Keeps three decimals, so 12.34567 is written as 12.346. It also hides the noise of a float
// widened to double: 0.1f would otherwise come out as 0.10000000149.
double rounded(double value) { return std::round(value * 1000.0) / 1000.0; }

Json pointJson(cv::Point2f p) { return Json::array({rounded(p.x), rounded(p.y)}); }

Json gridJson(const BubbleGrid& grid) {
    Json out = {{"kind", identityKindWord(grid.kind)}, {"name", grid.name}};
    // Only answer grids carry this member, and gridFrom demands it of them alone.
    if (grid.kind == GridKind::answers) out["firstQuestion"] = grid.firstQuestion;
    out["rows"] = grid.rows;
    out["columns"] = grid.columns;
    out["radiusMm"] = rounded(grid.radiusMm);
    Json centres = Json::array();
    for (const cv::Point2f& c : grid.centresMm) centres.push_back(pointJson(c));
    out["centresMm"] = std::move(centres);
    out["symbols"] = grid.symbols;
    return out;
}

// Inverts identityKindWord by trying each listed kind. A kind missing from this list can be
// written by gridJson but is refused as unknown when the file is loaded again.
std::optional<GridKind> kindFromWord(const std::string& word) {
    for (GridKind kind :
         {GridKind::answers, GridKind::studentNumber, GridKind::studentName, GridKind::booklet, GridKind::tcKimlikNo})
        if (word == identityKindWord(kind)) return kind;
    return std::nullopt;
}

bool isNumber(const Json& j) { return j.is_number() && std::isfinite(j.get<double>()); }

// Serves sizes and pitches as well as bubble centres, so it accepts negative values too and leaves
// the range to the caller.
std::optional<cv::Point2f> pointFrom(const Json& j) {
    if (!j.is_array() || j.size() != 2 || !isNumber(j[0]) || !isNumber(j[1])) return std::nullopt;
    return cv::Point2f(j[0].get<float>(), j[1].get<float>());
}

// Gives nullopt alike for a missing member, a value out of range and a number written with a
// fraction: 5 passes, 5.0 does not.
std::optional<int> intMember(const Json& j, const char* key, int low, int high) {
    if (!j.contains(key) || !j[key].is_number_integer()) return std::nullopt;
    // Read wider than int, so that a value beyond int's range fails the test below instead of
    // wrapping into it.
    const auto value = j[key].get<long long>();
    if (value < low || value > high) return std::nullopt;
    return static_cast<int>(value);
}

// One grid of the file; nullopt with the reason filled when it cannot be read.
std::optional<BubbleGrid> gridFrom(const Json& j, cv::Size2f pageMm, std::string& reason) {
    // Returns nullopt itself, so each failed check below can record its reason and leave in one
    // statement.
    const auto fail = [&](const std::string& why) {
        reason = why;
        return std::nullopt;
    };
    if (!j.is_object() || !j.contains("kind") || !j["kind"].is_string()) return fail("a grid has no kind");
    const std::string word = j["kind"].get<std::string>();
    const auto kind = kindFromWord(word);
    if (!kind) return fail("unknown grid kind: " + word);
    BubbleGrid grid;
    grid.kind = *kind;
    if (j.contains("name") && j["name"].is_string()) grid.name = j["name"].get<std::string>();
    const auto rows = intMember(j, "rows", 1, maxGridLines);
    const auto columns = intMember(j, "columns", 1, maxGridLines);
    if (!rows || !columns) return fail("a grid's rows or columns are missing");
    grid.rows = *rows;
    grid.columns = *columns;
    if (grid.kind == GridKind::answers) {
        // Counted from zero: a block with firstQuestion 0 and 40 rows covers the first 40
        // questions.
        const auto first = intMember(j, "firstQuestion", 0, maxGridLines * maxGridLines);
        if (!first) return fail("an answer grid has no firstQuestion");
        grid.firstQuestion = *first;
    }
    if (!j.contains("radiusMm") || !isNumber(j["radiusMm"]) || j["radiusMm"].get<double>() <= 0)
        return fail("a grid has no radiusMm");
    grid.radiusMm = j["radiusMm"].get<float>();
    // A missing member becomes null here, and the array test below then rejects it together with a
    // wrong count.
    const Json& centres = j.contains("centresMm") ? j["centresMm"] : Json();
    if (!centres.is_array() || centres.size() != static_cast<size_t>(grid.rows * grid.columns))
        return fail("a grid's centresMm do not number rows x columns");
    for (const Json& c : centres) {
        const auto p = pointFrom(c);
        // Centres exactly on the page's edge are accepted.
        if (!p || p->x < 0 || p->y < 0 || p->x > pageMm.width || p->y > pageMm.height)
            return fail("a bubble centre lies off the page");
        grid.centresMm.push_back(*p);
    }
    // Entries that are not strings are dropped, so in an identity grid they surface as a wrong
    // symbol count just below. An answer grid may have no symbols at all.
    if (j.contains("symbols") && j["symbols"].is_array())
        for (const Json& s : j["symbols"])
            if (s.is_string()) grid.symbols.push_back(s.get<std::string>());
    if (grid.kind != GridKind::answers && grid.symbols.size() != static_cast<size_t>(grid.rows))
        return fail("an identity grid needs one symbol per row");
    return grid;
}

// Answer grids number disjoint runs of questions within the exam.
std::string numberingProblem(const std::vector<BubbleGrid>& grids, int questions) {
    // Each span is half open, from the first question to one past the last: 0 to 20 and 20 to 40
    // touch without overlapping, while 15 to 35 after 0 to 20 is refused.
    std::vector<std::pair<int, int>> spans;
    for (const BubbleGrid& g : grids)
        if (g.kind == GridKind::answers) spans.emplace_back(g.firstQuestion, g.firstQuestion + g.rows);
    if (spans.empty()) return "the layout holds no answer grid";
    // Sorted by first question, so comparing each span with the one before it is enough to find an
    // overlap.
    std::sort(spans.begin(), spans.end());
    for (size_t i = 1; i < spans.size(); ++i)
        if (spans[i].first < spans[i - 1].second) return "two answer grids number the same questions";
    // The front span starts lowest, so if it lies beyond the exam all the others do too. Blocks
    // that run past the exam's last question are allowed.
    if (spans.front().first >= questions) return "no answer grid numbers the exam's questions";
    return {};
}

}  // namespace

// The print's ink is stored as hex next to its size, since thumbnailFromHex needs both to rebuild
// it. The method word is written but not read back by parseLayout.
Json layoutJson(const FormLayoutDefinition& d) {
    Json marks = Json::array();
    for (const cv::Rect2f& r : d.layout.registrationMarksMm)
        marks.push_back(Json::array({rounded(r.x), rounded(r.y), rounded(r.width), rounded(r.height)}));
    Json grids = Json::array();
    for (const BubbleGrid& g : d.layout.grids) grids.push_back(gridJson(g));
    return Json{
        {"format", layoutFormatName},
        {"version", layoutFormatVersion},
        {"questions", d.questions},
        {"choices", d.choices},
        {"pageMm", Json::array({rounded(d.layout.pageMm.width), rounded(d.layout.pageMm.height)})},
        {"registration",
         {{"method", "lattice"},
          {"paperEdges", d.reference.paperEdges},
          {"numberingGuessed", d.reference.numberingGuessed},
          {"bubbleDiameterMm", rounded(d.reference.print.diameterMm)},
          {"pitchMm", Json::array({rounded(d.reference.print.pitchAcrossMm), rounded(d.reference.print.pitchDownMm)})},
          {"print",
           {{"size", Json::array({d.reference.printInk.cols, d.reference.printInk.rows})},
            {"ink", thumbnailHex(d.reference.printInk)}}},
          {"marksMm", marks},
          {"timingTrack", d.layout.timingTrack}}},
        {"grids", grids}};
}

Outcome<FormLayoutDefinition> parseLayout(const Json& j) {
    if (!j.is_object() || !j.contains("format") || j["format"] != layoutFormatName)
        return EngineFailure{status::layoutInvalid, "Dosya bir Kavrix form tanımı değil",
                             "format is not kavrix-form-layout"};
    if (!j.contains("version") || !j["version"].is_number_integer()) return invalid("no version");
    // Only the exact version is accepted; older and newer files are both refused.
    if (j["version"].get<long long>() != layoutFormatVersion)
        return EngineFailure{status::layoutInvalid, "Form tanımı dosyasının sürümü bu okuma motorunca desteklenmiyor",
                             "version " + j["version"].dump()};
    FormLayoutDefinition d;
    const auto questions = intMember(j, "questions", 1, maxGridLines);
    const auto choices = intMember(j, "choices", 2, 26);
    if (!questions || !choices) return invalid("questions or choices missing");
    d.questions = *questions;
    d.choices = *choices;
    const auto page = j.contains("pageMm") ? pointFrom(j["pageMm"]) : std::nullopt;
    if (!page || page->x <= 0 || page->y <= 0 || page->x > maxPageSideMm || page->y > maxPageSideMm)
        return invalid("pageMm");
    d.layout.pageMm = {page->x, page->y};
    // A definition without this block still loads, and its reference keeps the default values.
    if (j.contains("registration") && j["registration"].is_object()) {
        const Json& r = j["registration"];
        d.reference.paperEdges = r.value("paperEdges", false);
        d.reference.numberingGuessed = r.value("numberingGuessed", false);
        if (r.contains("bubbleDiameterMm") && isNumber(r["bubbleDiameterMm"]) &&
            r["bubbleDiameterMm"].get<double>() > 0)
            d.reference.print.diameterMm = r["bubbleDiameterMm"].get<double>();
        // Both pitches are taken or neither: [5.0, 0] leaves the two at their defaults.
        if (const auto pitch = r.contains("pitchMm") ? pointFrom(r["pitchMm"]) : std::nullopt;
            pitch && pitch->x > 0 && pitch->y > 0) {
            d.reference.print.pitchAcrossMm = pitch->x;
            d.reference.print.pitchDownMm = pitch->y;
        }
        // A print that does not fit its size is left out: the bubbles alone then place the sheet.
        if (r.contains("print") && r["print"].is_object()) {
            const Json& print = r["print"];
            const auto size = print.contains("size") ? pointFrom(print["size"]) : std::nullopt;
            if (size && print.contains("ink") && print["ink"].is_string())
                d.reference.printInk = thumbnailFromHex(print["ink"].get<std::string>(),
                                                        {static_cast<int>(size->x), static_cast<int>(size->y)});
        }
        d.layout.timingTrack = r.value("timingTrack", false);
        // Each mark is x, y, width and height in that order. One that is not four numbers is
        // skipped without failing the file.
        if (r.contains("marksMm") && r["marksMm"].is_array())
            for (const Json& m : r["marksMm"])
                if (m.is_array() && m.size() == 4 && isNumber(m[0]) && isNumber(m[1]) && isNumber(m[2]) &&
                    isNumber(m[3]))
                    d.layout.registrationMarksMm.emplace_back(m[0].get<float>(), m[1].get<float>(), m[2].get<float>(),
                                                              m[3].get<float>());
    }
    if (!j.contains("grids") || !j["grids"].is_array()) return invalid("no grids");
    for (const Json& g : j["grids"]) {
        // The object test must come first because value() throws on anything else; such an entry
        // goes on to gridFrom, which refuses it with a reason. An ignored grid is skipped before
        // its other members are checked.
        if (g.is_object() && g.value("kind", "") == ignoredKindWord) continue;
        std::string reason;
        std::optional<BubbleGrid> grid = gridFrom(g, d.layout.pageMm, reason);
        if (!grid) return invalid(reason);
        if (grid->kind == GridKind::answers && grid->columns != d.choices)
            return invalid("an answer grid's columns differ from choices");
        d.layout.grids.push_back(std::move(*grid));
    }
    if (const std::string problem = numberingProblem(d.layout.grids, d.questions); !problem.empty())
        return EngineFailure{status::layoutInvalid, "Form tanımındaki cevap bloklarının soru numaraları geçersiz",
                             problem};
    return d;
}

// Positive counts from the caller win; otherwise they come from the answer grids. Blocks starting
// at 0 and 20 with 20 rows each give 40 questions, and the widest block gives the choices.
FormLayoutDefinition learnedDefinition(const SheetLayout& layout, int questions, int choices,
                                       const LayoutReference& reference) {
    FormLayoutDefinition d;
    d.layout = layout;
    // layoutJson does not write this member, so clearing it keeps the definition to what a saved
    // file can hold.
    for (BubbleGrid& g : d.layout.grids) g.lineMisfitMm.clear();
    int rows = 0, widest = 0;
    for (const BubbleGrid& g : layout.grids)
        if (g.kind == GridKind::answers) {
            rows = std::max(rows, g.firstQuestion + g.rows);
            widest = std::max(widest, g.columns);
        }
    d.questions = questions > 0 ? questions : rows;
    d.choices = choices > 0 ? choices : widest;
    d.reference = reference;
    return d;
}

// Answers nullopt when the layout can serve the exam. A choice count of 0 skips that check, and
// spare rows are fine: a 40-question layout takes a 30-question exam but not one of 50.
std::optional<EngineFailure> shapeMismatch(const FormLayoutDefinition& d, int questions, int choices) {
    int rows = 0;
    for (const BubbleGrid& g : d.layout.grids)
        if (g.kind == GridKind::answers) rows = std::max(rows, g.firstQuestion + g.rows);
    if (choices > 0 && choices != d.choices)
        return EngineFailure{status::layoutMismatch, "Form tanımının şık sayısı sınavınkinden farklı",
                             "layout " + std::to_string(d.choices) + " choices, exam " + std::to_string(choices)};
    if (questions > rows)
        return EngineFailure{status::layoutMismatch, "Form tanımı sınavın soru sayısından az soru tutuyor",
                             "layout " + std::to_string(rows) + " questions, exam " + std::to_string(questions)};
    return std::nullopt;
}

Outcome<FormLayoutDefinition> loadLayoutFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return EngineFailure{status::layoutInvalid, "Form tanımı dosyası bulunamadı", path};
    std::stringstream text;
    text << in.rdbuf();
    // The last argument turns parse exceptions off; broken text gives a discarded value instead,
    // which must be tested before use.
    const Json j = Json::parse(text.str(), nullptr, false);
    if (j.is_discarded()) return invalid("not JSON: " + path);
    return parseLayout(j);
}

// An empty string means success; otherwise the result is the message to show.
std::string saveLayoutFile(const std::string& path, const FormLayoutDefinition& definition) {
    const std::string text = layoutJson(definition).dump(2) + "\n";
    // This only views the text's bytes, so the string must stay alive and unchanged until the
    // write is done.
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    if (const std::error_code error = imaging::publishPrivateFile(path, bytes))
        return "Form tanımı kaydedilemedi: " + error.message() + " (" + path + ")";
    return {};
}

}  // namespace kavrix::engine
