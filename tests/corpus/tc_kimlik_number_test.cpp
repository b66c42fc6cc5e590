/*
 * Checks that generated numbers pass the check-digit test, and that this test accepts or refuses
 * fixed numbers as listed.
 */
#include <gtest/gtest.h>

#include "corpus_maker/tc_kimlik_number.h"

namespace kavrix::corpus {
namespace {

TEST(TcKimlikNumber, RandomNumbersCarryValidCheckDigits) {
  // The fixed seed repeats the same 200 numbers on each run, so a failure can be reproduced.
  std::mt19937 random(3);
  for (int i = 0; i < 200; ++i) {
    const std::string number = randomTcKimlikNumber(random);
    ASSERT_EQ(number.size(), 11u);
    EXPECT_NE(number.front(), '0');
    EXPECT_TRUE(hasValidTcKimlikCheckDigits(number)) << number;
  }
}

TEST(TcKimlikNumber, CheckDigitsAreVerified) {
  const struct {
    const char* number;
    bool valid;
  } cases[] = {
      {"10000000146", true},   // the well-known test number
      {"10000000147", false},  // last digit off
      {"10000000136", false},  // tenth digit off
      {"00000000146", false},  // leading zero
      {"1000000014", false},   // too short
      {"1000000014a", false},
  };
  for (const auto& c : cases) EXPECT_EQ(hasValidTcKimlikCheckDigits(c.number), c.valid) << c.number;
}

}  // namespace
}  // namespace kavrix::corpus
