#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kavrix {

// A choice is an index, 0 = A .. 4 = E; an absent value is a blank question.
using Choice = std::optional<int>;
// Ordered by question: element 0 is question 1.
using ChoiceList = std::vector<Choice>;

// One entry of an answer map: the 1-based question number as decimal text and its letter.
struct AnswerMapEntry {
    std::string question{};
    std::optional<std::string> letter{};

    bool operator==(const AnswerMapEntry&) const = default;
};
// Ordered by question number (a sorted text map would put "10" before "2").
using AnswerMap = std::vector<AnswerMapEntry>;

// The display letter of a choice; absent for a value outside 0..4.
std::optional<std::string_view> choiceLetter(int choice);
// The letter of a choice, or "-" for a blank question or a value without a letter.
std::string_view printedChoice(const Choice& choice);

int countMarked(const ChoiceList& choices);
int countEmpty(const ChoiceList& choices);
// One character per question, no separators; empty for an empty list.
std::string answersStringOf(const ChoiceList& choices);
// Keys 1..n, values the letter of a value in 0..4, else absent.
AnswerMap answersMapOf(const ChoiceList& choices);

}  // namespace kavrix
