// Runs omr_vision_cli over corpus folders made by kavrix-corpus and prints accuracy and speed:
//   engine_corpus_bench [--jobs N] [--limit N] [--engine PATH] DIR...
// Each DIR holds images with a truth file of the same stem (.json). Per folder: sheets not found
// apart from questions read wrong, silent errors, double and erasure flagging, identity and QR;
// the engine's wall time per image beside a process that only decodes the same file; then
// start-up, throughput with N processes at once, and peak memory on a 24-megapixel photo.
#include "child_process.h"
#include "corpus_score.h"

#include <omr_imaging/file_bytes.h>
#include <omr_imaging/image_decoder.h>
#include <omr_imaging/image_encoder.h>

#include <opencv2/imgproc.hpp>

#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;
using nlohmann::json;
using namespace kavrix::bench;

namespace {

constexpr int startupRuns = 30;

// The engine under test: the built one unless --engine names a copy.
std::string enginePath = KAVRIX_ENGINE_EXECUTABLE;
// 6000 x 4000 is 24 million pixels; the two sides are swapped for a portrait photo.
constexpr int bigPhotoWidth = 6000;
constexpr int bigPhotoHeight = 4000;
constexpr int bigPhotoQuality = 90;

struct Sheet {
    fs::path image;
    json truth;
};

// Pairs each image with its truth file and skips files that have none. A limit of 0 means no
// limit.
std::vector<Sheet> listSheets(const fs::path& dir, size_t limit) {
    std::vector<Sheet> sheets;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().extension() == ".json") continue;
        fs::path truthPath = entry.path();
        truthPath.replace_extension(".json");
        if (!fs::exists(truthPath)) continue;
        std::ifstream in(truthPath);
        sheets.push_back({entry.path(), json::parse(in)});
    }
    // Directory order is unspecified, so sorting before the cut makes a limited run take the same
    // files each time.
    std::sort(sheets.begin(), sheets.end(), [](const Sheet& a, const Sheet& b) { return a.image < b.image; });
    if (limit > 0 && sheets.size() > limit) sheets.resize(limit);
    return sheets;
}

// The engine is told the number of questions and choices from the truth, so it does not have to
// find them out itself.
std::vector<std::string> engineArgs(const Sheet& sheet, const fs::path& outDir) {
    return {"--input",     sheet.image.string(),
            "--out-dir",   outDir.string(),
            "--questions", std::to_string(sheet.truth["questionCount"].get<int>()),
            "--choices",   std::to_string(sheet.truth["choiceCount"].get<int>())};
}

// Parses the last line that is not blank, so earlier output does not matter. For "log\n{}\n" the
// end is at the closing brace, the line break before it is at 3, and parsing starts at 4. Empty
// output gives null and broken JSON a discarded value; neither is an object, so CorpusScore::add
// counts the sheet as not found.
json lastLine(const std::string& out) {
    const size_t end = out.find_last_not_of("\n ");
    if (end == std::string::npos) return nullptr;
    const size_t start = out.find_last_of('\n', end);
    // The length passed to substr may reach past the line, but substr stops at the end of the
    // string, and the parser skips the blanks there.
    return json::parse(out.substr(start == std::string::npos ? 0 : start + 1, end + 1), nullptr, false);
}

// Takes an existing value at the rounded-down position, without interpolating. With 10 values,
// 0.95 * 9 = 8.55 picks index 8, the ninth smallest, and a share of 0.5 picks index 4, the lower
// of the two middle ones. The values are passed by copy, so sorting leaves the caller's order
// alone.
double percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(share * static_cast<double>(values.size() - 1))];
}

double percent(long part, long whole) {
    return whole > 0 ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 0.0;
}

// The three lists grow together, one entry per run, while the memory figure keeps the highest
// peak.
struct Timing {
    std::vector<double> engineMs, floorMs, ratios;
    long maxRssKb = 0;
};

