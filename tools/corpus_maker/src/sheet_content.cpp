/*
 * Invents what a student wrote on one sheet, as a list of marks together with the truth that a
 * reader should find. It draws no pixels; the marks only say which bubble, what kind, which tool
 * and how strong. The questions are answered first and the identity blocks filled after them, both
 * appending to the same mark list. Every random choice comes from the caller's generator, so a
 * seed repeats a sheet only while the order of the draws stays the same.
 */
#include "corpus_maker/sheet_content.h"

#include <algorithm>

#include "corpus_maker/student_names.h"
#include "corpus_maker/tc_kimlik_number.h"

namespace kavrix::corpus {

namespace {

// How questions are answered, in shares of all questions.
enum class Answering { blank, single, partial, doubleMark, erasedAndMarked, erasedOnly };
// The six shares add up to 1.00; the stray share is drawn separately.
constexpr double kBlankShare = 0.08;
constexpr double kSingleShare = 0.72;
constexpr double kPartialShare = 0.07;
constexpr double kDoubleShare = 0.05;
constexpr double kErasedAndMarkedShare = 0.06;
constexpr double kErasedOnlyShare = 0.02;
constexpr double kStrayShare = 0.04;  // on top of any answering

// One tool per sheet; pens are darker and more even than pencils.
constexpr double kPenShare = 0.25;
constexpr double kPencilOpacityMin = 0.55;
constexpr double kPencilOpacityMax = 0.95;
constexpr double kPenOpacityMin = 0.85;
constexpr double kPenOpacityMax = 1.0;
// Added to or taken from the sheet's base opacity, so a pencil mark can range from 0.55 - 0.08 =
// 0.47 up to the limit of 1.0.
constexpr double kOpacityJitter = 0.08;  // from mark to mark on one sheet
constexpr double kFullCoverageMin = 0.85;
// The partial range ends at 0.75, below the 0.85 where full marks begin, so the two kinds never
// overlap in coverage.
constexpr double kPartialCoverageMin = 0.5;
constexpr double kPartialCoverageMax = 0.75;
// Students fill part of a bubble with a firm hand; erasers take most of the graphite away.
constexpr double kPartialOpacityMin = 0.75;
constexpr double kErasedOpacityMin = 0.06;
// Even the strongest erasure, at 0.14, stays far below the weakest full pencil mark, whose opacity
// times coverage is about 0.47 * 0.85 = 0.40.
constexpr double kErasedOpacityMax = 0.14;
constexpr double kErasedCoverageMin = 0.7;
constexpr double kStrayOpacity = 0.8;
constexpr double kStrayCoverage = 0.1;

// Identity: numbers of 3 to 10 digits written from the left; a few sheets without booklet.
constexpr int kMinStudentNumberDigits = 3;
constexpr double kMissingBookletShare = 0.05;

// Draws the tool and base opacity once, in the constructor, so the marks of a sheet look like one
// hand's work. Use one Writer per sheet; it keeps a reference to the generator and must not
// outlive it.
class Writer {
public:
    explicit Writer(std::mt19937& random) : _random(random) {
        _tool = chance(kPenShare) ? MarkTool::pen : MarkTool::pencil;
        _opacity = _tool == MarkTool::pen ? uniform(kPenOpacityMin, kPenOpacityMax)
                                          : uniform(kPencilOpacityMin, kPencilOpacityMax);
    }

    bool chance(double share) { return std::bernoulli_distribution(share)(_random); }
    double uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(_random); }
    // Both ends are included, and low must not exceed high.
    int integer(int low, int high) { return std::uniform_int_distribution<int>(low, high)(_random); }

