// How close the engine runs to the cost of only decoding its input, per kind of input, and how
// well a batch keeps the cores busy:
//   engine_floor_bench [--count N] [--runs N] [--real DIR] [--compare ENGINE] [--kavrix PATH] [--keep DIR]
//   CORPUS_DIR...
// From corpus folders made by kavrix-corpus it makes 300 dpi JPEG and grey PNG scans, 12 MP and
// 2 MP photos; --real adds the sheets of a folder with a truth.json (questions and choices per file).
// Per kind: engine and decode-floor medians (the two run back to back on each file), their ratio,
// peak memory and the engine's stage split; --compare runs another engine build on the same files
// beside them (an earlier build, say); --keep leaves the made inputs in DIR, for a profiler. Then
// throughput at 1, 2, 4 and all cores: engine processes side by side, and `Kavrix scan --jobs N` where the program has
// that option.
#include "bench_figures.h"
#include "child_process.h"

#include <omr_imaging/file_bytes.h>
#include <omr_imaging/image_decoder.h>
#include <omr_imaging/image_encoder.h>
#include <omr_imaging/image_probe.h>

#include <nlohmann/json.hpp>
#include <opencv2/imgproc.hpp>

#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;
using kavrix::bench::ChildRun;
using kavrix::bench::median;
using kavrix::bench::runChild;
using nlohmann::json;

namespace {

// A4 at 300 dpi is 2480 px wide; phone photos of 12 and 2 megapixels are 4000 and 1632 px long.
constexpr int scanWidth300Dpi = 2480;
constexpr int photoLongSide12Mp = 4000;
constexpr int photoLongSide2Mp = 1632;
constexpr int jpegQuality = 90;
// Real sheets are reported apart at this size: small phone photos have their own target.
constexpr int64_t smallPhotoPixels = 2'500'000;
constexpr size_t batchSheets = 200;

struct Input {
    fs::path image;
    int questions = 0;
    int choices = 0;
    std::string templateId;
};

struct Kind {
    std::string name;
    double targetRatio = 0.0;  // engine / floor, 0 where none is set
    std::vector<Input> inputs;
};

// Other work on the machine skews every figure: the one-minute load average, to read them by.
std::string loadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string oneMinute;
    in >> oneMinute;
    return oneMinute.empty() ? "unknown" : oneMinute;
}

json readJson(const fs::path& path) {
    std::ifstream in(path);
    return json::parse(in, nullptr, false);
}

// The corpus sheets of one condition ("scan", "photo"), at most `count`, in name order.
std::vector<Input> corpusSheets(const std::vector<fs::path>& dirs, const std::string& condition, size_t count) {
    std::vector<Input> sheets;
    for (const fs::path& dir : dirs) {
        std::vector<fs::path> images;
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().extension() != ".json") images.push_back(entry.path());
        std::sort(images.begin(), images.end());
        for (const fs::path& image : images) {
            const json truth = readJson(fs::path(image).replace_extension(".json"));
            if (!truth.is_object() || truth.value("condition", "") != condition) continue;
            sheets.push_back(
                {image, truth.value("questionCount", 0), truth.value("choiceCount", 0), truth.value("templateId", "")});
            if (sheets.size() == count) return sheets;
        }
    }
    return sheets;
}

fs::path resizedName(const fs::path& outDir, const std::string& stem, size_t index, const std::string& extension) {
    return outDir / (stem + "_" + std::to_string(index) + extension);
}

// Each sheet redrawn at the given size: its long side (or, for scans, its width) in pixels.
void resized(const std::vector<Input>& sheets, const fs::path& outDir, const std::string& stem, int side, bool byWidth,
             bool pngGrey) {
    for (size_t i = 0; i < sheets.size(); ++i) {
        const auto decoded = kavrix::imaging::decode(kavrix::imaging::readFileBytes(sheets[i].image).bytes);
        if (!decoded.ok()) continue;
        const cv::Mat& image = decoded.image;
        const double scale = static_cast<double>(side) / (byWidth ? image.cols : std::max(image.cols, image.rows));
        cv::Mat scaled;
        cv::resize(image, scaled, {}, scale, scale, scale > 1.0 ? cv::INTER_CUBIC : cv::INTER_AREA);
        std::vector<uint8_t> bytes;
        if (pngGrey) {
            cv::Mat grey;
            cv::cvtColor(scaled, grey, cv::COLOR_BGR2GRAY);
            bytes = kavrix::imaging::encodePng(grey);
        } else {
            bytes = kavrix::imaging::encodeJpeg(scaled, jpegQuality);
        }
        (void)kavrix::imaging::writeFileBytes(resizedName(outDir, stem, i, pngGrey ? ".png" : ".jpg"), bytes);
    }
}

