#pragma once

#include "entities/choice.h"

#include <nlohmann/json.hpp>

#include <string>

namespace kavrix {

// The text form of a mark JSON or an export document: two spaces per level, UTF-8 as itself,
// control codes escaped, no final line break. A byte that is not valid UTF-8 becomes U+FFFD
// instead of failing the export.
std::string toJsonText(const nlohmann::ordered_json& value);

// An "answers" object: question numbers as keys, letters or null as values.
nlohmann::ordered_json answersToJson(const AnswerMap& answers);

}  // namespace kavrix
