/*
 * Converts choice indexes into letters, counts, a compact answer string and a numbered answer map.
 * The text forms all rely on one letter lookup, so an index without a letter shows as "-" in the
 * string and as an absent letter in the map.
 */
#include "entities/choice.h"

#include <algorithm>
#include <array>

namespace kavrix {

namespace {

// The position is the choice index, and the array's size sets the upper bound in choiceLetter.
constexpr std::array<std::string_view, 5> kChoiceLetters{"A", "B", "C", "D", "E"};
constexpr std::string_view kNoLetter = "-";

}  // namespace

std::optional<std::string_view> choiceLetter(int choice) {
    // The test for negatives must precede the cast below, which would turn -1 into a huge index.
    if (choice < 0 || choice >= static_cast<int>(kChoiceLetters.size())) return std::nullopt;
    return kChoiceLetters[static_cast<std::size_t>(choice)];
}

std::string_view printedChoice(const Choice& choice) {
    if (!choice) return kNoLetter;
    return choiceLetter(*choice).value_or(kNoLetter);
}

int countMarked(const ChoiceList& choices) {
    // Counts a value even when it has no letter: for 0, 7 and a blank, two are marked and one is
    // empty, though the string reads "A--".
    return static_cast<int>(std::ranges::count_if(choices, [](const Choice& c) { return c.has_value(); }));
}

int countEmpty(const ChoiceList& choices) { return static_cast<int>(choices.size()) - countMarked(choices); }

std::string answersStringOf(const ChoiceList& choices) {
    std::string text;
    text.reserve(choices.size());
    for (const Choice& choice : choices) text += printedChoice(choice);
    return text;
}

AnswerMap answersMapOf(const ChoiceList& choices) {
    AnswerMap map;
    map.reserve(choices.size());
    for (std::size_t i = 0; i < choices.size(); ++i) {
        std::optional<std::string> letter;
        if (choices[i])
            if (const auto found = choiceLetter(*choices[i])) letter = std::string(*found);
        // Every question gets an entry, blank or not, so entry i always belongs to question i + 1.
        map.push_back({std::to_string(i + 1), std::move(letter)});
    }
    return map;
}

}  // namespace kavrix
