/*
 * Reads typed values out of the engine's JSON. Lookups go through one function that turns a
 * missing key into null, so the readers treat both alike: the optional ones return nothing and the
 * required ones throw. A value of the wrong kind throws with the name of the member in the
 * message.
 */
#include "sources/vision_json_values.h"

#include "entities/vision_json_members.h"
#include "failures/vision_json_type_error.h"

namespace kavrix::vision_values {
namespace {

// Lives as long as the program, so that a lookup without a result can still return a reference.
const nlohmann::ordered_json kNull = nullptr;
constexpr std::size_t kQuadCornerCount = 4;
// A pair holds x, then y; further numbers are ignored.
constexpr std::size_t kPairLength = 2;

// Never returns, so the checks that call it can go straight on to use the value.
[[noreturn]] void wrongKind(std::string_view what, std::string_view expected) {
    throw VisionJsonTypeError("Motor yanıtında \"" + std::string(what) + "\" " + std::string(expected) + " değil");
}

}  // namespace

// The result refers into the object passed in, so that object must outlive it.
const nlohmann::ordered_json& member(const nlohmann::ordered_json& object, std::string_view key) {
    if (!object.is_object()) {
        wrongKind(key, "bir nesne içinde");
    }
    // Uses find because the const operator[] of nlohmann::json must not be called with a key that
    // is missing.
    const auto it = object.find(std::string(key));
    return it == object.end() ? kNull : *it;
}

double realOf(const nlohmann::ordered_json& value, std::string_view what) {
    if (!value.is_number()) {
        wrongKind(what, "sayı");
    }
    return value.get<double>();
}

// A wrong count means no corners, a wrong kind is an error: three pairs give an absent result, but
// four entries with one of them [0.1] throw.
std::optional<std::vector<PaperCorner>> cornerQuadOf(const nlohmann::ordered_json& value) {
    if (value.is_null()) {
        return std::nullopt;
    }
    if (!value.is_array()) {
        wrongKind("paperCorners", "dizi");
    }
    if (value.size() != kQuadCornerCount) {
        return std::nullopt;
    }
    std::vector<PaperCorner> corners;
    for (const auto& pair : value) {
        if (!pair.is_array() || pair.size() < kPairLength) {
            wrongKind("paperCorners", "[x, y] dizisi");
        }
        corners.push_back({realOf(pair[0], "paperCorners"), realOf(pair[1], "paperCorners")});
    }
    return corners;
}

std::optional<std::string> optionalText(const nlohmann::ordered_json& object, std::string_view key) {
    const auto& value = member(object, key);
    if (value.is_null()) {
        return std::nullopt;
    }
    if (!value.is_string()) {
        wrongKind(key, "metin");
    }
    return value.get<std::string>();
}

std::string requiredText(const nlohmann::ordered_json& object, std::string_view key) {
    const auto text = optionalText(object, key);
    // An empty string passes, because only a missing or null member counts as absent.
    if (!text) {
        wrongKind(key, "metin");
    }
    return *text;
}

std::optional<int> optionalTruncatedInt(const nlohmann::ordered_json& object, std::string_view key) {
    const auto& value = member(object, key);
    if (value.is_null()) {
        return std::nullopt;
    }
    return vision_json::truncatedInt(value, key);
}

int requiredTruncatedInt(const nlohmann::ordered_json& object, std::string_view key) {
    const auto number = optionalTruncatedInt(object, key);
    // Tests for presence, not for the value, so a 0 is accepted.
    if (!number) {
        wrongKind(key, "sayı");
    }
    return *number;
}

}  // namespace kavrix::vision_values
