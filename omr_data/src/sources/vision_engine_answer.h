#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace kavrix {

// The engine's answer is its last non-empty output line (earlier lines are progress logs).
// Absent when the output holds no such line; throws nlohmann::json::parse_error when the line is
// not JSON and VisionJsonTypeError when it is not an object.
std::optional<nlohmann::ordered_json> readVisionEngineAnswer(const QString& standardOutput);

// "status" is the text "ok".
bool isOkVisionAnswer(const nlohmann::ordered_json& answer);

}  // namespace kavrix
