/*
 * Plays one student filling in a laid-out form, and records both the marks to draw and the answers
 * they stand for. A Student fixes the tool and base opacity for the sheet, then the name, number,
 * booklet and questions are filled in that order. Each step appends to the same mark list, while
 * the truth is returned beside it. The steps draw from the one generator the caller passes in, so
 * changing their order changes the sheets.
 */
#include "foreign_forms/sheet_filling.h"

#include <algorithm>

namespace kavrix::foreign {

namespace {

using corpus::DrawnMark;
using corpus::MarkKind;
using corpus::MarkTool;

// One tool per sheet, as a student keeps the pencil or pen they started with.
constexpr double kPenShare = 0.3;
constexpr double kPencilOpacityMin = 0.6;
constexpr double kPencilOpacityMax = 0.95;
constexpr double kPenOpacityMin = 0.85;
constexpr double kPenOpacityMax = 1.0;
// Varies the strokes of one sheet around its base opacity: a pen at 0.90 makes marks from 0.84 to
// 0.96.
constexpr double kOpacityJitter = 0.06;
constexpr double kFullCoverageMin = 0.85;
// A faint fill is whole but light: a hard pencil pressed softly, still well above an erasure.
constexpr double kFaintOpacityMin = 0.24;
constexpr double kFaintOpacityMax = 0.34;
// A marker or a heavy hand covers the ring and some paper around it.
constexpr double kOverfillOpacityMin = 0.95;
constexpr double kOverfillCoverageMin = 1.35;
constexpr double kOverfillCoverageMax = 1.8;
constexpr double kErasedOpacityMin = 0.05;
constexpr double kErasedOpacityMax = 0.1;
constexpr double kErasedCoverageMin = 0.7;
constexpr double kTripleShare = 0.15;  // of double marks, three letters instead of two
// Identity: most students fill the number grid; a few leave it or the booklet empty.
constexpr double kMissingNumberShare = 0.04;
constexpr double kMissingBookletShare = 0.06;
constexpr int kFewestDigitsLeftOut = 3;  // a number may leave this many right-hand columns empty
constexpr int kShortestName = 3;

// Keeps references to the layout and the generator, so both must outlive it. The generator is
// shared with the helpers that take it directly, and their draws interleave with these.
class Student {
public:
    // The tool comes first because it decides which opacity range the base is drawn from.
    Student(const FormLayout& layout, std::mt19937& random) : _layout(layout), _random(random) {
        _tool = chance(kPenShare) ? MarkTool::pen : MarkTool::pencil;
        _opacity = _tool == MarkTool::pen ? uniform(kPenOpacityMin, kPenOpacityMax)
                                          : uniform(kPencilOpacityMin, kPencilOpacityMax);
    }

    bool chance(double share) { return std::bernoulli_distribution(share)(_random); }
    double uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(_random); }
    int integer(int low, int high) { return std::uniform_int_distribution<int>(low, high)(_random); }

    DrawnMark full(const PrintedBubble& b) {
        // Jitter can push the sum past the limit, so a base of 0.98 with 0.05 added is held at
        // 1.0.
        return mark(b, MarkKind::full, _tool, std::clamp(_opacity + uniform(-kOpacityJitter, kOpacityJitter), 0.0, 1.0),
                    uniform(kFullCoverageMin, 1.0));
    }
    // The kind stays full and only the low opacity sets it apart. The tool is a pencil even on a
    // sheet otherwise filled in pen, and the sheet's base opacity plays no part.
    DrawnMark faint(const PrintedBubble& b) {
        return mark(b, MarkKind::full, MarkTool::pencil, uniform(kFaintOpacityMin, kFaintOpacityMax),
                    uniform(kFullCoverageMin, 1.0));
    }
    // Drawn as pen whatever the sheet's tool is. Coverage starts above 1, which carries the mark
    // past the outline.
    DrawnMark overfilled(const PrintedBubble& b) {
        return mark(b, MarkKind::full, MarkTool::pen, uniform(kOverfillOpacityMin, 1.0),
                    uniform(kOverfillCoverageMin, kOverfillCoverageMax));
    }
    DrawnMark erased(const PrintedBubble& b) {
        return mark(b, MarkKind::erased, MarkTool::pencil, uniform(kErasedOpacityMin, kErasedOpacityMax),
                    uniform(kErasedCoverageMin, 1.0));
    }

private:
    DrawnMark mark(const PrintedBubble& b, MarkKind kind, MarkTool tool, double opacity, double coverage) const {
        DrawnMark m;
        // The radius is half the height, and the width is carried by the aspect: a bubble 6 mm
        // wide and 4 mm high gives radius 2 and aspect 1.5.
        m.bubble = {b.centre, _layout.bubbleHeightMm / 2.0};
        m.kind = kind;
        m.tool = tool;
        m.opacity = opacity;
        m.coverage = coverage;
        m.aspect = _layout.bubbleWidthMm / _layout.bubbleHeightMm;
        return m;
    }

