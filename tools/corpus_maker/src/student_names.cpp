/*
 * Draws a student name from two fixed lists and joins such symbol lists back into text. Names stay
 * split into one string per letter, because a letter such as Ş takes two bytes in UTF-8, so sizes
 * here count letters and a cut never splits one.
 */
#include "corpus_maker/student_names.h"

#include <array>
#include <string_view>

namespace kavrix::corpus {

namespace {

// Each name is a list of grid symbols, so that two-byte letters stay whole.
using Name = std::vector<std::string>;

const std::array<Name, 16> kFirstNames{{
    {"A", "Y", "Ş", "E"},
    {"M", "E", "H", "M", "E", "T"},
    {"Z", "E", "Y", "N", "E", "P"},
    {"M", "U", "S", "T", "A", "F", "A"},
    {"E", "L", "İ", "F"},
    {"Ö", "M", "E", "R"},
    {"Ç", "A", "Ğ", "L", "A"},
    {"E", "M", "İ", "R"},
    {"G", "Ü", "L", "Ş", "E", "N"},
    {"B", "U", "R", "A", "K"},
    {"I", "Ş", "I", "L"},
    {"Y", "U", "S", "U", "F"},
    {"D", "E", "N", "İ", "Z"},
    {"H", "A", "K", "A", "N"},
    {"S", "E", "V", "G", "İ"},
    {"O", "Ğ", "U", "Z"},
}};

const std::array<Name, 14> kSurnames{{
    {"Y", "I", "L", "M", "A", "Z"},
    {"K", "A", "Y", "A"},
    {"D", "E", "M", "İ", "R"},
    {"Ş", "A", "H", "İ", "N"},
    {"Ç", "E", "L", "İ", "K"},
    {"Y", "I", "L", "D", "I", "Z"},
    {"Ö", "Z", "T", "Ü", "R", "K"},
    {"A", "Y", "D", "I", "N"},
    {"A", "R", "S", "L", "A", "N"},
    {"D", "O", "Ğ", "A", "N"},
    {"K", "O", "Ç"},
    {"Ç", "E", "T", "İ", "N"},
    {"K", "U", "R", "T"},
    {"Ö", "Z", "D", "E", "M", "İ", "R"},
}};

const std::string kBlank = " ";

template <typename List>
const Name& pick(const List& list, std::mt19937& random) {
    // Both bounds are inclusive, hence the minus one; an empty list would make it wrap around.
    std::uniform_int_distribution<std::size_t> index(0, list.size() - 1);
    return list[index(random)];
}

}  // namespace

std::vector<std::string> randomStudentName(std::mt19937& random, int maxLetters) {
    // Copied because it is extended or cut below, while the surname is only read.
    Name name = pick(kFirstNames, random);
    const Name& surname = pick(kSurnames, random);
    // The blank takes a place too: AYŞE KAYA needs 4 + 1 + 4 = 9, so with 8 places only AYŞE
    // stays.
    if (static_cast<int>(name.size() + 1 + surname.size()) <= maxLetters) {
        name.push_back(kBlank);
        name.insert(name.end(), surname.begin(), surname.end());
    }
    // A first name alone can still be too long: MUSTAFA in 5 places becomes MUSTA.
    if (static_cast<int>(name.size()) > maxLetters) name.resize(static_cast<std::size_t>(maxLetters));
    return name;
}

std::string joinSymbols(const std::vector<std::string>& symbols) {
    std::string text;
    for (const std::string& symbol : symbols) text += symbol;
    return text;
}

}  // namespace kavrix::corpus