// The redrawn sheets that were made.
std::vector<Input> renamed(const std::vector<Input>& sheets, const fs::path& outDir, const std::string& stem,
                           const std::string& extension) {
    std::vector<Input> out;
    for (size_t i = 0; i < sheets.size(); ++i) {
        Input input = sheets[i];
        input.image = resizedName(outDir, stem, i, extension);
        if (fs::exists(input.image)) out.push_back(input);
    }
    return out;
}

// Writes the names of the sheets of at most `maxPixels` in a folder with a truth.json to `listFile`.
void listSmallSheets(const fs::path& dir, int64_t maxPixels, const fs::path& listFile) {
    std::ofstream out(listFile);
    const json truth = readJson(dir / "truth.json");
    if (!truth.is_array()) return;
    for (const json& entry : truth) {
        const std::string file = entry.value("file", "");
        const auto size = kavrix::imaging::probeSize(kavrix::imaging::readFileBytes(dir / file).bytes);
        if (size && int64_t{size->width} * size->height <= maxPixels) out << file << '\n';
    }
}

// The sheets of a folder with a truth.json: those listed in `listFile`, or all the others.
std::vector<Input> realSheets(const fs::path& dir, const fs::path& listFile, bool listed) {
    std::vector<Input> sheets;
    if (dir.empty()) return sheets;
    std::vector<std::string> names;
    std::ifstream in(listFile);
    for (std::string line; std::getline(in, line);) names.push_back(line);
    const json truth = readJson(dir / "truth.json");
    if (!truth.is_array()) return sheets;
    for (const json& entry : truth) {
        const std::string file = entry.value("file", "");
        if ((std::find(names.begin(), names.end(), file) != names.end()) != listed) continue;
        sheets.push_back({dir / file, entry.value("questions", 0), entry.value("choices", 0), ""});
    }
    return sheets;
}

std::vector<std::string> engineArgs(const Input& input, const fs::path& outDir) {
    std::vector<std::string> args{"--input", input.image.string(), "--out-dir", outDir.string()};
    if (input.questions > 0) args.insert(args.end(), {"--questions", std::to_string(input.questions)});
    if (input.choices > 0) args.insert(args.end(), {"--choices", std::to_string(input.choices)});
    return args;
}

// The engine's own account of where its time went (it prints it when KAVRIX_STAGE_TIMES is set).
std::vector<std::pair<std::string, double>> stageTimes(const fs::path& errorFile) {
    std::ifstream in(errorFile);
    std::vector<std::pair<std::string, double>> stages;
    for (std::string line; std::getline(in, line);) {
        const std::string prefix = "stage-times ";
        if (line.rfind(prefix, 0) != 0) continue;
        const nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(line.substr(prefix.size()), nullptr, false);
        if (!parsed.is_object()) continue;
        for (const auto& [stage, ms] : parsed.items()) stages.emplace_back(stage, ms.get<double>());
    }
    return stages;
}

struct KindFigures {
    std::vector<double> engineMs, floorMs, ratios;
    std::vector<double> engineCpuMs, floorCpuMs, cpuRatios;  // processor time, which load does not stretch
    std::vector<double> comparedMs, comparedRatios;          // the --compare engine, on the same files
    std::vector<double> comparedCpuMs, comparedCpuRatios;
    long engineRssKb = 0, floorRssKb = 0;
    std::vector<std::string> stageOrder;
    std::map<std::string, std::vector<double>> stageMs;
    int failedRuns = 0;
};

void addStages(KindFigures& f, const std::vector<std::pair<std::string, double>>& stages, double wallMs) {
    double inside = 0.0;
    for (const auto& [stage, ms] : stages) {
        if (!f.stageMs.count(stage)) f.stageOrder.push_back(stage);
        f.stageMs[stage].push_back(ms);
        inside += ms;
    }
    // What the process spends outside its own stages: loading, start-up and exit.
    if (!stages.empty()) f.stageMs["start-up and exit"].push_back(wallMs - inside);
}