    const FormLayout& _layout;
    std::mt19937& _random;
    MarkTool _tool;
    double _opacity;
};

// Choices count from zero, so 0 gives "A" and 3 gives "D".
std::string letter(int choice) { return std::string(1, static_cast<char>('A' + choice)); }

AnswerMark pickMark(const MarkShares& s, std::mt19937& random) {
    // The drawn position is cast straight to AnswerMark, so this order must match the enumerators.
    // A new kind of mark needs its share at the same place here.
    const double shares[] = {s.blank, s.single, s.doubleMark, s.faint, s.overfilled, s.erasedAndMarked, s.erasedOnly};
    // The shares are relative weights and need not add up to 1: weights of 1 and 3 alone give a
    // quarter and three quarters.
    std::discrete_distribution<int> pick(std::begin(shares), std::end(shares));
    return static_cast<AnswerMark>(pick(random));
}

// Distinct choices, in letter order.
std::vector<int> distinctChoices(int count, int choices, std::mt19937& random) {
    // Shuffles all the choices and keeps the first few, so none can repeat. With five choices
    // shuffled to 3, 0, 4, 1, 2 and a count of 2, the result is 0, 3. The count must not exceed
    // the choices, or the resize would pad the list with zeros.
    std::vector<int> all(static_cast<std::size_t>(choices));
    for (int c = 0; c < choices; ++c) all[static_cast<std::size_t>(c)] = c;
    std::shuffle(all.begin(), all.end(), random);
    all.resize(static_cast<std::size_t>(count));
    std::sort(all.begin(), all.end());
    return all;
}

// Appends the marks for one question and returns what they mean. A bubble's position in the list
// is its letter, and the answer stays empty when no full mark is left standing. Callers must pass
// at least two bubbles for the double and the erased-and-marked cases, which need two distinct
// choices.
QuestionTruth answerQuestion(const std::vector<PrintedBubble>& bubbles, AnswerMark mark, Student& student,
                             std::vector<DrawnMark>& marks, std::mt19937& random) {
    const int choices = static_cast<int>(bubbles.size());
    const auto at = [&](int c) { return bubbles[static_cast<std::size_t>(c)]; };
    QuestionTruth truth{mark, {}};
    switch (mark) {
        case AnswerMark::blank:
            break;
        case AnswerMark::single:
        case AnswerMark::faint:
        case AnswerMark::overfilled: {
            const int c = student.integer(0, choices - 1);
            marks.push_back(mark == AnswerMark::single  ? student.full(at(c))
                            : mark == AnswerMark::faint ? student.faint(at(c))
                                                        : student.overfilled(at(c)));
            truth.answer = letter(c);
            break;
        }
        case AnswerMark::doubleMark: {
            // Three letters need a third choice to exist; with two choices the test stops early
            // and no chance is drawn.
            const int count = choices > 2 && student.chance(kTripleShare) ? 3 : 2;
            for (int c : distinctChoices(count, choices, random)) {
                marks.push_back(student.full(at(c)));
                truth.answer += letter(c);
            }
            break;
        }
        case AnswerMark::erasedAndMarked: {
            const std::vector<int> pair = distinctChoices(2, choices, random);
            // The pair comes back sorted, so without this coin the kept letter would always be on
            // the same side of the erased one. For the pair 1, 3 with the first kept, D is erased,
            // B is filled and the answer is "B".
            const bool keepFirst = student.chance(0.5);
            const int kept = keepFirst ? pair[0] : pair[1];
            marks.push_back(student.erased(at(keepFirst ? pair[1] : pair[0])));
            marks.push_back(student.full(at(kept)));
            truth.answer = letter(kept);
            break;
        }
        case AnswerMark::erasedOnly:
            // The trace is drawn on the sheet, but the answer is left empty because the student
            // withdrew it.
            marks.push_back(student.erased(at(student.integer(0, choices - 1))));
            break;
    }
    return truth;
}

// Returns the digits as filled from the left, or an empty string when the form has no grid or the
// student skipped it. Each column is indexed by digit, so it must hold ten bubbles in the order 0
// to 9.
std::string writeNumber(const FormLayout& layout, Student& student, std::vector<DrawnMark>& marks) {
    const int columns = static_cast<int>(layout.studentDigits.size());
    if (columns == 0 || student.chance(kMissingNumberShare)) return {};
    // Eight columns give 5 to 8 digits; with two columns the lower end would be -1, so it is
    // raised to 1.
    const int length = student.integer(std::max(1, columns - kFewestDigitsLeftOut), columns);
    std::string number;
    for (int c = 0; c < length; ++c) {
        const int digit = student.integer(0, 9);
        marks.push_back(
            student.full(layout.studentDigits[static_cast<std::size_t>(c)][static_cast<std::size_t>(digit)]));
        number += static_cast<char>('0' + digit);
    }
    return number;
}

// An empty result means either that the form has no booklet row or that the student left it blank.
std::string markBooklet(const FormLayout& layout, Student& student, std::vector<DrawnMark>& marks) {
    if (layout.booklet.empty() || student.chance(kMissingBookletShare)) return {};
    const int b = student.integer(0, static_cast<int>(layout.booklet.size()) - 1);
    marks.push_back(student.full(layout.booklet[static_cast<std::size_t>(b)]));
    return letter(b);
}

// Only the marks are kept: the chosen letters are not returned, so the filled sheet holds no truth
// for the name.
void writeName(const FormLayout& layout, Student& student, std::vector<DrawnMark>& marks) {
    const int columns = static_cast<int>(layout.nameLetters.size());
    if (columns == 0) return;
    // Taking the smaller of the two keeps the range valid on a short grid: two columns give
    // exactly 2 letters, twelve give 3 to 12.
    const int length = student.integer(std::min(columns, kShortestName), columns);
    for (int c = 0; c < length; ++c) {
        const auto& column = layout.nameLetters[static_cast<std::size_t>(c)];
        marks.push_back(
            student.full(column[static_cast<std::size_t>(student.integer(0, static_cast<int>(column.size()) - 1))]));
    }
}

}  // namespace

