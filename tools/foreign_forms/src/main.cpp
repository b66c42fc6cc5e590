// kavrix-foreign-forms: filled-in answer forms of other makers' designs (no QR code, not our
// layout) with truth files.
//   kavrix-foreign-forms --out DIR --count N --seed S --condition scan|photo|hard [--design NAME] [--jobs N]
//   kavrix-foreign-forms --list   the design names
// Without --design the sheets go through all designs in turn, a random design among them;
// --design random draws a new design for every sheet.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "foreign_forms/design_catalog.h"
#include "foreign_forms/foreign_corpus.h"
#include "foreign_forms/random_design.h"

namespace {

constexpr int kExitUsage = 2;
constexpr int kExitFailure = 1;
constexpr int kDefaultJobs = 4;

constexpr const char* kUsage =
    "kullanım: kavrix-foreign-forms --out KLASÖR --count N --seed S --condition scan|photo|hard "
    "[--design AD] [--jobs N]\n"
    "          kavrix-foreign-forms --list\n";

// Hands the code back so that main can print and leave in one return statement.
int fail(const std::string& message, int code) {
    std::fprintf(stderr, "%s\n", message.c_str());
    return code;
}

// Takes the whole text or nothing: 12x stops at the x and is refused, as are an empty text and
// negative numbers.
std::optional<long long> wholeNumber(const std::string& text) {
    // strtoll reads an empty text as 0 and leaves end on the terminator, so the check below would
    // let it through.
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (*end != '\0' || value < 0) return std::nullopt;
    return value;
}

}  // namespace

int main(int argc, char* argv[]) {
    kavrix::foreign::ForeignCorpusRequest request;
    // Starting values for options that may be left out; --out has none and is checked after the
    // loop.
    request.count = 1;
    request.seed = 1;
    request.jobs = kDefaultJobs;
    bool haveOut = false;
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        // This option and --help take no value, so they come before the value check; each ends the
        // run at once and ignores later arguments.
        if (name == "--list") {
            for (const auto& design : kavrix::foreign::foreignDesigns()) std::printf("%s\n", design.name.c_str());
            std::printf("%s\n", std::string(kavrix::foreign::kRandomDesignName).c_str());
            return 0;
        }
        if (name == "--help") {
            std::printf("%s", kUsage);
            return 0;
        }
        if (i + 1 >= argc) return fail(std::string(kUsage) + "Değeri eksik: " + name, kExitUsage);
        // Steps past the value, so the loop goes on at the next option; an option given twice
        // keeps its last value.
        const std::string value = argv[++i];
        // Parsed for each option but looked at only under --count, --seed and --jobs, so a folder
        // or design name need not be a number.
        const std::optional<long long> number = wholeNumber(value);
        if (name == "--out") {
            request.outDir = value;
            haveOut = true;
        } else if (name == "--design") {
            request.design = value;
        } else if (name == "--condition") {
            const auto condition = kavrix::corpus::conditionFromWord(value);
            if (!condition) return fail("Bilinmeyen çekim koşulu: " + value, kExitUsage);
            request.condition = *condition;
        } else if (name == "--count" || name == "--seed" || name == "--jobs") {
            // Zero passes for --count and --seed, while --jobs needs at least 1.
            if (!number || (name == "--jobs" && *number < 1))
                return fail("Sayı bekleniyordu: " + name + " " + value, kExitUsage);
            if (name == "--count") request.count = static_cast<int>(*number);
            if (name == "--seed") request.seed = static_cast<uint64_t>(*number);
            if (name == "--jobs") request.jobs = static_cast<int>(*number);
        } else {
            return fail(std::string(kUsage) + "Bilinmeyen seçenek: " + name, kExitUsage);
        }
    }
    if (!haveOut) return fail(std::string(kUsage) + "--out gerekli.", kExitUsage);

    // A steady clock, as the system clock may be set while the forms are being made.
    const auto started = std::chrono::steady_clock::now();
    const kavrix::foreign::ForeignCorpusResult result = kavrix::foreign::makeForeignCorpus(request);
    if (!result.ok) return fail(result.errorMessage, kExitFailure);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    std::printf("%zu form yazıldı, %.0f ms\n", result.images.size(), ms);
    return 0;
}
