/*
 * Draws nine random digits, the first from 1 to 9 so that no number starts with zero, and has
 * completeTcKimlikNo finish it.
 */
#include "corpus_maker/tc_kimlik_number.h"

#include <omr_forms/tc_kimlik.h>

namespace kavrix::corpus {

std::string randomTcKimlikNumber(std::mt19937& random) {
    std::uniform_int_distribution<int> first(1, 9);
    std::uniform_int_distribution<int> digit(0, 9);
    std::string firstNine(1, static_cast<char>('0' + first(random)));
    while (firstNine.size() < 9) firstNine += static_cast<char>('0' + digit(random));
    return forms::completeTcKimlikNo(firstNine);
}

}  // namespace kavrix::corpus