// The words are not always the enumerator names, as with "double" and "erased". A value outside
// the enum falls through to an empty view.
std::string_view answerMarkWord(AnswerMark mark) {
    switch (mark) {
        case AnswerMark::blank:
            return "blank";
        case AnswerMark::single:
            return "single";
        case AnswerMark::doubleMark:
            return "double";
        case AnswerMark::faint:
            return "faint";
        case AnswerMark::overfilled:
            return "overfilled";
        case AnswerMark::erasedAndMarked:
            return "erased+mark";
        case AnswerMark::erasedOnly:
            return "erased";
    }
    return {};
}

FilledSheet fillIn(const FormLayout& layout, int askedQuestions, const MarkShares& shares, std::mt19937& random) {
    Student student(layout, random);
    FilledSheet sheet;
    writeName(layout, student, sheet.marks);
    sheet.studentNumber = writeNumber(layout, student, sheet.marks);
    sheet.booklet = markBooklet(layout, student, sheet.marks);
    // Asking 60 on a form with 40 questions fills 40, and a negative count fills none. Questions
    // past this point get neither marks nor an entry in the result.
    const int asked = std::clamp(askedQuestions, 0, static_cast<int>(layout.questions.size()));
    for (int q = 0; q < asked; ++q) {
        sheet.questions.push_back(answerQuestion(layout.questions[static_cast<std::size_t>(q)],
                                                 pickMark(shares, random), student, sheet.marks, random));
    }
    return sheet;
}

}  // namespace kavrix::foreign
