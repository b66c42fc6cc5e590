// Learned form layouts on sheets with known answers: per form design, the layout is learned from one
// sheet and every other sheet of the design is read twice, against the layout and template-free,
// back to back so both runs see the same machine load. Prints per design and for all designs: single
// marks read right, blanks right, several marks flagged, silent errors, correct answers still flagged,
// failed runs, the median wall and processor time per sheet of both readings with the median of
// their per-sheet ratio, and the student numbers read right (in the answer or among its number grids)
// of those with a truth, how many of them the answer gives as its own number (what the app keeps) and
// how many numbers it gives wrong. Then each design's layout is given to the other designs' sheets,
// which must all be refused.
//   layout_bench [--jobs N] [--engine PATH] [--learn DESIGN=FILE]... [--wrong-limit N] [--sheets] DIR...
// A DIR holds images with their truth (the real set's entry shape) either in one truth.json list or in
// a file of the same stem each. The design is the truth's "design", else its "form". --learn names the
// image a design is learned from (default: its first sheet that learns); that sheet is not scored.
#include "../engine/bench_figures.h"
#include "../engine/child_process.h"
#include "../foreign_forms/foreign_score.h"

#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <thread>

namespace fs = std::filesystem;
using nlohmann::json;
using namespace kavrix::bench;

namespace {

std::string enginePath = KAVRIX_ENGINE_EXECUTABLE;

struct Sheet {
    fs::path image;
    json truth;
    std::string design;
};

struct Reading {
    json answer;
    std::string failure;
    double wallMs = 0.0;
    double cpuMs = 0.0;
};

struct Paired {
    Reading layout;
    Reading free;
};

struct Design {
    std::vector<Sheet> sheets;
    fs::path layoutPath;
    std::string learnedFrom;
    std::vector<Paired> runs;  // one per sheet other than the learned one, in `scored` order
    std::vector<const Sheet*> scored;
};

struct Options {
    int jobs = 1;
    std::map<std::string, std::string> learnFrom;  // design -> image file name
    std::size_t wrongLimit = 2;
    bool perSheet = false;
    std::vector<fs::path> dirs;
};

std::string designOf(const json& truth) { return truth.value("design", truth.value("form", std::string("?"))); }

void addSheet(std::vector<Sheet>& sheets, const fs::path& dir, const json& truth) {
    if (!truth.is_object() || !truth.contains("file") || !truth.contains("answers")) return;
    const fs::path image = dir / truth["file"].get<std::string>();
    if (fs::exists(image)) sheets.push_back({image, truth, designOf(truth)});
}

std::vector<Sheet> listSheets(const fs::path& dir) {
    std::vector<Sheet> sheets;
    if (std::ifstream list(dir / "truth.json"); list) {
        const json entries = json::parse(list, nullptr, false);
        if (entries.is_array())
            for (const json& e : entries) addSheet(sheets, dir, e);
        return sheets;
    }
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        addSheet(sheets, dir, json::parse(in, nullptr, false));
    }
    std::sort(sheets.begin(), sheets.end(), [](const Sheet& a, const Sheet& b) { return a.image < b.image; });
    return sheets;
}

std::vector<std::string> readArguments(const Sheet& sheet, const fs::path& outDir) {
    return {"--input",     sheet.image.string(),
            "--out-dir",   outDir.string(),
            "--questions", std::to_string(sheet.truth["questions"].get<int>()),
            "--choices",   std::to_string(sheet.truth["choices"].get<int>())};
}

Reading read(std::vector<std::string> args, const fs::path& layout = {}) {
    if (!layout.empty()) {
        args.push_back("--layout");
        args.push_back(layout.string());
    }
    const ChildRun run = runChild(enginePath, args);
    Reading r{engineAnswer(run.out), {}, run.wallMs, run.cpuMs};
    if (run.exitCode != 0)
        r.failure = "exit " + std::to_string(run.exitCode);
    else if (r.answer.is_null())
        r.failure = "no JSON answer";
    return r;
}

// Work items run on `jobs` threads, each with its own output folder.
void runParallel(std::size_t count, int jobs, const fs::path& outRoot,
                 const std::function<void(std::size_t, const fs::path&)>& work) {
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> workers;
    for (int j = 0; j < jobs; ++j) {
        workers.emplace_back([&, j] {
            const fs::path outDir = outRoot / ("job" + std::to_string(j));
            fs::create_directories(outDir);
            for (std::size_t i; (i = next++) < count;) work(i, outDir);
        });
    }
    for (auto& w : workers) w.join();
}

