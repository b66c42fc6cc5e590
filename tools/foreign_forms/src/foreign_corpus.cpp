/*
 * Makes a folder of filled-in foreign forms on several threads and merges their truths into the
 * folder's truth.json. Workers take sheet numbers from an atomic counter and store results in the
 * slot of that number, so the result vectors need no lock but must have their full size before the
 * threads start. The folder list is written only after all workers have joined without a failure.
 */
#include "foreign_forms/foreign_corpus.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>

#include "foreign_forms/design_catalog.h"
#include "foreign_forms/foreign_sheet.h"
#include "foreign_forms/random_design.h"
#include "omr_imaging/file_bytes.h"

namespace kavrix::foreign {

namespace {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

constexpr int kTruthIndent = 1;

// A view, not a copy: the text must outlive the span.
std::span<const uint8_t> bytesOf(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

std::string cannotWrite(const fs::path& path) { return "Örnek form dosyası yazılamadı: " + path.string(); }

// The folder's list: sheets written before by other runs stay, sheets of the same name are replaced.
std::string writeFolderTruth(const fs::path& dir, const std::vector<Json>& sheets) {
    const fs::path path = dir / "truth.json";
    // Keyed by file name, so a new entry replaces an old one and the written list is sorted by
    // name.
    std::map<std::string, Json> byFile;
    if (std::ifstream in(path); in) {
        // With exceptions turned off, a broken file parses to a value that is no array, and the
        // list starts afresh.
        const Json old = Json::parse(in, nullptr, false);
        if (old.is_array()) {
            for (const Json& entry : old) {
                if (entry.is_object() && entry.contains("file")) byFile[entry["file"].get<std::string>()] = entry;
            }
        }
    }
    for (const Json& entry : sheets) byFile[entry["file"].get<std::string>()] = entry;
    Json list = Json::array();
    for (auto& [file, entry] : byFile) list.push_back(std::move(entry));
    const std::string text = list.dump(kTruthIndent) + "\n";
    // writeFileBytes gives a true value on failure; an empty string returned here means success.
    return imaging::writeFileBytes(path, bytesOf(text)) ? cannotWrite(path) : std::string();
}

}  // namespace

ForeignCorpusResult makeForeignCorpus(const ForeignCorpusRequest& request) {
    // The sheets go through the built-in designs and a random one in turn, or keep to the one asked for.
    std::vector<std::optional<FormDesign>> designs;
    if (!request.design) {
        designs.assign(foreignDesigns().begin(), foreignDesigns().end());
        // The empty optional stands for a random design. With eight built-in designs, sheet 8 is
        // random and sheet 9 starts again with the first.
        designs.emplace_back();
    } else if (*request.design == kRandomDesignName) {
        designs.emplace_back();
    } else if (std::optional<FormDesign> design = foreignDesign(*request.design)) {
        designs.push_back(std::move(design));
    } else {
        return {false, "Bilinmeyen form tasarımı: " + *request.design, {}};
    }
    std::error_code error;
    fs::create_directories(request.outDir, error);
    if (error) return {false, "Klasör oluşturulamadı: " + request.outDir.string(), {}};

    // A negative count is treated as zero: no sheet is made, yet truth.json is still written.
    const std::size_t count = static_cast<std::size_t>(std::max(0, request.count));
    std::vector<fs::path> images(count);
    std::vector<Json> truths(count);
    std::atomic<int> next{0};
    std::mutex failureLock;
    std::string failure;
    const auto fail = [&](std::string message) {
        const std::lock_guard lock(failureLock);
        // The first failure to get the lock is the one reported; later ones are dropped.
        if (failure.empty()) failure = std::move(message);
    };
    const auto work = [&] {
        // The atomic increment hands each index to exactly one worker.
        for (int index = next++; index < request.count; index = next++) {
            const std::optional<FormDesign>& builtIn = designs[static_cast<std::size_t>(index) % designs.size()];
            // Depends on the request and the index, not on the thread, so the number of jobs does
            // not change which design a sheet gets.
            const FormDesign design = builtIn ? *builtIn : randomDesign(request.seed, index);
            SheetRequest sheetRequest;
            sheetRequest.seed = request.seed;
            sheetRequest.index = index;
            sheetRequest.condition = request.condition;
            const std::optional<ForeignSheet> sheet = makeForeignSheet(design, sheetRequest);
            // This return ends only the current worker; others go on with the remaining indexes,
            // and files already written stay. The layout is run again just for its error text.
            if (!sheet) return fail("Form tasarımı sayfaya sığmıyor: " + layOut(design).error);
            const fs::path image = request.outDir / sheet->imageFile;
            fs::path truthPath = image;
            truthPath.replace_extension(".json");
            const std::string truth = sheet->truth.dump(kTruthIndent) + "\n";
            if (sheet->fileBytes.empty() || imaging::writeFileBytes(image, sheet->fileBytes) ||
                imaging::writeFileBytes(truthPath, bytesOf(truth))) {
                return fail(cannotWrite(image));
            }
            images[static_cast<std::size_t>(index)] = image;
            truths[static_cast<std::size_t>(index)] = sheet->truth;
        }
    };
    std::vector<std::thread> workers;
    // Counts from 1 because the calling thread works too: 4 jobs start three threads, and 1 or
    // less starts none.
    for (int j = 1; j < std::max(1, request.jobs); ++j) workers.emplace_back(work);
    work();
    for (std::thread& worker : workers) worker.join();
    // Read without the lock, which is sound only after the joins above.
    if (!failure.empty()) return {false, failure, {}};
    if (std::string folderFailure = writeFolderTruth(request.outDir, truths); !folderFailure.empty()) {
        return {false, folderFailure, {}};
    }
    return {true, {}, std::move(images)};
}

}  // namespace kavrix::foreign
