/*
 * Sorts the end of an engine run into either a usable answer or a failure with a status word and a
 * text for the operator. It looks first at how the process ended, then at its exit code, and only
 * then at its output, so output is parsed only after a clean exit. Exceptions from parsing pass
 * through to the caller.
 */
#include "sources/vision_engine_verdict.h"

#include "sources/vision_engine_answer.h"
#include "sources/vision_engine_process.h"
#include "sources/vision_json_values.h"

#include <QStringList>

#include <cstdint>

namespace kavrix {
namespace {

using nlohmann::ordered_json;
using vision_values::member;

// The reason on the last line of standard error, where the engine writes it.
std::string lastErrorLine(const QString& standardError) {
    // Trimming first keeps a final line break from making the last line empty:
    // "Traceback\nValueError: x\n" gives "ValueError: x".
    const QString trimmed = standardError.trimmed();
    if (trimmed.isEmpty()) {
        return "bilinmeyen hata";
    }
    return trimmed.split(QLatin1Char('\n')).last().trimmed().toStdString();
}

// The operator's text for an answer whose "status" is not "ok".
std::string refusalMessage(const ordered_json& answer) {
    // A missing message gets a general text, and one that is not a string is shown as its JSON
    // text, so a refusal always has a reason.
    const ordered_json& message = member(answer, "message");
    if (message.is_null()) {
        return "okuma başarısız";
    }
    if (message.is_string()) {
        const std::string text = message.get<std::string>();
        return text == "decode_failed" ? "Görsel çözümlenemedi" : text;
    }
    return message.dump();
}

// A status that is missing, empty or not a string is replaced by the general word.
std::string refusalStatus(const ordered_json& answer) {
    const ordered_json& status = member(answer, "status");
    return status.is_string() && !status.get<std::string>().empty() ? status.get<std::string>()
                                                                    : engine_run_status::notOk;
}

}  // namespace

int documentPagesOf(const ordered_json& answer) {
    const ordered_json& pages = member(answer, "pageCount");
    // Compared as 64 bits before narrowing, so a large count cannot wrap: 3 gives 3, while 0, 2.0
    // and 3000000000 give 1.
    return pages.is_number_integer() && pages.get<std::int64_t>() > 1 && pages.get<std::int64_t>() <= INT32_MAX
               ? static_cast<int>(pages.get<std::int64_t>())
               : 1;
}

std::variant<ordered_json, EngineRunFailure> engineRunVerdict(const ProcessOutcome& outcome,
                                                              const VisionEngineCommand& command) {
    using namespace engine_run_status;
    switch (outcome.end) {
        case ProcessEnd::failedToStart:
            return EngineRunFailure{startFailed, engineStartFailureMessage(command)};
        case ProcessEnd::timedOut:
            return EngineRunFailure{timedOut, "Görüntü işleme zaman aşımına uğradı"};
        case ProcessEnd::crashed:
            return EngineRunFailure{crashed, "Okuma motoru bu dosyada çöktü"};
        case ProcessEnd::exited:
            break;
    }
    // The exit code is consulted only for a process that ended by itself; the other endings have
    // returned above.
    if (outcome.exitCode != 0) {
        return EngineRunFailure{failed, "Görüntü işleme hatası: " + lastErrorLine(outcome.standardError)};
    }
    std::optional<ordered_json> answer = readVisionEngineAnswer(outcome.standardOutput);
    if (!answer) {
        return EngineRunFailure{emptyAnswer, "Görüntü işleme çıktısı boş"};
    }
    if (!isOkVisionAnswer(*answer)) {
        // Only a refusal carries a page count; the failures above keep the default of 1.
        return EngineRunFailure{refusalStatus(*answer), refusalMessage(*answer), documentPagesOf(*answer)};
    }
    return std::move(*answer);
}

}  // namespace kavrix