void runKind(const Kind& kind, int runs, const std::string& engine, const std::string& floor,
             const std::string& compared, const fs::path& outDir) {
    if (kind.inputs.empty()) return;
    KindFigures f;
    const fs::path errorFile = outDir / "engine_stderr.txt";
    for (int run = 0; run < runs; ++run)
        for (const Input& input : kind.inputs) {
            // Back to back on the same file, so both see the same machine load.
            const ChildRun floorRun = runChild(floor, {input.image.string()});
            const ChildRun engineRun = runChild(engine, engineArgs(input, outDir), errorFile.string());
            if (engineRun.exitCode != 0) ++f.failedRuns;
            f.engineMs.push_back(engineRun.wallMs);
            f.floorMs.push_back(floorRun.wallMs);
            f.ratios.push_back(engineRun.wallMs / std::max(0.01, floorRun.wallMs));
            f.engineCpuMs.push_back(engineRun.cpuMs);
            f.floorCpuMs.push_back(floorRun.cpuMs);
            f.cpuRatios.push_back(engineRun.cpuMs / std::max(0.01, floorRun.cpuMs));
            f.engineRssKb = std::max(f.engineRssKb, engineRun.maxRssKb);
            f.floorRssKb = std::max(f.floorRssKb, floorRun.maxRssKb);
            addStages(f, stageTimes(errorFile), engineRun.wallMs);
            if (compared.empty()) continue;
            const ChildRun comparedRun = runChild(compared, engineArgs(input, outDir));
            f.comparedMs.push_back(comparedRun.wallMs);
            f.comparedRatios.push_back(comparedRun.wallMs / std::max(0.01, floorRun.wallMs));
            f.comparedCpuMs.push_back(comparedRun.cpuMs);
            f.comparedCpuRatios.push_back(comparedRun.cpuMs / std::max(0.01, floorRun.cpuMs));
        }
    std::printf("\n== %s: %zu images x %d runs%s, load average %s\n", kind.name.c_str(), kind.inputs.size(), runs,
                f.failedRuns ? (" (" + std::to_string(f.failedRuns) + " runs without an answer)").c_str() : "",
                loadAverage().c_str());
    std::printf("  engine median %.1f ms | decode floor median %.1f ms | ratio median %.2f", median(f.engineMs),
                median(f.floorMs), median(f.ratios));
    if (kind.targetRatio > 0)
        std::printf(" (target <= %.1f: %s)", kind.targetRatio,
                    median(f.ratios) <= kind.targetRatio ? "met" : "NOT met");
    std::printf("\n  processor time: engine median %.1f ms | decode floor median %.1f ms | ratio median %.2f",
                median(f.engineCpuMs), median(f.floorCpuMs), median(f.cpuRatios));
    if (!f.comparedMs.empty())
        std::printf(
            "\n  compared engine median %.1f ms | ratio median %.2f | processor time median %.1f ms, ratio %.2f",
            median(f.comparedMs), median(f.comparedRatios), median(f.comparedCpuMs), median(f.comparedCpuRatios));
    std::printf("\n  peak RSS engine %.1f MiB | floor %.1f MiB\n  stages, median ms:",
                static_cast<double>(f.engineRssKb) / 1024.0, static_cast<double>(f.floorRssKb) / 1024.0);
    f.stageOrder.push_back("start-up and exit");
    for (const std::string& stage : f.stageOrder) std::printf(" %s %.2f |", stage.c_str(), median(f.stageMs[stage]));
    std::printf("\n");
}

