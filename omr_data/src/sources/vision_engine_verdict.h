#pragma once

#include "platform/process_runner.h"
#include "sources/vision_engine_command.h"

#include <nlohmann/json.hpp>

#include <string>
#include <variant>

namespace kavrix {

// Why one engine run gave no "ok" answer: a status word and the operator's Turkish reason.
struct EngineRunFailure {
    std::string status;
    std::string reason;
    // "pageCount" of a refusing answer: a document whose first page is no form still has its others.
    int documentPages = 1;
};

// "pageCount" of an answer: the pages of the document read (1 when absent or not a whole number).
int documentPagesOf(const nlohmann::ordered_json& answer);

// Status words of runs that ended without an answer of the engine's own.
namespace engine_run_status {
inline constexpr const char* startFailed = "engine_start_failed";
inline constexpr const char* timedOut = "timed_out";
inline constexpr const char* crashed = "engine_crashed";
inline constexpr const char* failed = "engine_failed";
inline constexpr const char* emptyAnswer = "empty_answer";
inline constexpr const char* unreadableAnswer = "unreadable_answer";
// An answer whose "status" is not "ok" but says no word of its own.
inline constexpr const char* notOk = "failed";
}  // namespace engine_run_status

// Status words of the engine's own refusals that the batch acts on.
namespace engine_status {
// A PDF page past the engine's caps on memory, rendering time or image size.
inline constexpr const char* pdfTooComplex = "pdf_too_complex";
}  // namespace engine_status

// The "ok" answer of a finished engine run, or why there is none: start failure, time-out, crash,
// non-zero exit (the last line of standard error), empty output, or the engine's own refusal (its
// "message"). Throws nlohmann::json::parse_error or VisionJsonTypeError when the last output line
// is not a JSON object: each caller decides what an unreadable answer means.
std::variant<nlohmann::ordered_json, EngineRunFailure> engineRunVerdict(const ProcessOutcome& outcome,
                                                                        const VisionEngineCommand& command);

}  // namespace kavrix
