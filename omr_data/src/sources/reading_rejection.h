#pragma once

#include "failures/omr_failure.h"

#include <memory>
#include <string>

namespace kavrix {

// Why a file (or one page of it) was not read. `status` is the engine's own status word
// ("form_not_found", "decode_failed", ...) or one of the source's ("engine_missing", "timed_out",
// "unknown_format", ...); `reason` is the operator's Turkish text, shown as it is.
struct ReadingRejection : DecodeFailure {
    ReadingRejection(std::string status, std::string reason) : status(std::move(status)), reason(std::move(reason)) {}

    std::string status;
    std::string reason;
};

inline std::shared_ptr<const OmrFailure> readingRejection(std::string status, std::string reason) {
    return std::make_shared<const ReadingRejection>(std::move(status), std::move(reason));
}

// Null when the failure carries no reason.
inline const ReadingRejection* rejectionOf(const std::shared_ptr<const OmrFailure>& failure) {
    return dynamic_cast<const ReadingRejection*>(failure.get());
}

}  // namespace kavrix