// Images per second with `jobs` engine processes at once over the sheets.
double engineRate(const std::vector<Input>& sheets, int jobs, const std::string& engine, const fs::path& outDir) {
    std::atomic<size_t> next{0};
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> workers;
    for (int j = 0; j < jobs; ++j)
        workers.emplace_back([&] {
            for (size_t i; (i = next++) < sheets.size();) runChild(engine, engineArgs(sheets[i], outDir));
        });
    for (auto& w : workers) w.join();
    return static_cast<double>(sheets.size()) /
           std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool hasJobsOption(const std::string& kavrix) {
    if (kavrix.empty() || !fs::exists(kavrix)) return false;
    return runChild(kavrix, {"--help"}).out.find("--jobs") != std::string::npos;
}

// Images per second of `Kavrix scan DIR --jobs N`, over the whole run.
double scanRate(const std::string& kavrix, const fs::path& dir, const std::string& templateId, size_t sheets, int jobs,
                const fs::path& outDir) {
    const fs::path results = outDir / ("scan_" + std::to_string(jobs) + ".json");
    const ChildRun run = runChild(kavrix, {"scan", dir.string(), "--template", templateId, "--jobs",
                                           std::to_string(jobs), "--json", results.string()});
    if (run.exitCode != 0) std::printf("  (Kavrix scan --jobs %d exited with %d)\n", jobs, run.exitCode);
    return static_cast<double>(sheets) / (run.wallMs / 1000.0);
}

// Up to 200 sheets taken in turn from every corpus folder (scans, photos, hard cases), copied
// into one folder of one template for the batch run.
std::vector<Input> mixedSheets(const std::vector<fs::path>& dirs, const fs::path& batchDir) {
    std::vector<std::vector<fs::path>> perDir;
    for (const fs::path& dir : dirs) {
        std::vector<fs::path> images;
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().extension() != ".json") images.push_back(entry.path());
        std::sort(images.begin(), images.end());
        perDir.push_back(images);
    }
    std::vector<Input> sheets;
    fs::create_directories(batchDir);
    std::string templateId;
    for (size_t i = 0; sheets.size() < batchSheets; ++i) {
        bool any = false;
        for (const auto& images : perDir) {
            if (i >= images.size() || sheets.size() == batchSheets) continue;
            any = true;
            const json truth = readJson(fs::path(images[i]).replace_extension(".json"));
            if (!truth.is_object()) continue;
            const std::string id = truth.value("templateId", "");
            if (templateId.empty()) templateId = id;
            if (id != templateId) continue;
            // Copied, not linked: the batch reads no symbolic links.
            const fs::path copy = batchDir / images[i].filename();
            fs::copy_file(images[i], copy, fs::copy_options::overwrite_existing);
            sheets.push_back({copy, truth.value("questionCount", 0), truth.value("choiceCount", 0), id});
        }
        if (!any) break;
    }
    return sheets;
}

void runBatch(const std::vector<fs::path>& dirs, const std::string& engine, const std::string& kavrix,
              const fs::path& outDir) {
    const std::vector<Input> sheets = mixedSheets(dirs, outDir / "batch");
    if (sheets.empty()) return;
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::vector<int> jobCounts{1, 2, 4};
    if (cores > 4) jobCounts.push_back(cores);
    std::printf("\n== batch: %zu mixed sheets of %s, %d cores, load average %s before\n", sheets.size(),
                sheets.front().templateId.c_str(), cores, loadAverage().c_str());
    const double single = engineRate(sheets, 1, engine, outDir);
    // What the machine gives at each count, to tell the pool's losses from the machine's.
    std::map<int, double> engineRates;
    for (int jobs : jobCounts) {
        const double rate = jobs == 1 ? single : engineRate(sheets, jobs, engine, outDir);
        engineRates[jobs] = rate;
        std::printf("  engine processes x%-2d %6.1f images/s = %5.1f %% of %d x the single-process rate\n", jobs, rate,
                    100.0 * rate / (jobs * single), jobs);
    }
    if (!hasJobsOption(kavrix)) {
        std::printf("  Kavrix scan --jobs: not in this build (%s); only the engine figures above\n",
                    kavrix.empty() ? "no Kavrix program" : kavrix.c_str());
        return;
    }
    const fs::path dir = outDir / "batch";
    const double scanSingle = scanRate(kavrix, dir, sheets.front().templateId, sheets.size(), 1, outDir);
    for (int jobs : jobCounts) {
        const double rate =
            jobs == 1 ? scanSingle : scanRate(kavrix, dir, sheets.front().templateId, sheets.size(), jobs, outDir);
        std::printf(
            "  Kavrix scan --jobs %-2d %6.1f images/s = %5.1f %% of %d x the single-job rate (target >= 90 %%), "
            "%5.1f %% of %d engine processes\n",
            jobs, rate, 100.0 * rate / (jobs * scanSingle), jobs, 100.0 * rate / engineRates[jobs], jobs);
    }
}

double ownPeakMiB() {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return 0.0;
}

