/*
 * Computes the two check digits of an 11-digit T.C. Kimlik number, either to verify a full number
 * or to complete its first nine digits. Both public functions test length and digits before
 * calling checkDigits, which relies on that.
 */
#include "omr_forms/tc_kimlik.h"

#include <algorithm>
#include <array>

namespace kavrix::forms {

namespace {

constexpr std::size_t kDigitCount = 11;
constexpr std::size_t kFreeDigits = 9;
constexpr int kOddWeight = 7;
constexpr int kBase = 10;

bool areDigitsWithoutLeadingZero(std::string_view text) {
    return !text.empty() && text.front() != '0' &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The tenth and eleventh digits of the first nine.
std::array<int, 2> checkDigits(std::string_view firstNine) {
    std::array<int, kFreeDigits> d{};
    for (std::size_t i = 0; i < kFreeDigits; ++i) d[i] = firstNine[i] - '0';
    const int odd = d[0] + d[2] + d[4] + d[6] + d[8];
    const int even = d[1] + d[3] + d[5] + d[7];
    // The difference can be negative and % keeps the sign, so the base is added before the second
    // %: -29 gives -9, then 1. For 123456789, odd is 25 and even 20, so 155 gives 5, the eleventh
    // digit is 50 % 10 = 0, and the number ends in 50.
    const int tenth = ((odd * kOddWeight - even) % kBase + kBase) % kBase;
    const int eleventh = (odd + even + tenth) % kBase;
    return {tenth, eleventh};
}

}  // namespace

bool isValidTcKimlikNo(std::string_view digits) {
    if (digits.size() != kDigitCount || !areDigitsWithoutLeadingZero(digits)) return false;
    const std::array<int, 2> check = checkDigits(digits.substr(0, kFreeDigits));
    return digits[kFreeDigits] - '0' == check[0] && digits[kFreeDigits + 1] - '0' == check[1];
}

std::string completeTcKimlikNo(std::string_view firstNine) {
    if (firstNine.size() != kFreeDigits || !areDigitsWithoutLeadingZero(firstNine)) return {};
    const std::array<int, 2> check = checkDigits(firstNine);
    std::string number(firstNine);
    number += static_cast<char>('0' + check[0]);
    number += static_cast<char>('0' + check[1]);
    return number;
}

}  // namespace kavrix::forms
