/*
 * Builds the answers object and turns JSON values into text; ordered_json keeps keys in insertion
 * order, so the output follows the order in which members were added.
 */
#include "entities/mark_json.h"

namespace kavrix {

namespace {

constexpr int kIndentSpaces = 2;

}  // namespace

std::string toJsonText(const nlohmann::ordered_json& value) {
    constexpr bool kEnsureAscii = false;
    return value.dump(kIndentSpaces, ' ', kEnsureAscii, nlohmann::ordered_json::error_handler_t::replace);
}

nlohmann::ordered_json answersToJson(const AnswerMap& answers) {
    auto object = nlohmann::ordered_json::object();
    for (const AnswerMapEntry& entry : answers)
        object[entry.question] = entry.letter ? nlohmann::ordered_json(*entry.letter) : nlohmann::ordered_json();
    return object;
}

}  // namespace kavrix
