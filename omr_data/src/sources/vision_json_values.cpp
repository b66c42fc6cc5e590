#include "sources/vision_json_values.h"

#include "failures/vision_json_type_error.h"

#include <cmath>

namespace kavrix::vision_values {
namespace {

const nlohmann::ordered_json kNull = nullptr;

[[noreturn]] void wrongKind(std::string_view what, std::string_view expected) {
    throw VisionJsonTypeError("Motor yanıtında \"" + std::string(what) + "\" " + std::string(expected) + " değil");
}

} // namespace

const nlohmann::ordered_json& member(const nlohmann::ordered_json& object, std::string_view key) {
    if (!object.is_object()) {
        wrongKind(key, "bir nesne içinde");
    }
    const auto it = object.find(std::string(key));
    return it == object.end() ? kNull : *it;
}

double realOf(const nlohmann::ordered_json& value, std::string_view what) {
    if (!value.is_number()) {
        wrongKind(what, "sayı");
    }
    return value.get<double>();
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
    if (value.is_number_integer()) {
        return value.get<int>();
    }
    return static_cast<int>(std::trunc(realOf(value, key)));
}

int requiredTruncatedInt(const nlohmann::ordered_json& object, std::string_view key) {
    const auto number = optionalTruncatedInt(object, key);
    if (!number) {
        wrongKind(key, "sayı");
    }
    return *number;
}

} // namespace kavrix::vision_values
