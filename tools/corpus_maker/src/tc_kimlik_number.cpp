/*
 * Makes and checks 11-digit numbers whose last two digits are computed from the ones before.
 * Generator and check share the same two digit functions, so they can't drift apart.
 */
#include "corpus_maker/tc_kimlik_number.h"

#include <algorithm>
#include <array>

namespace kavrix::corpus {

namespace {

constexpr int kDigitCount = 11;
constexpr int kRandomDigits = 9;
constexpr int kOddWeight = 7;
constexpr int kBase = 10;

using Digits = std::array<int, kDigitCount>;

int tenthDigit(const Digits& d) {
  // Odd and even count positions from one, so the odd ones sit at indexes 0, 2, 4, 6 and 8.
  const int odd = d[0] + d[2] + d[4] + d[6] + d[8];
  const int even = d[1] + d[3] + d[5] + d[7];
  // The remainder is negative when the even sum outweighs the rest: 7 - 36 = -29 gives -9, which
  // the added 10 turns into 1.
  return ((odd * kOddWeight - even) % kBase + kBase) % kBase;
}

int eleventhDigit(const Digits& d) {
  int sum = 0;
  for (int i = 0; i < kDigitCount - 1; ++i) sum += d[i];
  return sum % kBase;
}

}  // namespace

std::string randomTcKimlikNumber(std::mt19937& random) {
  std::uniform_int_distribution<int> first(1, kBase - 1);
  std::uniform_int_distribution<int> digit(0, kBase - 1);
  Digits d{};
  d[0] = first(random);
  for (int i = 1; i < kRandomDigits; ++i) d[i] = digit(random);
  // The tenth digit must be set first, since the eleventh sums all ten before it. A 1 and eight
  // zeros give 7, then 8.
  d[kRandomDigits] = tenthDigit(d);
  d[kRandomDigits + 1] = eleventhDigit(d);
  std::string text;
  for (int value : d) text += static_cast<char>('0' + value);
  return text;
}

bool hasValidTcKimlikCheckDigits(std::string_view number) {
  // The length test comes first, so front() is not reached on empty text.
  if (number.size() != kDigitCount || number.front() == '0') return false;
  if (!std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
  Digits d{};
  for (int i = 0; i < kDigitCount; ++i) d[i] = number[i] - '0';
  return d[kRandomDigits] == tenthDigit(d) && d[kRandomDigits + 1] == eleventhDigit(d);
}

}  // namespace kavrix::corpus
