// Runs omr_vision_cli over folders of foreign forms made by kavrix-foreign-forms and prints, per
// capture condition and per design: single marks read right, blanks right, several marks
// flagged, silent errors, correct answers still flagged, failed runs, and the engine's median
// wall time beside a process that only decodes the same file; pages lying turned apart from
// upright ones where a folder has both.
//   foreign_forms_bench [--jobs N] [--limit N] [--engine PATH] [--sheets] DIR...
// --sheets also prints one line per sheet: its failure or its first misread questions.
// Each DIR holds images with a truth file of the same stem (.json, the real set's entry shape).
#include "../engine/bench_figures.h"
#include "../engine/child_process.h"
#include "foreign_score.h"

#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

namespace fs = std::filesystem;
using nlohmann::json;
using namespace kavrix::bench;

namespace {

// Replaced by --engine while arguments are parsed, before any worker thread starts, so the workers
// read it without a lock.
std::string enginePath = KAVRIX_ENGINE_EXECUTABLE;

struct Sheet {
    fs::path image;
    json truth;
};

// An empty failure means answer holds the engine's JSON; otherwise answer stays null. Both times
// are filled in either case.
struct Run {
    json answer;
    std::string failure;
    double engineMs = 0.0;
    double floorMs = 0.0;
};

// The three vectors grow together, one entry per run, failed runs included, so the medians cover
// those too.
struct Group {
    ForeignScore score;
    std::vector<double> engineMs, floorMs, ratios;
};

// Pairs truth files with their images. A file that doesn't parse, lacks "file" or "answers", or
// names an image that isn't there is passed over silently, so the sheet count printed later covers
// only usable pairs.
std::vector<Sheet> listSheets(const fs::path& dir, size_t limit) {
    std::vector<Sheet> sheets;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().extension() != ".json" || entry.path().filename() == "truth.json") continue;
        std::ifstream in(entry.path());
        json truth = json::parse(in, nullptr, false);
        if (!truth.is_object() || !truth.contains("file") || !truth.contains("answers")) continue;
        // The name is copied out before truth is moved into the list below.
        const fs::path image = dir / truth["file"].get<std::string>();
        if (fs::exists(image)) sheets.push_back({image, std::move(truth)});
    }
    // Directory order is unspecified, so sorting comes before the cut; otherwise --limit could
    // pick different sheets from run to run. A limit of 0 keeps all.
    std::sort(sheets.begin(), sheets.end(), [](const Sheet& a, const Sheet& b) { return a.image < b.image; });
    if (limit > 0 && sheets.size() > limit) sheets.resize(limit);
    return sheets;
}

Run runSheet(const Sheet& sheet, const fs::path& outDir) {
    Run run;
    // The floor and the engine run back to back on the same file, so both see the same machine load.
    run.floorMs = runChild(KAVRIX_DECODE_FLOOR_EXECUTABLE, {sheet.image.string()}).wallMs;
    // The engine is told the form's size from the truth file, where both counts must be numbers
    // because get<int> throws on anything else.
    const ChildRun engine = runChild(enginePath, {"--input", sheet.image.string(), "--out-dir", outDir.string(),
                                                  "--questions", std::to_string(sheet.truth["questions"].get<int>()),
                                                  "--choices", std::to_string(sheet.truth["choices"].get<int>())});
    run.engineMs = engine.wallMs;
    // Output of a failed engine is not parsed; the sheet still counts, with its exit code as the
    // reason.
    if (engine.exitCode != 0) {
        run.failure = "exit " + std::to_string(engine.exitCode);
        return run;
    }
    run.answer = engineAnswer(engine.out);
    if (run.answer.is_null()) run.failure = "no JSON answer";
    return run;
}