#ifdef KAVRIX_APP_EXECUTABLE
const char* defaultKavrix = KAVRIX_APP_EXECUTABLE;
#else
const char* defaultKavrix = "";
#endif

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    size_t count = 10;
    int runs = 3;
    std::string engine = KAVRIX_ENGINE_EXECUTABLE;
    std::string floor = KAVRIX_DECODE_FLOOR_EXECUTABLE;
    std::string kavrix = defaultKavrix;
    std::string compared;
    fs::path realDir;
    fs::path keepDir;
    bool batch = true;
    std::vector<fs::path> dirs;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--count" && i + 1 < argc)
            count = static_cast<size_t>(std::max(1, std::atoi(argv[++i])));
        else if (a == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (a == "--real" && i + 1 < argc)
            realDir = argv[++i];
        else if (a == "--engine" && i + 1 < argc)
            engine = argv[++i];
        else if (a == "--kavrix" && i + 1 < argc)
            kavrix = argv[++i];
        else if (a == "--compare" && i + 1 < argc)
            compared = argv[++i];
        else if (a == "--keep" && i + 1 < argc)
            keepDir = argv[++i];
        else if (a == "--no-batch")
            batch = false;
        else if (a.starts_with('-') || !fs::is_directory(a)) {  // --help, a misspelt option, a missing folder
            dirs.clear();
            realDir.clear();
            break;
        } else
            dirs.emplace_back(a);
    }
    if (dirs.empty() && realDir.empty()) {
        std::fprintf(stderr,
                     "usage: engine_floor_bench [--count N] [--runs N] [--real DIR] [--engine PATH] [--compare PATH] "
                     "[--kavrix PATH] "
                     "[--keep DIR] [--no-batch] CORPUS_DIR...\n");
        return 2;
    }
    ::setenv("KAVRIX_STAGE_TIMES", "1", 1);
    const fs::path outDir = fs::temp_directory_path() / ("engine_floor_bench_" + std::to_string(::getpid()));
    const fs::path inputDir = outDir / "inputs";
    fs::create_directories(inputDir);

    const std::vector<Input> scans = corpusSheets(dirs, "scan", count);
    const std::vector<Input> photos = corpusSheets(dirs, "photo", count);
    // A spawned child starts with this process's peak memory as its own peak, so the big
    // decodes that make the inputs run in a child of their own.
    const auto inChild = [&](auto make) {
        if (const pid_t pid = ::fork(); pid == 0) {
            make();
            ::_exit(0);
        } else if (pid > 0) {
            ::waitpid(pid, nullptr, 0);
        }
    };
    inChild([&] {
        resized(scans, inputDir, "scan300", scanWidth300Dpi, true, false);
        resized(scans, inputDir, "scan300", scanWidth300Dpi, true, true);
        resized(photos, inputDir, "photo12", photoLongSide12Mp, false, false);
        resized(photos, inputDir, "photo2", photoLongSide2Mp, false, false);
        if (!realDir.empty()) listSmallSheets(realDir, smallPhotoPixels, inputDir / "small_real.txt");
    });
    const std::vector<Kind> kinds{
        {"300 dpi JPEG scan", 1.5, renamed(scans, inputDir, "scan300", ".jpg")},
        {"300 dpi grey PNG scan", 1.3, renamed(scans, inputDir, "scan300", ".png")},
        {"12 MP photo", 1.5, renamed(photos, inputDir, "photo12", ".jpg")},
        {"2 MP photo", 3.0, renamed(photos, inputDir, "photo2", ".jpg")},
        {"real sheets up to 2.5 MP in " + realDir.string(), 0.0,
         realSheets(realDir, inputDir / "small_real.txt", true)},
        {"real sheets above 2.5 MP in " + realDir.string(), 0.0,
         realSheets(realDir, inputDir / "small_real.txt", false)},
    };
    std::printf("benchmark's own peak resident size %.1f MiB (no child's peak below it can show)\n", ownPeakMiB());
    for (const Kind& kind : kinds) runKind(kind, runs, engine, floor, compared, outDir);
    if (batch && !dirs.empty()) runBatch(dirs, engine, kavrix, outDir);
    if (!keepDir.empty()) {
        fs::create_directories(keepDir);
        fs::copy(inputDir, keepDir, fs::copy_options::overwrite_existing | fs::copy_options::recursive);
    }
    fs::remove_all(outDir);
    return 0;
}
