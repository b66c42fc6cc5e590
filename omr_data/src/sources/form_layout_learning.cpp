#include "sources/form_layout_learning.h"

#include "sources/engine_for_image.h"
#include "sources/omr_cache_directory.h"
#include "sources/single_image_scan_exception.h"
#include "sources/vision_engine_verdict.h"
#include "sources/vision_json_values.h"

#include <QFile>

#include <variant>

namespace kavrix {
namespace {

using nlohmann::ordered_json;

constexpr const char* kFormNotFound = "form_not_found";
constexpr const char* kUnreadableLayout = "Okuma motorunun önerdiği form düzeni okunamadı";

// A text member, or why the answer cannot be used.
std::string requiredPath(const ordered_json& answer, std::string_view key) {
    const ordered_json& value = vision_values::member(answer, key);
    if (!value.is_string() || value.get<std::string>().empty()) {
        throw SingleImageScanException(kUnreadableLayout);
    }
    return value.get<std::string>();
}

// The text of the layout file the answer names; the file must hold a JSON object.
std::string layoutFileText(const ordered_json& answer) {
    QFile file(QString::fromStdString(requiredPath(answer, "layoutPath")));
    if (!file.open(QIODevice::ReadOnly)) {
        throw SingleImageScanException(kUnreadableLayout);
    }
    const std::string text = file.readAll().toStdString();
    if (!ordered_json::accept(text) || !ordered_json::parse(text).is_object()) {
        throw SingleImageScanException(kUnreadableLayout);
    }
    return text;
}

// A form whose rows hold another number of choices than the exam's is not found at all; the
// refusal alone would read as a bad picture, so it says what the exam made the engine look for.
std::string shapeLookedFor(EngineAnswerShape shape) {
    const std::string choices = std::to_string(shape.choiceCount);
    return ". Sınav " + std::to_string(shape.questionCount) + " soru, " + choices + " şık: formun cevap satırları da " +
           choices + " şıklı olmalı.";
}

}  // namespace

QCoro::Task<LearnedFormLayout> learnFormLayout(QString imagePath, EngineAnswerShape shape,
                                               std::chrono::milliseconds timeLimit) {
    const VisionEngineCommand command = engineForImage(imagePath);
    VisionEngineRequest request{
        .imagePath = imagePath,
        .outputDir = QString::fromStdString(omrCacheDirectory()),
        .shape = shape,
        .learnLayout = true,
    };
    auto run = runVisionEngine(command, std::move(request), timeLimit);
    const ProcessOutcome outcome = co_await run;

    std::variant<ordered_json, EngineRunFailure> verdict = EngineRunFailure{};
    try {
        verdict = engineRunVerdict(outcome, command);
    } catch (const std::exception&) {
        throw SingleImageScanException("Okuma motorunun yanıtı okunamadı");
    }
    if (const auto* failure = std::get_if<EngineRunFailure>(&verdict)) {
        std::string why = "Form düzeni çıkarılamadı: " + failure->reason;
        if (failure->status == kFormNotFound) why += shapeLookedFor(shape);
        throw SingleImageScanException(why);
    }
    const ordered_json& answer = std::get<ordered_json>(verdict);
    co_return LearnedFormLayout{.layoutJson = layoutFileText(answer),
                                .flatImagePath = QString::fromStdString(requiredPath(answer, "flatImagePath"))};
}

}  // namespace kavrix
