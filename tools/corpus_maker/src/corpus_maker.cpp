/*
 * Makes filled-in sheets and writes each as an image with a JSON truth file beside it. A
 * SheetMaker renders the blank form once; make() then copies it, fills it in, captures, encodes
 * and describes it. All steps for one sheet share a generator seeded from the seed and the sheet
 * index, so no sheet depends on another or on the thread that makes it. makeCorpus() spreads the
 * indices over threads, and writeSampleSheets() calls it for each built-in template.
 */
#include "corpus_maker/corpus_maker.h"

#include <opencv2/imgproc.hpp>

#include <QImage>
#include <QString>

#include <atomic>
#include <fstream>
#include <mutex>
#include <thread>

#include "corpus_maker/mark_painter.h"
#include "corpus_maker/sheet_file.h"
#include "corpus_maker/truth_file.h"
#include "form_printer/builtin_form_templates.h"
#include "form_printer/form_printer.h"

namespace kavrix::corpus {

namespace {

constexpr int kSamplesPerTemplate = 2;
constexpr int kIndexDigits = 4;
constexpr uint64_t kLow32 = 0xFFFFFFFFu;

cv::Mat cleanFormImage(const forms::FormGeometry& geometry, const std::string& title, bool withQr) {
    const QImage grey =
        forms::renderFormImage(geometry, {QString::fromStdString(title), withQr}, static_cast<int>(kSheetDpi));
    // A view onto the QImage's pixels, read but not written, so the image must outlive it. The row
    // length is passed because QImage pads its rows to four bytes.
    const cv::Mat view(grey.height(), grey.width(), CV_8UC1, const_cast<uchar*>(grey.constBits()),
                       static_cast<std::size_t>(grey.bytesPerLine()));
    cv::Mat bgr;
    // Writes into a new buffer, so the result does not depend on the QImage.
    cv::cvtColor(view, bgr, cv::COLOR_GRAY2BGR);
    return bgr;
}

std::mt19937 sheetRandom(uint64_t seed, int index) {
    // Both halves of the seed go in, so seeds that differ just in their upper 32 bits still give
    // different sheets.
    std::seed_seq sequence{static_cast<uint32_t>(seed & kLow32), static_cast<uint32_t>(seed >> 32),
                           static_cast<uint32_t>(index)};
    return std::mt19937(sequence);
}

std::string baseName(const forms::FormSpec& formSpec, CaptureCondition condition, uint64_t seed, int index) {
    std::string number = std::to_string(index);
    // Index 7 becomes 0007, while 12345 stays as it is: the max() stops a negative count from
    // turning into a huge unsigned one.
    number.insert(0, static_cast<std::size_t>(std::max(0, kIndexDigits - static_cast<int>(number.size()))), '0');
    return formSpec.templateId + "-" + std::string(conditionWord(condition)) + "-" + std::to_string(seed) + "-" +
           number;
}

bool writeFile(const std::filesystem::path& path, const void* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Closing first flushes the buffer, so a failure in the last write shows in good(). A file
    // that could not be opened fails there as well.
    out.close();
    return out.good();
}

std::string cannotWrite(const std::filesystem::path& path) { return "Örnek form dosyası yazılamadı: " + path.string(); }

}  // namespace

SheetMaker::SheetMaker(forms::FormGeometry geometry, cv::Mat cleanForm, bool withQr)
    : _geometry(std::move(geometry)), _cleanForm(std::move(cleanForm)), _withQr(withQr) {}

std::optional<SheetMaker> SheetMaker::create(const forms::FormSpec& formSpec, const std::string& title, bool withQr) {
    forms::FormGeometryResult layout = forms::formGeometry(formSpec);
    if (!layout.ok()) return std::nullopt;
    cv::Mat clean = cleanFormImage(*layout.geometry, title, withQr);
    return SheetMaker(std::move(*layout.geometry), std::move(clean), withQr);
}

SyntheticSheet SheetMaker::make(uint64_t seed, int index, CaptureCondition condition) const {
    std::mt19937 random = sheetRandom(seed, index);
    SyntheticSheet sheet;
    sheet.content = randomSheetContent(_geometry, random);
    // Copying a cv::Mat shares its pixels; without clone() the marks would go into the blank form
    // used by every later sheet.
    sheet.markedSheet = _cleanForm.clone();
    paintMarks(sheet.markedSheet, kSheetDpi, sheet.content.marks, random);
    // The content, the marks and the capture draw from one generator in this order, so reordering
    // them changes the sheets a seed gives.
    sheet.capture = simulateCapture(sheet.markedSheet, kSheetDpi, condition, random);
    sheet.fileBytes = encodeCapture(sheet.capture);
    sheet.imageFile = baseName(_geometry.formSpec, condition, seed, index) + (sheet.capture.png ? ".png" : ".jpg");
    sheet.truth = truthJson(
        _geometry, sheet.content, sheet.capture,
        {.condition = condition, .withQr = _withQr, .imageFile = sheet.imageFile, .seed = seed, .index = index});
    return sheet;
}

CorpusResult makeCorpus(const CorpusRequest& request) {
    const std::optional<SheetMaker> maker = SheetMaker::create(request.formSpec, request.title, request.withQr);
    // create() does not say why it failed, so the layout is run again for its error.
    if (!maker) return {false, forms::formErrorMessage(forms::formGeometry(request.formSpec).error), {}};
    std::error_code error;
    std::filesystem::create_directories(request.outDir, error);
    if (error) return {false, "Klasör oluşturulamadı: " + request.outDir.string(), {}};

    // Sized in advance so that each worker fills its own slot without a lock and the list is in
    // index order however the threads run.
    std::vector<std::filesystem::path> images(static_cast<std::size_t>(std::max(0, request.count)));
    std::atomic<int> next{0};
    std::mutex failureLock;
    std::string failure;
    const auto work = [&] {
        // The atomic increment hands each index to one worker.
        for (int index = next++; index < request.count; index = next++) {
            const SyntheticSheet sheet = maker->make(request.seed, index, request.condition);
            const std::filesystem::path image = request.outDir / sheet.imageFile;
            std::filesystem::path truthPath = image;
            truthPath.replace_extension(".json");
            const std::string truth = sheet.truth.dump(2) + "\n";
            // Empty bytes mean encoding failed. The truth file is written after its image, so a
            // failed image gets none.
            const bool written = !sheet.fileBytes.empty() &&
                                 writeFile(image, sheet.fileBytes.data(), sheet.fileBytes.size()) &&
                                 writeFile(truthPath, truth.data(), truth.size());
            if (!written) {
                const std::lock_guard lock(failureLock);
                // The first failure is kept. This worker stops while the others carry on, and
                // files already written stay on disk.
                if (failure.empty()) failure = cannotWrite(image);
                return;
            }
            images[static_cast<std::size_t>(index)] = image;
        }
    };
    std::vector<std::thread> workers;
    // Starts at 1 because the calling thread works too: 4 jobs start 3 threads.
    for (int j = 1; j < std::max(1, request.jobs); ++j) workers.emplace_back(work);
    work();
    // After the joins no worker is running, so failure and images can be read without the lock.
    for (std::thread& worker : workers) worker.join();
    if (!failure.empty()) return {false, failure, {}};
    return {true, {}, std::move(images)};
}

CorpusResult writeSampleSheets(const std::filesystem::path& outDir, uint64_t seed) {
    CorpusResult all{true, {}, {}};
    for (const forms::BuiltinFormTemplate& form : forms::builtinFormTemplates()) {
        CorpusResult one = makeCorpus({.formSpec = form.formSpec,
                                       .title = form.title.toStdString(),
                                       .outDir = outDir,
                                       .count = kSamplesPerTemplate,
                                       .seed = seed,
                                       .condition = CaptureCondition::scan});
        // Stops at the first template that fails and returns that result, without the paths
        // gathered before it.
        if (!one.ok) return one;
        all.images.insert(all.images.end(), one.images.begin(), one.images.end());
    }
    return all;
}

}  // namespace kavrix::corpus
