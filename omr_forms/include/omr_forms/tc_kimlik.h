#pragma once

#include <string>
#include <string_view>

namespace kavrix::forms {

// The Turkish national identity number (T.C. Kimlik No): eleven digits, the first not 0, the tenth
// ((d1+d3+d5+d7+d9)*7 - (d2+d4+d6+d8)) mod 10, the eleventh the sum of the first ten mod 10.
bool isValidTcKimlikNo(std::string_view digits);

// The whole number for its first nine digits ('0'..'9', the first not '0'): those nine and the two
// check digits. Empty when the nine are not such digits.
std::string completeTcKimlikNo(std::string_view firstNine);

}  // namespace kavrix::forms