    DrawnMark full(const forms::Bubble& bubble) {
        return {bubble, MarkKind::full, _tool, markOpacity(), uniform(kFullCoverageMin, 1.0)};
    }
    DrawnMark partial(const forms::Bubble& bubble) {
        // A light pencil at 0.58 is raised to 0.75 here, so a partial mark differs by its size and
        // not by being faint.
        return {bubble, MarkKind::partial, _tool, std::max(kPartialOpacityMin, markOpacity()),
                uniform(kPartialCoverageMin, kPartialCoverageMax)};
    }
    DrawnMark erased(const forms::Bubble& bubble) {
        // Pencil even on a pen sheet, since ink does not rub out.
        return {bubble, MarkKind::erased, MarkTool::pencil, uniform(kErasedOpacityMin, kErasedOpacityMax),
                uniform(kErasedCoverageMin, 1.0)};
    }
    DrawnMark stray(const forms::Bubble& bubble) {
        return {bubble, MarkKind::stray, _tool, kStrayOpacity, kStrayCoverage};
    }

    Answering answering() {
        // The position in this array becomes the enum value, so the order must match Answering:
        // index 0 is blank, index 5 erasedOnly.
        const double shares[] = {kBlankShare,  kSingleShare,          kPartialShare,
                                 kDoubleShare, kErasedAndMarkedShare, kErasedOnlyShare};
        std::discrete_distribution<int> pick(std::begin(shares), std::end(shares));
        return static_cast<Answering>(pick(_random));
    }

private:
    double markOpacity() { return std::clamp(_opacity + uniform(-kOpacityJitter, kOpacityJitter), 0.0, 1.0); }

