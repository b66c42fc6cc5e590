#pragma once

#include <random>
#include <string>
#include <string_view>

namespace kavrix::corpus {

// A random T.C. identity number with valid check digits: 11 digits, the first not 0, the
// tenth ((d1+d3+d5+d7+d9)*7 - (d2+d4+d6+d8)) mod 10, the eleventh the sum of the first ten mod 10.
std::string randomTcKimlikNumber(std::mt19937& random);

bool hasValidTcKimlikCheckDigits(std::string_view number);

}  // namespace kavrix::corpus
