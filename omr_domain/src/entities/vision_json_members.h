#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

// Typed access to the members of one vision engine object. A member that is missing or null
// counts as absent; a member of the wrong kind throws VisionJsonTypeError.
namespace kavrix::vision_json {

// The object itself must be a JSON object.
void requireObject(const nlohmann::ordered_json& object, std::string_view what);

// A number with its fraction dropped; one that no int can hold is refused like a wrong kind.
int truncatedInt(const nlohmann::ordered_json& value, std::string_view key);

int requiredInt(const nlohmann::ordered_json& object, std::string_view key);
int optionalInt(const nlohmann::ordered_json& object, std::string_view key);
std::string optionalText(const nlohmann::ordered_json& object, std::string_view key);
std::vector<int> optionalIntList(const nlohmann::ordered_json& object, std::string_view key);
std::vector<double> optionalRealList(const nlohmann::ordered_json& object, std::string_view key);

// An engine list member: absent (null) gives no elements, otherwise it must be an array.
const nlohmann::ordered_json::array_t& optionalArray(const nlohmann::ordered_json& value, std::string_view what);

}  // namespace kavrix::vision_json
