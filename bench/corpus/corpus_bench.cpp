// Sheets per minute of the corpus maker, per capture condition and stage, one thread.
//   kavrix_corpus_bench [sheets per condition]

#include <QGuiApplication>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>

#include "corpus_maker/corpus_maker.h"
#include "corpus_maker/mark_painter.h"
#include "corpus_maker/sheet_file.h"
#include "form_printer/builtin_form_templates.h"

namespace {

using Clock = std::chrono::steady_clock;
using kavrix::corpus::CaptureCondition;

constexpr int kDefaultSheets = 20;
constexpr double kMillisecondsPerMinute = 60'000.0;
// The sheet index is added to this seed, so sheet 0 draws from 42 and sheet 1 from 43. Every
// condition starts again at the same seeds, which keeps their figures comparable.
constexpr uint64_t kSeed = 42;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct StageTimes {
    double marks = 0.0;
    double capture = 0.0;
    double encode = 0.0;
    double total() const { return marks + capture + encode; }
};

// Returns sums over all the sheets, not means; main divides by the sheet count. One generator runs
// through content, marks and capture in turn, so reordering these calls changes the sheets that
// are made.
StageTimes timeSheets(const kavrix::corpus::SheetMaker& maker, CaptureCondition condition, int sheets) {
    StageTimes times;
    for (int index = 0; index < sheets; ++index) {
        std::mt19937 random(static_cast<uint32_t>(kSeed + static_cast<uint64_t>(index)));
        auto start = Clock::now();
        const kavrix::corpus::SheetContent content = kavrix::corpus::randomSheetContent(maker.geometry(), random);
        // A cv::Mat copy shares its pixels, so without the clone the marks of one sheet would stay
        // on the maker's clean form for the next. The cost of cloning counts as marks time.
        cv::Mat sheet = maker.cleanForm().clone();
        kavrix::corpus::paintMarks(sheet, kavrix::corpus::kSheetDpi, content.marks, random);
        times.marks += msSince(start);
        start = Clock::now();
        const kavrix::corpus::Capture capture =
            kavrix::corpus::simulateCapture(sheet, kavrix::corpus::kSheetDpi, condition, random);
        times.capture += msSince(start);
        start = Clock::now();
        const std::vector<uint8_t> bytes = kavrix::corpus::encodeCapture(capture);
        times.encode += msSince(start);
        if (bytes.empty()) std::printf("encoding failed\n");
    }
    return times;
}

}  // namespace

int main(int argc, char* argv[]) {
    // The platform is picked when QGuiApplication is constructed, so this has to come first. A
    // value already set by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Text that is not a number gives 0 from atoi and is raised to 1, so the divisions by the
    // sheet count below hold.
    const int sheets = argc > 1 ? std::max(1, std::atoi(argv[1])) : kDefaultSheets;

    std::printf("%-12s %-9s %10s %10s %10s %10s %12s\n", "template", "condition", "marks ms", "capture ms", "encode ms",
                "sheet ms", "sheets/min");
    for (const kavrix::forms::BuiltinFormTemplate& form : kavrix::forms::builtinFormTemplates()) {
        const auto start = Clock::now();
        const auto maker = kavrix::corpus::SheetMaker::create(form.formSpec, form.title.toStdString(), true);
        const double renderMs = msSince(start);
        if (!maker) return 1;
        for (CaptureCondition condition : {CaptureCondition::scan, CaptureCondition::photo, CaptureCondition::hard}) {
            const StageTimes times = timeSheets(*maker, condition, sheets);
            // For example, 20 sheets in 4000 ms give 200 ms a sheet and 60000 * 20 / 4000 = 300
            // sheets a minute. The form's rendering time is not part of this.
            std::printf("%-12s %-9s %10.1f %10.1f %10.1f %10.1f %12.0f\n", form.formSpec.templateId.c_str(),
                        std::string(kavrix::corpus::conditionWord(condition)).c_str(), times.marks / sheets,
                        times.capture / sheets, times.encode / sheets, times.total() / sheets,
                        kMillisecondsPerMinute * sheets / times.total());
        }
        std::printf("%-12s clean form render at 300 dpi: %.0f ms\n", form.formSpec.templateId.c_str(), renderMs);
    }
    return 0;
}