// An empty Timing leaves out the line of wall times, as for the sum over all folders.
void printScore(const std::string& name, const CorpusScore& s, const Timing& t) {
    std::printf("\n== %s: %ld sheets, %ld questions\n", name.c_str(), s.sheets, s.questions);
    std::printf("  sheets not found      %ld (%ld questions)\n", s.sheetsNotFound, s.questionsNotFound);
    // Accuracy is a share of all questions, so those of sheets not found lower it too.
    std::printf("  question accuracy     %.3f %%  (read wrong %ld, not found %ld)\n", percent(s.readRight, s.questions),
                s.readWrong, s.questionsNotFound);
    // Only questions that were read count here: 3 silent errors in 10000 read questions give 1.50.
    // The lower bound of 1 avoids a division by zero when no sheet was read.
    std::printf("  silent errors         %ld  (%.2f per 5000 questions read)\n", s.silentErrors,
                5000.0 * static_cast<double>(s.silentErrors) / std::max(1L, s.questions - s.questionsNotFound));
    std::printf("  flagged questions     %ld\n", s.flaggedQuestions);
    std::printf("  doubles as \"double\"   %.2f %%  (%ld of %ld)\n", percent(s.doublesReported, s.doubles),
                s.doublesReported, s.doubles);
    std::printf("  erasures flagged      %.2f %%  (%ld of %ld)\n", percent(s.erasedFlagged, s.erased), s.erasedFlagged,
                s.erased);
    std::printf("  identity fields       %.2f %%  (%ld of %ld)\n", percent(s.identityRight, s.identityFields),
                s.identityRight, s.identityFields);
    if (s.qrExpected > 0)
        std::printf("  QR                    %.2f %%  (%ld of %ld)\n", percent(s.qrRight, s.qrExpected), s.qrRight,
                    s.qrExpected);
    // The ratio figures are percentiles of the ratios per image, which can differ from the ratio
    // of the two medians.
    if (!t.engineMs.empty())
        std::printf(
            "  wall ms per image     engine median %.1f p95 %.1f | decode floor median %.1f | ratio median %.2f p95 "
            "%.2f | peak RSS %.0f MB\n",
            percentile(t.engineMs, 0.5), percentile(t.engineMs, 0.95), percentile(t.floorMs, 0.5),
            percentile(t.ratios, 0.5), percentile(t.ratios, 0.95), static_cast<double>(t.maxRssKb) / 1024.0);
}

// Besides printing its own figures, it adds the score to total and the sheets to all, which the
// later measurements draw on.
void runFolder(const fs::path& dir, size_t limit, const fs::path& outDir, CorpusScore& total, std::vector<Sheet>& all) {
    const std::vector<Sheet> sheets = listSheets(dir, limit);
    CorpusScore score;
    Timing timing;
    for (const Sheet& sheet : sheets) {
        // The floor and the engine run back to back on the same file, so both see the same machine load.
        const ChildRun floor = runChild(KAVRIX_DECODE_FLOOR_EXECUTABLE, {sheet.image.string()});
        const ChildRun engine = runChild(enginePath, engineArgs(sheet, outDir));
        // A failed exit passes null instead of the output, so the sheet counts as not found even
        // if the engine printed something.
        score.add(sheet.truth, engine.exitCode == 0 ? lastLine(engine.out) : json());
        timing.engineMs.push_back(engine.wallMs);
        timing.floorMs.push_back(floor.wallMs);
        // A decode process that could not be started has a wall time of 0; the lower bound keeps
        // the ratio finite.
        timing.ratios.push_back(engine.wallMs / std::max(0.01, floor.wallMs));
        timing.maxRssKb = std::max(timing.maxRssKb, engine.maxRssKb);
    }
    printScore(dir.filename().string(), score, timing);
    total += score;
    all.insert(all.end(), sheets.begin(), sheets.end());
}

void measureStartup() {
    std::vector<double> wall;
    // The wall time covers starting the process, reading its output and reaping it. A share of 0.0
    // below picks the smallest value.
    for (int i = 0; i < startupRuns; ++i) wall.push_back(runChild(enginePath, {"--version"}).wallMs);
    std::printf("\nstart-up (--version): min %.2f ms, median %.2f ms over %d runs\n", percentile(wall, 0.0),
                percentile(wall, 0.5), startupRuns);
}

// Answers are discarded here, as only the time until the last worker finishes counts.
void measureThroughput(const std::vector<Sheet>& sheets, int jobs, const fs::path& outDir) {
    if (sheets.empty()) return;
    std::atomic<size_t> next{0};
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> workers;
    for (int j = 0; j < jobs; ++j)
        workers.emplace_back([&] {
            // The atomic increment hands each index to one worker, so no sheet runs twice. With 3
            // sheets and 2 workers, indexes 0 to 2 are run, and each worker stops at the first
            // index of 3 or more.
            for (size_t i; (i = next++) < sheets.size();) runChild(enginePath, engineArgs(sheets[i], outDir));
        });
    // The workers use this function's locals by reference, so they must be joined before it
    // returns.
    for (auto& w : workers) w.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("throughput with %d processes at once: %.1f images/s (%zu images in %.1f s)\n", jobs,
                static_cast<double>(sheets.size()) / seconds, sheets.size(), seconds);
}

