#pragma once

#include "entities/paper_corner.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Typed members of an engine answer. A missing or null member is absent; a member of the wrong
// kind throws VisionJsonTypeError, which makes the whole answer unreadable.
namespace kavrix::vision_values {

std::optional<std::string> optionalText(const nlohmann::ordered_json& object, std::string_view key);
std::string requiredText(const nlohmann::ordered_json& object, std::string_view key);
// A number with its fraction cut off.
std::optional<int> optionalTruncatedInt(const nlohmann::ordered_json& object, std::string_view key);
int requiredTruncatedInt(const nlohmann::ordered_json& object, std::string_view key);
// The member itself, or null when missing.
const nlohmann::ordered_json& member(const nlohmann::ordered_json& object, std::string_view key);
// A number value, as a real.
double realOf(const nlohmann::ordered_json& value, std::string_view what);
// "paperCorners": four [x, y] pairs; absent when missing or of any other length.
std::optional<std::vector<PaperCorner>> cornerQuadOf(const nlohmann::ordered_json& value);

}  // namespace kavrix::vision_values
