#pragma once

#include <optional>
#include <string_view>

namespace kavrix::corpus {

// How a filled-in sheet reaches the reader: a flatbed scan, a phone photo, or stronger
// versions of either.
enum class CaptureCondition { scan, photo, hard };

// "scan", "photo", "hard".
std::string_view conditionWord(CaptureCondition condition);
std::optional<CaptureCondition> conditionFromWord(std::string_view word);

}  // namespace kavrix::corpus
