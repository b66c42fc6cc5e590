/*
 * Finds the engine's JSON answer in its printed output and tells whether it reports success.
 */
#include "sources/vision_engine_answer.h"

#include "failures/vision_json_type_error.h"

#include <QStringList>

namespace kavrix {

std::optional<nlohmann::ordered_json> readVisionEngineAnswer(const QString& standardOutput) {
    const QStringList lines = standardOutput.split(QLatin1Char('\n'));
    // Searching from the end skips the empty piece after a final newline, and trimming removes a
    // carriage return. Only the last non-empty line is tried: if it fails to parse, earlier lines
    // are not considered.
    for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
        const QString trimmed = line->trimmed();
        if (trimmed.isEmpty()) {
            continue;
        }
        auto answer = nlohmann::ordered_json::parse(trimmed.toStdString());
        if (!answer.is_object()) {
            throw VisionJsonTypeError("Motor yanıtı bir JSON nesnesi değil");
        }
        return answer;
    }
    return std::nullopt;
}

bool isOkVisionAnswer(const nlohmann::ordered_json& answer) {
    const auto status = answer.find("status");
    // The type is checked before the text is taken, so a numeric status gives false instead of
    // throwing.
    return status != answer.end() && status->is_string() && status->get<std::string>() == "ok";
}

}  // namespace kavrix
