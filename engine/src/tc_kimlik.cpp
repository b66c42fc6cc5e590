/*
 * Accepts an 11-digit identity number only when its form and both of its check digits agree.
 */
#include "omr_engine/tc_kimlik.h"

#include <algorithm>

namespace kavrix::engine {

bool isValidTcKimlikNo(const std::string& digits)
{
    constexpr size_t length = 11;
    if (digits.size() != length || digits[0] == '0') return false;
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
    int d[length];
    for (size_t i = 0; i < length; ++i) d[i] = digits[i] - '0';
    const int odd = d[0] + d[2] + d[4] + d[6] + d[8];
    const int even = d[1] + d[3] + d[5] + d[7];
    // Adding 10 keeps the digit non-negative: odd 1 and even 36 give -29, whose remainder -9
    // becomes 1.
    const int tenth = ((odd * 7 - even) % 10 + 10) % 10;
    int sumTen = 0;
    for (size_t i = 0; i < 10; ++i) sumTen += d[i];
    return d[9] == tenth && d[10] == sumTen % 10;
}

}  // namespace kavrix::engine