void learn(Design& d, const std::string& name, const Options& o, const fs::path& outDir) {
    std::vector<const Sheet*> order;
    const auto chosen = o.learnFrom.find(name);
    for (const Sheet& s : d.sheets)
        if (chosen != o.learnFrom.end() && s.image.filename() == chosen->second) order.push_back(&s);
    if (chosen == o.learnFrom.end())
        for (const Sheet& s : d.sheets) order.push_back(&s);
    for (const Sheet* s : order) {
        std::vector<std::string> args = readArguments(*s, outDir);
        args.insert(args.begin(), "--learn-layout");
        const json answer = read(args).answer;
        if (answer.is_object() && answer.value("status", json()) == "ok" && answer.contains("layoutPath")) {
            d.layoutPath = answer["layoutPath"].get<std::string>();
            d.learnedFrom = s->image.filename().string();
            break;
        }
    }
    for (const Sheet& s : d.sheets)
        if (s.image.filename() != d.learnedFrom) d.scored.push_back(&s);
}

struct Figures {
    ForeignScore layout, free;
    std::vector<double> layoutWall, freeWall, layoutCpu, freeCpu, cpuRatio, wallRatio;

    void add(const Sheet& s, const Paired& p) {
        layout.add(s.truth, p.layout.answer, p.layout.failure);
        free.add(s.truth, p.free.answer, p.free.failure);
        layoutWall.push_back(p.layout.wallMs);
        freeWall.push_back(p.free.wallMs);
        layoutCpu.push_back(p.layout.cpuMs);
        freeCpu.push_back(p.free.cpuMs);
        cpuRatio.push_back(p.layout.cpuMs / std::max(0.01, p.free.cpuMs));
        wallRatio.push_back(p.layout.wallMs / std::max(0.01, p.free.wallMs));
    }
};

void printHeader() {
    std::printf("%-18s %-6s %6s %5s %8s %8s %8s %6s %8s %8s %6s %8s %8s\n", "design", "read", "sheets", "q", "single",
                "blank", "multi", "silent", "silent%", "falseflg", "failed", "wall ms", "cpu ms");
}

void printScore(const std::string& design, const char* how, const ForeignScore& s, double wall, double cpu) {
    std::printf("%-18s %-6s %6ld %5ld %8s %8s %8s %6ld %8s %8s %6ld %8.1f %8.1f %4ld/%-4ld given %ld wrong %ld\n",
                design.substr(0, 18).c_str(), how, s.sheets, s.questions,
                percent(s.single.right, s.single.total).c_str(), percent(s.blank.right, s.blank.total).c_str(),
                percent(s.multi.right, s.multi.total).c_str(), s.silent, percent(s.silent, s.questions).c_str(),
                percent(s.correctFlagged, s.correct()).c_str(), s.failedRuns, wall, cpu, s.studentNumber.right,
                s.studentNumber.total, s.studentNumberGiven, s.studentNumberWrong);
}

void printFigures(const std::string& design, const Figures& f) {
    printScore(design, "layout", f.layout, median(f.layoutWall), median(f.layoutCpu));
    printScore(design, "free", f.free, median(f.freeWall), median(f.freeCpu));
    std::printf("%-18s layout/free per sheet, median: cpu %.2f, wall %.2f\n", "", median(f.cpuRatio),
                median(f.wallRatio));
    for (const auto& [reason, n] : f.layout.failures)
        std::printf("%-18s layout failed %ld: %s\n", "", n, reason.c_str());
}

void printSheet(const Sheet& s, const Reading& r) {
    ForeignScore one;
    one.add(s.truth, r.answer, r.failure);
    std::string detail = one.failures.empty() ? std::string() : one.failures.begin()->first;
    for (std::size_t i = 0; i < one.misreads.size() && i < 8; ++i) detail += " " + one.misreads[i];
    std::printf("  %-36s q %3ld silent %3ld flagged %3ld %s\n", s.image.filename().string().c_str(), one.questions,
                one.silent, one.flagged, detail.c_str());
}

// A sheet given another design's layout asks for no more questions than the layout holds and for its
// choices, so that only the registration can refuse it, not the exam's shape.
std::vector<std::string> wrongLayoutArguments(const Sheet& sheet, const fs::path& layout, const fs::path& outDir) {
    std::ifstream in(layout);
    const json file = json::parse(in, nullptr, false);
    Sheet asked = sheet;
    if (file.is_object()) {
        asked.truth["questions"] = std::min(sheet.truth["questions"].get<int>(), file.value("questions", 1));
        asked.truth["choices"] = file.value("choices", 5);
    }
    return readArguments(asked, outDir);
}

