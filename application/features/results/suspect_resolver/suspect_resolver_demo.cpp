/*
 * Fills a store with two invented sheets, each holding one suspect strip, so that both ways of
 * drawing the resolver's preview have data: measured levels on the first sheet, only a grey patch
 * on the second.
 */
#include "suspect_resolver_demo.h"

#include <cstdint>

namespace kavrix {

namespace {

constexpr int kQuestions = 30;
// Ten samples for each of the five choices; the last one read for a preview is at 40.
constexpr std::size_t kPatchLength = 50;

OmrSheetResult demoSheet(const char* id, const char* name, SuspectStrip strip) {
    OmrSheetResult result;
    result.id = id;
    result.studentName = name;
    result.studentNumber = "20231047";
    result.booklet = "B";
    result.choiceCount = 5;
    result.detectedChoices = ChoiceList(kQuestions, 1);
    result.suspectStrips = {std::move(strip)};
    return result;
}

std::vector<std::uint8_t> demoPatch() {
    // Samples for the bubbles at 0, 10, 20, 30, 40: dark, translucent, hollow, dark, translucent.
    std::vector<std::uint8_t> patch(kPatchLength, 200);
    const std::uint8_t samples[] = {42, 200, 201, 60, 128};
    for (std::size_t i = 0; i < std::size(samples); ++i) patch[i * 10] = samples[i];
    return patch;
}

}  // namespace

SuspectResolverDemo::SuspectResolverDemo(QObject* parent) : QObject(parent) {
    // Question index 3 is shown as question 4. Its high levels, 0.81 and 0.77, sit at indices 1
    // and 3, the same as the candidates, so B and D stand out.
    _store.addResults({
        demoSheet("demo-levels", "Zeynep Demir",
                  {.questionIndex = 3,
                   .kind = SuspectKind::doubleMark,
                   .choices = {1, 3},
                   .levels = {0.12, 0.81, 0.09, 0.77, 0.1}}),
        demoSheet("demo-patch", "Selin Aydın",
                  {.questionIndex = 11, .grayPatch = demoPatch(), .kind = SuspectKind::faintSecond, .choices = {0, 3}}),
    });
}

}  // namespace kavrix
