#pragma once

#include <random>
#include <string>

namespace kavrix::corpus {

// A random T.C. identity number with valid check digits (omr_forms/tc_kimlik.h).
std::string randomTcKimlikNumber(std::mt19937& random);

}  // namespace kavrix::corpus