// Every design's layout on the other designs' sheets: each must be refused, never read.
void checkWrongLayouts(const std::map<std::string, Design>& designs, const Options& o, const fs::path& outRoot) {
    struct Trial {
        const Design* layoutOf;
        std::string layoutName;
        const Sheet* sheet;
        Reading r;
    };
    std::vector<Trial> trials;
    for (const auto& [name, d] : designs) {
        if (d.layoutPath.empty()) continue;
        for (const auto& [other, od] : designs) {
            if (other == name) continue;
            for (std::size_t i = 0; i < od.sheets.size() && (o.wrongLimit == 0 || i < o.wrongLimit); ++i)
                trials.push_back({&d, name, &od.sheets[i], {}});
        }
    }
    runParallel(trials.size(), o.jobs, outRoot / "wrong", [&](std::size_t i, const fs::path& out) {
        trials[i].r = read(wrongLayoutArguments(*trials[i].sheet, trials[i].layoutOf->layoutPath, out),
                           trials[i].layoutOf->layoutPath);
    });
    std::size_t refused = 0;
    std::map<std::string, std::string> reasonOf;
    for (const Trial& t : trials) {
        const bool ok = t.r.failure.empty() && t.r.answer.value("status", json()) == "ok";
        if (ok) {
            std::printf("  READ, not refused: layout of %s on %s\n", t.layoutName.c_str(),
                        t.sheet->image.filename().string().c_str());
            continue;
        }
        ++refused;
        if (t.r.answer.is_object())
            reasonOf[t.layoutName] =
                t.r.answer.value("status", std::string()) + ": " + t.r.answer.value("message", std::string());
    }
    for (const auto& [name, reason] : reasonOf)
        std::printf("  layout of %s, a reason: %s\n", name.c_str(), reason.c_str());
    std::printf("wrong-layout sheets refused: %zu/%zu\n", refused, trials.size());
}

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--jobs" && i + 1 < argc) {
            o.jobs = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--engine" && i + 1 < argc) {
            enginePath = argv[++i];
        } else if (a == "--learn" && i + 1 < argc) {
            const std::string v = argv[++i];
            const std::size_t eq = v.find('=');
            if (eq != std::string::npos) o.learnFrom[v.substr(0, eq)] = v.substr(eq + 1);
        } else if (a == "--wrong-limit" && i + 1 < argc) {
            o.wrongLimit = static_cast<std::size_t>(std::max(0, std::atoi(argv[++i])));
        } else if (a == "--sheets") {
            o.perSheet = true;
        } else {
            o.dirs.emplace_back(a);
        }
    }
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const Options o = parse(argc, argv);
    if (o.dirs.empty()) {
        std::fprintf(stderr,
                     "usage: layout_bench [--jobs N] [--engine PATH] [--learn DESIGN=FILE]... [--wrong-limit N] "
                     "[--sheets] DIR...\n");
        return 2;
    }
    const fs::path outRoot = fs::temp_directory_path() / ("layout_bench_" + std::to_string(::getpid()));
    std::map<std::string, Design> designs;
    for (const fs::path& dir : o.dirs)
        for (Sheet& s : listSheets(dir)) designs[s.design].sheets.push_back(std::move(s));

    printHeader();
    Figures all;
    int designIndex = 0;
    for (auto& [name, d] : designs) {
        if (d.sheets.size() < 2) continue;
        const fs::path learnDir = outRoot / "learned" / std::to_string(designIndex++);
        fs::create_directories(learnDir);
        learn(d, name, o, learnDir);
        if (d.layoutPath.empty()) {
            std::printf("%-18s no sheet learned\n", name.substr(0, 18).c_str());
            continue;
        }
        d.runs.resize(d.scored.size());
        runParallel(d.scored.size(), o.jobs, outRoot, [&](std::size_t i, const fs::path& out) {
            const std::vector<std::string> args = readArguments(*d.scored[i], out);
            // Alternate which reading goes first, so neither always meets a warm or a cold cache.
            if (i % 2 == 0) {
                d.runs[i].layout = read(args, d.layoutPath);
                d.runs[i].free = read(args);
            } else {
                d.runs[i].free = read(args);
                d.runs[i].layout = read(args, d.layoutPath);
            }
        });
        Figures f;
        for (std::size_t i = 0; i < d.scored.size(); ++i) {
            f.add(*d.scored[i], d.runs[i]);
            all.add(*d.scored[i], d.runs[i]);
        }
        std::printf("%-18s learned from %s\n", name.substr(0, 18).c_str(), d.learnedFrom.c_str());
        printFigures(name, f);
        if (o.perSheet)
            for (std::size_t i = 0; i < d.scored.size(); ++i) printSheet(*d.scored[i], d.runs[i].layout);
    }
    std::printf("\n");
    printHeader();
    printFigures("ALL", all);
    std::printf("\nengine %s, %d at once; times are medians per sheet (processor time = user + system)\n\n",
                enginePath.c_str(), o.jobs);
    checkWrongLayouts(designs, o, outRoot);
    fs::remove_all(outRoot);
    return 0;
}
