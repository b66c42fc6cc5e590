#pragma once

#include <string>
#include <utility>
#include <variant>

namespace kavrix::engine {

// Why a run produced no reading. `status` is the short word of the answer's "status" key,
// `message` the text the application shows (Turkish), `detail` a technical note for the log.
struct EngineFailure {
    std::string status;
    std::string message;
    std::string detail;
    // Pages of the document when one page of a longer one failed, so that its others are still
    // read; 0 when unknown or beside the point.
    int pageCount = 0;
};

// A stage's outcome: its value, or the reason it has none.
template <typename T>
using Outcome = std::variant<T, EngineFailure>;

template <typename T>
bool failed(const Outcome<T>& outcome) {
    return std::holds_alternative<EngineFailure>(outcome);
}

// Status words of the answer. "decode_failed" is also the message the application recognises.
namespace status {
inline constexpr const char* ok = "ok";
inline constexpr const char* decodeFailed = "decode_failed";
inline constexpr const char* fileNotFound = "file_not_found";
inline constexpr const char* imageTooLarge = "image_too_large";
inline constexpr const char* imageTooSmall = "image_too_small";
inline constexpr const char* pdfNoPage = "pdf_no_page";
inline constexpr const char* pageNotFound = "page_not_found";
inline constexpr const char* pdfEncrypted = "pdf_encrypted";
inline constexpr const char* pdfUnavailable = "pdf_unavailable";
inline constexpr const char* pdfTooComplex = "pdf_too_complex";
inline constexpr const char* formNotFound = "form_not_found";
inline constexpr const char* questionCountMismatch = "question_count_mismatch";
}  // namespace status

}  // namespace kavrix::engine
