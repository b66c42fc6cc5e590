/*
 * Builds the starting templates, computing each answer key from a step instead of listing it.
 */
#include "bootstrap/built_in_templates.h"

namespace kavrix {

namespace {

// Entry i of the key is (step * i + 1) mod choiceCount.
ChoiceList steppedKey(int questionCount, int step, int choiceCount) {
    // Step 3 with 5 choices gives 1, 4, 2, 0, 3 and then repeats, so entries stay within 0 to
    // choiceCount - 1.
    ChoiceList key;
    key.reserve(static_cast<std::size_t>(questionCount));
    for (int i = 0; i < questionCount; ++i) key.push_back((step * i + 1) % choiceCount);
    return key;
}

ExamTemplate builtIn(std::string id, std::string title, FormFamily family, int questionCount, int choiceCount,
                     std::string paperLabel, double wrongDivisor, int keyStep) {
    // Designated initialisers must follow the order in which ExamTemplate declares its fields.
    return {.templateId = std::move(id),
            .templateTitle = std::move(title),
            .formFamily = family,
            .questionCount = questionCount,
            .choiceCount = choiceCount,
            .paperLabel = std::move(paperLabel),
            .answerKey = steppedKey(questionCount, keyStep, choiceCount),
            .wrongDivisor = wrongDivisor};
}

}  // namespace

// The store starts on "fizik-ktt04" and finds restored layouts by these ids, so a renamed id loses
// its kept layout.
std::vector<ExamTemplate> builtInTemplates() {
    return {
        builtIn("tyt-sr1800", "TYT / AYT Genel (SR-1800)", FormFamily::sekonicTiming, 40, 5, "A4 Pembe", 4, 3),
        builtIn("fizik-ktt04", "11. Sınıf Fizik KTT-04", FormFamily::kttFiducial, 30, 5, "A5 Fotokopi", 4, 2),
        builtIn("lgs-omr97", "LGS Sayısal (OMR-97)", FormFamily::kttTiming, 20, 4, "A5 Turuncu", 3, 1),
    };
}

}  // namespace kavrix
