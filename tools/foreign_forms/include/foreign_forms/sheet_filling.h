#pragma once

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "corpus_maker/sheet_content.h"
#include "foreign_forms/form_layout.h"

// What a student wrote on a foreign form, and what a reader should answer for it.
//
// Intended reading per question:
// - single, faint (a light but whole fill), overfilled (ink over the ring): that letter;
// - double: two or three letters ("AB"), which a reader must flag;
// - erased and marked: the remaining mark; erased only: blank;
// - blank, and every printed question after the ones the exam asks: blank.

namespace kavrix::foreign {

enum class AnswerMark { blank, single, doubleMark, faint, overfilled, erasedAndMarked, erasedOnly };

// "blank", "single", "double", "faint", "overfilled", "erased+mark", "erased".
std::string_view answerMarkWord(AnswerMark mark);

// Shares of the asked questions answered each way; they need not add up to one.
struct MarkShares {
    double blank = 0.10;
    double single = 0.62;
    double doubleMark = 0.05;
    double faint = 0.05;
    double overfilled = 0.08;
    double erasedAndMarked = 0.06;
    double erasedOnly = 0.04;
};

struct QuestionTruth {
    AnswerMark mark = AnswerMark::blank;
    std::string answer;  // "A".."F", "" for blank, several letters for a double mark
};

struct FilledSheet {
    std::vector<QuestionTruth> questions;  // the asked ones, in the form's numbering
    std::string studentNumber;             // digits written in the grid, from its left; "" for none
    std::string booklet;                   // the letter marked; "" for none
    std::vector<corpus::DrawnMark> marks;  // answers, identity and name, in drawing order
};

FilledSheet fillIn(const FormLayout& layout, int askedQuestions, const MarkShares& shares, std::mt19937& random);

}  // namespace kavrix::foreign