// A 24-megapixel phone photo made from a corpus photo, for the memory figure.
void measureBigPhoto(const std::vector<Sheet>& sheets, const fs::path& outDir) {
    // Without a sheet whose truth names the condition "photo", this measurement is left out.
    const auto photo = std::find_if(sheets.begin(), sheets.end(),
                                    [](const Sheet& s) { return s.truth.value("condition", "") == "photo"; });
    if (photo == sheets.end()) return;
    const auto decoded = kavrix::imaging::decode(kavrix::imaging::readFileBytes(photo->image).bytes);
    if (!decoded.ok()) return;
    cv::Mat big;
    // cv::Size takes the width first, so a portrait photo becomes 4000 wide and 6000 high.
    const bool portrait = decoded.image.rows > decoded.image.cols;
    cv::resize(decoded.image, big,
               portrait ? cv::Size(bigPhotoHeight, bigPhotoWidth) : cv::Size(bigPhotoWidth, bigPhotoHeight), 0, 0,
               cv::INTER_CUBIC);
    const fs::path bigPath = outDir / "big_photo_24mp.jpg";
    if (kavrix::imaging::writeFileBytes(bigPath, kavrix::imaging::encodeJpeg(big, bigPhotoQuality))) return;
    // The enlarged photo keeps the truth of its source, since resizing does not change what is
    // marked on the sheet.
    Sheet sheet{bigPath, photo->truth};
    CorpusScore score;
    Timing timing;
    for (int i = 0; i < 3; ++i) {
        const ChildRun floor = runChild(KAVRIX_DECODE_FLOOR_EXECUTABLE, {bigPath.string()});
        const ChildRun engine = runChild(enginePath, engineArgs(sheet, outDir));
        // Scored in the first round only, so the report shows one sheet while the timings hold
        // three runs.
        if (i == 0) score.add(sheet.truth, lastLine(engine.out));
        timing.engineMs.push_back(engine.wallMs);
        timing.floorMs.push_back(floor.wallMs);
        timing.ratios.push_back(engine.wallMs / std::max(0.01, floor.wallMs));
        timing.maxRssKb = std::max(timing.maxRssKb, engine.maxRssKb);
    }
    printScore("24-megapixel photo " + photo->image.filename().string(), score, timing);
}

}  // namespace

int main(int argc, char** argv) {
    // Figures appear as each folder finishes, also when the output goes to a file.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    int jobs = 4;
    size_t limit = 0;
    std::vector<fs::path> dirs;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An option given last without its value fails the test on argc, falls through to the
        // check for a leading dash and ends in the usage message.
        if (a == "--jobs" && i + 1 < argc)
            jobs = std::max(1, std::atoi(argv[++i]));
        else if (a == "--engine" && i + 1 < argc)
            enginePath = argv[++i];
        else if (a == "--limit" && i + 1 < argc)
            limit = static_cast<size_t>(std::max(0, std::atoi(argv[++i])));
        else if (a.starts_with('-') || !fs::is_directory(a)) {  // --help, a misspelt option, a missing folder
            // Clearing the folders sends a wrong argument to the same usage exit as a call without
            // folders.
            dirs.clear();
            break;
        } else
            dirs.emplace_back(a);
    }
    if (dirs.empty()) {
        std::fprintf(stderr, "usage: engine_corpus_bench [--jobs N] [--limit N] CORPUS_DIR...\n");
        return 2;
    }
    // The process id in the name keeps benchmarks running at the same time out of each other's
    // output.
    const fs::path outDir = fs::temp_directory_path() / ("engine_bench_" + std::to_string(::getpid()));
    fs::create_directories(outDir);
    CorpusScore total;
    std::vector<Sheet> all;
    // The folders run first because they fill the sheet list for the throughput and big photo
    // measurements.
    for (const fs::path& dir : dirs) runFolder(dir, limit, outDir, total, all);
    // With a single folder the sum would only repeat the figures just printed.
    if (dirs.size() > 1) printScore("all folders", total, {});
    measureStartup();
    measureThroughput(all, jobs, outDir);
    measureBigPhoto(all, outDir);
    // Removed last, as the enlarged photo and the engine's output are both written there.
    fs::remove_all(outDir);
    return 0;
}