// Shares the sheets among the given number of threads and returns the results in sheet order,
// whichever finishes first, so that callers can pair both lists by index.
std::vector<Run> runAll(const std::vector<Sheet>& sheets, int jobs, const fs::path& outRoot) {
    // Sized in full beforehand: workers write to separate elements and the vector never
    // reallocates under them, so no lock is needed.
    std::vector<Run> runs(sheets.size());
    std::atomic<size_t> next{0};
    std::vector<std::thread> workers;
    for (int j = 0; j < jobs; ++j) {
        workers.emplace_back([&, j] {
            // One output folder per worker keeps engines running at the same time from writing
            // over each other. Later input folders reuse it.
            const fs::path outDir = outRoot / std::to_string(j);
            fs::create_directories(outDir);
            // The atomic increment hands each index to one worker, and a worker stops at the first
            // index past the end. With 3 sheets and 2 workers, next finishes at 5.
            for (size_t i; (i = next++) < sheets.size();) runs[i] = runSheet(sheets[i], outDir);
        });
    }
    // The workers hold references to runs, next and sheets, so they must end before this function
    // returns.
    for (auto& w : workers) w.join();
    return runs;
}

void printHeader() {
    // The column widths repeat those in printLine; change both together.
    std::printf("%-7s %-16s %6s %6s %8s %8s %8s %6s %8s %8s %6s %9s %9s %6s\n", "cond", "design", "sheets", "q",
                "single", "blank", "multi", "silent", "silent%", "falseflg", "failed", "engine ms", "floor ms",
                "ratio");
}

void printLine(const std::string& condition, const std::string& design, const Group& g) {
    const ForeignScore& s = g.score;
    // The percentages have different bases: silent% is taken over all questions, falseflg only
    // over the correct answers.
    std::printf("%-7s %-16s %6ld %6ld %8s %8s %8s %6ld %8s %8s %6ld %9.1f %9.1f %6.2f\n", condition.c_str(),
                design.c_str(), s.sheets, s.questions, percent(s.single.right, s.single.total).c_str(),
                percent(s.blank.right, s.blank.total).c_str(), percent(s.multi.right, s.multi.total).c_str(), s.silent,
                percent(s.silent, s.questions).c_str(), percent(s.correctFlagged, s.correct()).c_str(), s.failedRuns,
                median(g.engineMs), median(g.floorMs), median(g.ratios));
}

void printDetails(const std::string& condition, const ForeignScore& s) {
    std::printf("  %s by mark:", condition.c_str());
    for (const auto& [mark, count] : s.byMark)
        std::printf(" %s %s (%ld)", mark.c_str(), percent(count.right, count.total).c_str(), count.total);
    std::printf(
        "\n  %s multi as \"double\" %s, answers of another length %ld, student number %ld/%ld (given %ld, wrong %ld), "
        "booklet %ld/%ld\n",
        condition.c_str(), percent(s.multiAsDouble, s.multi.total).c_str(), s.shortAnswers, s.studentNumber.right,
        s.studentNumber.total, s.studentNumberGiven, s.studentNumberWrong, s.booklet.right, s.booklet.total);
    for (const auto& [reason, n] : s.failures)
        std::printf("  %s failed %ld: %s\n", condition.c_str(), n, reason.c_str());
}

constexpr std::size_t kMisreadsShown = 8;

// Scores the sheet alone in a fresh ForeignScore, through the same add as the group totals, so the
// line agrees with what the sheet adds to the tables.
void printSheet(const Sheet& sheet, const Run& run) {
    ForeignScore one;
    one.add(sheet.truth, run.answer, run.failure);
    std::string detail = one.failures.empty() ? std::string() : one.failures.begin()->first;
    // With 10 misreads the first 8 are listed, followed by "...".
    for (std::size_t i = 0; i < one.misreads.size() && i < kMisreadsShown; ++i) detail += " " + one.misreads[i];
    if (one.misreads.size() > kMisreadsShown) detail += " ...";
    std::printf("  %-36s q %3ld right %3ld silent %3ld flagged %3ld %7.1f ms %s\n",
                sheet.image.filename().string().c_str(), one.questions,
                one.single.right + one.blank.right + one.multi.right, one.silent, one.flagged, run.engineMs,
                detail.c_str());
}

void addTo(Group& g, const Sheet& sheet, const Run& run) {
    g.score.add(sheet.truth, run.answer, run.failure);
    g.engineMs.push_back(run.engineMs);
    g.floorMs.push_back(run.floorMs);
    // The ratio is taken per sheet, so the printed figure is the median of ratios, not the ratio
    // of the two medians. 120 ms over a 40 ms floor gives 3.0; the 0.01 ms minimum prevents
    // division by zero.
    g.ratios.push_back(run.engineMs / std::max(0.01, run.floorMs));
}

}  // namespace