    std::mt19937& _random;
    MarkTool _tool;
    double _opacity;
};

// Two different choices of one question.
std::pair<int, int> twoChoices(Writer& writer, int choiceCount) {
    const int first = writer.integer(0, choiceCount - 1);
    // A step of 1 to choiceCount - 1 can never lead back to the first choice. With 5 choices,
    // first 3 and step 4 give (3 + 4) % 5 = 2. At least two choices are needed, or the range for
    // the step is empty.
    const int second = (first + writer.integer(1, choiceCount - 1)) % choiceCount;
    return {first, second};
}

QuestionTruth answerQuestion(const forms::AnswerQuestion& question, Writer& writer, std::vector<DrawnMark>& marks) {
    const int choiceCount = static_cast<int>(question.choices.size());
    const auto bubble = [&question](int choice) { return question.choices[static_cast<std::size_t>(choice)]; };
    QuestionTruth truth;
    // Marks from this position on belong to this question; the list already holds those of earlier
    // questions.
    const std::size_t firstMark = marks.size();
    // Drawn for every question, even one left blank or given a single mark.
    const auto [first, second] = twoChoices(writer, choiceCount);
    switch (writer.answering()) {
        case Answering::blank:
            break;
        case Answering::single:
            marks.push_back(writer.full(bubble(first)));
            truth.intended = first;
            break;
        case Answering::partial:
            marks.push_back(writer.partial(bubble(first)));
            truth.intended = first;
            truth.isPartial = true;
            break;
        case Answering::doubleMark:
            marks.push_back(writer.full(bubble(first)));
            marks.push_back(writer.full(bubble(second)));
            // Intended stays unset, because neither of two equal marks can be called the answer.
            truth.isDouble = true;
            break;
        case Answering::erasedAndMarked:
            // The erasure goes on the second choice and the new mark on the first, so the truth
            // names the first.
            marks.push_back(writer.erased(bubble(second)));
            marks.push_back(writer.full(bubble(first)));
            truth.intended = first;
            truth.isFaint = true;
            break;
        case Answering::erasedOnly:
            marks.push_back(writer.erased(bubble(first)));
            // Nothing is left as an answer, so intended stays unset and only the trace is
            // recorded.
            truth.isFaint = true;
            break;
    }
    // A stray stroke lands only on a bubble nothing else was drawn in, so it never adds to a mark.
    if (writer.chance(kStrayShare)) {
        std::vector<int> free;
        for (int choice = 0; choice < choiceCount; ++choice) {
            const bool used =
                std::any_of(marks.begin() + static_cast<std::ptrdiff_t>(firstMark), marks.end(),
                            [&](const DrawnMark& mark) { return mark.bubble.centre.x == bubble(choice).centre.x; });
            if (!used) free.push_back(choice);
        }
        if (!free.empty()) {
            marks.push_back(writer.stray(
                bubble(free[static_cast<std::size_t>(writer.integer(0, static_cast<int>(free.size()) - 1))])));
            truth.hasStray = true;
        }
    }
    return truth;
}

// Fills one bubble per character: symbol k of position p.
void fillIdentity(const forms::IdentityBlock& block, const std::vector<std::string>& value, Writer& writer,
                  std::vector<DrawnMark>& marks) {
    // Stops at the shorter of the two, so surplus characters are dropped and surplus positions
    // stay empty.
    for (std::size_t p = 0; p < value.size() && p < block.positions.size(); ++p) {
        const auto symbol = std::find(block.symbols.begin(), block.symbols.end(), value[p]);
        // A character the block has no bubble for leaves its position empty, and the next one
        // still lands in its own position.
        if (symbol == block.symbols.end()) continue;
        marks.push_back(writer.full(block.positions[p][static_cast<std::size_t>(symbol - block.symbols.begin())]));
    }
}

// "407" becomes "4", "0", "7", because symbols are compared as strings.
std::vector<std::string> digitsOf(const std::string& number) {
    std::vector<std::string> digits;
    for (char c : number) digits.emplace_back(1, c);
    return digits;
}

IdentityTruth writeIdentity(const forms::FormGeometry& geometry, std::mt19937& random, Writer& writer,
                            std::vector<DrawnMark>& marks) {
    IdentityTruth identity;
    for (const forms::IdentityBlock& block : geometry.identityBlocks) {
        const int columns = static_cast<int>(block.positions.size());
        std::vector<std::string> value;
        switch (block.kind) {
            case forms::IdentityKind::studentNumber: {
                // The block needs at least 3 positions, or the range is invalid. The number is
                // kept as text, so leading zeros survive.
                const int length = writer.integer(kMinStudentNumberDigits, columns);
                for (int i = 0; i < length; ++i)
                    identity.studentNumber += static_cast<char>('0' + writer.integer(0, 9));
                value = digitsOf(identity.studentNumber);
                break;
            }
            case forms::IdentityKind::booklet:
                // Leaving here keeps both the value and the truth empty, so no bubble is filled
                // below.
                if (writer.chance(kMissingBookletShare)) break;
                identity.booklet = block.symbols[static_cast<std::size_t>(
                    writer.integer(0, static_cast<int>(block.symbols.size()) - 1))];
                value = {*identity.booklet};
                break;
            case forms::IdentityKind::tcKimlikNo:
                // Uses the generator directly; it is the one the writer refers to, so the draws
                // remain a single sequence.
                identity.tcKimlikNo = randomTcKimlikNumber(random);
                value = digitsOf(identity.tcKimlikNo);
                break;
            case forms::IdentityKind::studentName:
                value = randomStudentName(random, columns);
                identity.studentName = joinSymbols(value);
                break;
        }
        fillIdentity(block, value, writer, marks);
    }
    return identity;
}

}  // namespace

SheetContent randomSheetContent(const forms::FormGeometry& geometry, std::mt19937& random) {
    Writer writer(random);
    SheetContent content;
    // Sized before the loop because answers are stored by question index, not in block order; each
    // index must be below questionCount.
    content.questions.resize(static_cast<std::size_t>(geometry.formSpec.questionCount));
    for (const forms::AnswerBlock& block : geometry.answerBlocks) {
        for (const forms::AnswerQuestion& question : block.questions) {
            content.questions[static_cast<std::size_t>(question.questionIndex)] =
                answerQuestion(question, writer, content.marks);
        }
    }
    content.identity = writeIdentity(geometry, random, writer, content.marks);
    return content;
}

}  // namespace kavrix::corpus
