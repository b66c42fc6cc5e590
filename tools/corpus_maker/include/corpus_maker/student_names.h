#pragma once

#include <random>
#include <string>
#include <vector>

namespace kavrix::corpus {

// "AD SOYAD" in Turkish capitals, at most maxLetters symbols (letters and the blank between),
// as a list of UTF-8 symbols matching the name grid's rows.
std::vector<std::string> randomStudentName(std::mt19937& random, int maxLetters);

std::string joinSymbols(const std::vector<std::string>& symbols);

}  // namespace kavrix::corpus
