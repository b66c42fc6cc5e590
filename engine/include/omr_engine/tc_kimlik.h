#pragma once

#include <string>

namespace kavrix::engine {

// The Turkish national identity number: eleven digits, the first not 0, the tenth and eleventh
// being check digits over the first nine and the first ten.
bool isValidTcKimlikNo(const std::string& digits);

}  // namespace kavrix::engine