int main(int argc, char** argv) {
    // Line buffering shows each finished line at once, even when the output goes to a pipe or file
    // during a long run.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    int jobs = 1;
    size_t limit = 0;
    bool perSheet = false;
    std::vector<fs::path> dirs;
    // An option that needs a value but comes last matches none of its branches and falls through
    // to the '-' test, which leads to the usage text.
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--jobs" && i + 1 < argc)
            jobs = std::max(1, std::atoi(argv[++i]));
        else if (a == "--engine" && i + 1 < argc)
            enginePath = argv[++i];
        else if (a == "--sheets")
            perSheet = true;
        else if (a == "--limit" && i + 1 < argc)
            limit = static_cast<size_t>(std::max(0, std::atoi(argv[++i])));
        else if (a.starts_with('-') || !fs::is_directory(a)) {  // --help, a misspelt option, a missing folder
            // Emptying the list drops folders already accepted, so the one check below handles
            // both a bad argument and a missing folder.
            dirs.clear();
            break;
        } else
            dirs.emplace_back(a);
    }
    if (dirs.empty()) {
        std::fprintf(stderr, "usage: foreign_forms_bench [--jobs N] [--limit N] [--engine PATH] [--sheets] DIR...\n");
        return 2;
    }
    const fs::path outRoot = fs::temp_directory_path() / ("foreign_forms_bench_" + std::to_string(::getpid()));
    // These groups live across all folders, so sheets of one condition from several folders are
    // added together.
    std::map<std::string, Group> byCondition;
    std::map<std::pair<std::string, std::string>, Group> byDesign;
    std::map<std::pair<std::string, std::string>, Group> byTurn;  // pages lying turned apart from upright ones
    for (const fs::path& dir : dirs) {
        // The limit applies to each folder separately, not to the whole run.
        const std::vector<Sheet> sheets = listSheets(dir, limit);
        const std::vector<Run> runs = runAll(sheets, jobs, outRoot);
        for (size_t i = 0; i < sheets.size(); ++i) {
            const std::string condition = sheets[i].truth.value("condition", "?");
            addTo(byCondition[condition], sheets[i], runs[i]);
            // The design falls back to "form" and then to "?", so a sheet without either still
            // gets a row.
            addTo(byDesign[{condition, sheets[i].truth.value("design", sheets[i].truth.value("form", "?"))}], sheets[i],
                  runs[i]);
            // A truth file without this entry counts as upright.
            const int turned = sheets[i].truth.value("turned_degrees", 0);
            addTo(byTurn[{condition, turned == 0 ? "upright" : "turned " + std::to_string(turned)}], sheets[i],
                  runs[i]);
        }
        std::printf("%s: %zu sheets\n", dir.string().c_str(), sheets.size());
        if (perSheet)
            for (size_t i = 0; i < sheets.size(); ++i) printSheet(sheets[i], runs[i]);
    }
    fs::remove_all(outRoot);

    std::printf(
        "\nengine %s, %d at once; single = one-letter truths read as that letter, blank = read as none, multi =\n"
        "several-mark truths listed in suspects, silent = wrong and not listed, falseflg = right but still listed,\n"
        "times are medians per image, ratio = engine over decode floor\n\n",
        enginePath.c_str(), jobs);
    printHeader();
    for (const auto& [condition, group] : byCondition) {
        for (const auto& [key, g] : byDesign)
            if (key.first == condition) printLine(condition, key.second, g);
        // The upright and turned rows appear only if the condition has at least one turned page;
        // otherwise the upright row would merely repeat ALL.
        const bool anyTurned = std::any_of(byTurn.begin(), byTurn.end(), [&](const auto& entry) {
            return entry.first.first == condition && entry.first.second != "upright";
        });
        for (const auto& [key, g] : byTurn)
            if (anyTurned && key.first == condition) printLine(condition, key.second, g);
        printLine(condition, "ALL", group);
        printDetails(condition, group.score);
        std::printf("\n");
    }
    return 0;
}
