#include <gtest/gtest.h>

#include <random>

#include "omr_forms/tc_kimlik.h"

namespace kavrix::forms {
namespace {

TEST(TcKimlik, BothCheckDigitsAreVerified) {
    const struct {
        const char* number;
        bool valid;
    } cases[] = {
        {"10000000146", true},    // the well-known test number
        {"19090909018", true},    // a tenth digit from a negative sum
        {"10000000147", false},   // eleventh digit off
        {"10000000156", false},   // tenth digit off
        {"10000000136", false},   // tenth digit off the other way
        {"00000000146", false},   // leading zero
        {"00000000000", false},   // all zeros add up, yet start with 0
        {"1000000014", false},    // too short
        {"100000001460", false},  // too long
        {"1000000014a", false},  {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isValidTcKimlikNo(c.number), c.valid) << c.number;
}

TEST(TcKimlik, CompletedNumbersAreValidAndKeepTheirFirstNineDigits) {
    EXPECT_EQ(completeTcKimlikNo("100000001"), "10000000146");
    // (d1+d3+d5+d7+d9)*7 - (d2+d4+d6+d8) = 7 - 36 is negative before its modulo.
    EXPECT_EQ(completeTcKimlikNo("190909090"), "19090909018");
    std::mt19937 random(3);
    std::uniform_int_distribution<int> digit(0, 9);
    for (int i = 0; i < 200; ++i) {
        std::string firstNine(1, static_cast<char>('1' + digit(random) % 9));
        while (firstNine.size() < 9) firstNine += static_cast<char>('0' + digit(random));
        const std::string number = completeTcKimlikNo(firstNine);
        ASSERT_EQ(number.substr(0, 9), firstNine);
        EXPECT_TRUE(isValidTcKimlikNo(number)) << number;
    }
    EXPECT_EQ(completeTcKimlikNo("012345678"), "");
    EXPECT_EQ(completeTcKimlikNo("12345678"), "");
    EXPECT_EQ(completeTcKimlikNo("12345678x"), "");
}

}  // namespace
}  // namespace kavrix::forms
