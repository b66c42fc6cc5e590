/*
 * Draws random form designs that are known to lay out, starting from a seed and an index. One
 * generator supplies the choices in a fixed order, so adding, removing or moving a draw changes
 * the designs that existing seeds give. A drawn set of knobs is shrunk until the layout accepts
 * it, and a set that cannot be made to fit is dropped and drawn afresh. The number of questions
 * asked is settled last, from the printed count that fitted.
 */
#include "foreign_forms/random_design.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "foreign_forms/form_layout.h"

namespace kavrix::foreign {

namespace {

constexpr uint64_t kLow32 = 0xFFFFFFFFu;
constexpr uint32_t kSalt = 0x72616E64;  // keeps these draws apart from the sheet's own
const forms::SizeMm kPapers[] = {{210.0, 297.0}, {215.9, 279.4}, {148.0, 210.0}, {80.0, 210.0}};
const cv::Scalar kInks[] = {{30.0, 30.0, 30.0}, {150.0, 70.0, 225.0}, {70.0, 70.0, 215.0}, {150.0, 90.0, 40.0}};
const char* const kTitles[] = {"ANSWER SHEET", "CEVAP KAGIDI", "OPTIK FORM", "TEST", "EXAM"};
constexpr int kMostQuestions = 150;
constexpr int kFewestQuestions = 5;
constexpr double kShrink = 0.85;  // printed questions kept per try when they do not fit

class Draw {
public:
    Draw(uint64_t seed, int index) {
        // A seed sequence works on 32-bit words, so the 64-bit seed goes in as two halves. The
        // index is a word of its own, which gives one seed a separate stream per index.
        std::seed_seq sequence{static_cast<uint32_t>(seed & kLow32), static_cast<uint32_t>(seed >> 32),
                               static_cast<uint32_t>(index), kSalt};
        _random.seed(sequence);
    }
    double uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(_random); }
    int integer(int low, int high) { return std::uniform_int_distribution<int>(low, high)(_random); }
    bool chance(double share) { return std::bernoulli_distribution(share)(_random); }
    template <typename T, std::size_t N>
    const T& pick(const T (&items)[N]) {
        return items[std::uniform_int_distribution<std::size_t>(0, N - 1)(_random)];
    }

private:
    std::mt19937 _random;
};

// Some draws happen only on certain branches, so two designs may use up different amounts of the
// generator.
FormDesign drawKnobs(Draw& draw) {
    FormDesign d;
    d.name = std::string(kRandomDesignName);
    d.title = draw.pick(kTitles);
    d.paper = draw.pick(kPapers);
    // Of the papers above only the 80 mm strip is narrow; it gets small margins, at most two
    // columns and no identity block.
    const bool narrow = d.paper.width < 100.0;
    d.marginMm = draw.uniform(narrow ? 5.0 : 12.0, narrow ? 8.0 : 16.0);
    d.shape = static_cast<BubbleShape>(draw.integer(0, 2));
    d.bubbleHeightMm = draw.uniform(3.0, narrow ? 7.0 : 5.0);
    d.bubbleWidthMm = d.shape == BubbleShape::oval ? d.bubbleHeightMm * draw.uniform(1.3, 1.8) : d.bubbleHeightMm;
    // A factor of at least 1.25 leaves a gap between neighbours: bubbles 4 mm wide stand 5 to 7.6
    // mm apart.
    d.choicePitchMm = d.bubbleWidthMm * draw.uniform(1.25, 1.9);
    d.rowPitchMm = d.bubbleHeightMm * draw.uniform(1.25, 1.9);
    d.letters = static_cast<LetterPlace>(draw.integer(0, 2));
    d.letterShade = draw.chance(0.3) ? draw.uniform(0.4, 0.8) : 1.0;
    d.numbers = draw.chance(0.85);
    d.numberSuffix = draw.chance(0.3) ? "." : "";
    d.choices = draw.integer(2, 5);
    d.columns = narrow ? draw.integer(1, 2) : draw.integer(1, 6);
    d.rowsPerBlock = draw.chance(0.5) ? draw.integer(4, 10) : 0;
    d.blockGapMm = d.rowsPerBlock > 0 ? draw.uniform(2.0, 6.0) : 0.0;
    d.columnGapMm = draw.uniform(4.0, 20.0);
    d.numbering = draw.chance(0.25) ? Numbering::across : Numbering::down;
    d.registration = static_cast<Registration>(draw.integer(0, 3));
    d.shadedRows = draw.chance(0.25);
    d.shadedBlocks = !d.shadedRows && draw.chance(0.2);
    d.markExamples = !narrow && draw.chance(0.2);
    d.ink = draw.pick(kInks);
    if (!narrow && draw.chance(0.6)) {
        d.identity.studentDigits = draw.chance(0.8) ? draw.integer(4, 10) : 0;
        d.identity.bookletLetters = draw.chance(0.7) ? draw.integer(2, 6) : 0;
        d.identity.nameLetters = draw.chance(0.15) ? draw.integer(6, 14) : 0;
    }
    // The booklet can share the answer columns only when each of its letters has a choice column
    // to stand over.
    d.bookletOverAnswers = d.identity.bookletLetters > 0 && d.identity.bookletLetters <= d.choices && draw.chance(0.3);
    d.printedQuestions = draw.integer(kFewestQuestions * 2, kMostQuestions);
    // Without printed numbers a student can follow one order only: down each column, the columns
    // side by side. Forms that set blocks in bands, or number across, print the numbers.
    if (!d.numbers) {
        d.numbering = Numbering::down;
        d.rowsPerBlock = 0;
        d.blockGapMm = 0.0;
    }
    return d;
}

// Fewer printed questions, then fewer columns, then no identity, until the design fits.
bool makeFit(FormDesign& d) {
    // Asked counts follow the printed count before each try, so the layout is tested with the
    // whole form in use.
    const auto askAll = [&] { d.minAskedQuestions = d.maxAskedQuestions = d.printedQuestions; };
    for (askAll(); !layOut(d).layout; askAll()) {
        if (d.printedQuestions > kFewestQuestions) {
            // Truncation makes each step smaller, as in 150, 127, 107, and the floor stops it at
            // 5.
            d.printedQuestions = std::max(kFewestQuestions, static_cast<int>(d.printedQuestions * kShrink));
        } else if (d.columns > 1) {
            --d.columns;
            // With a column gone the count starts again from the top, so the result may hold more
            // questions than were first drawn.
            d.printedQuestions = kMostQuestions;
        } else if (d.identity.studentDigits + d.identity.bookletLetters + d.identity.nameLetters > 0) {
            d.identity = {};
            d.printedQuestions = kMostQuestions;
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

FormDesign randomDesign(uint64_t seed, int index) {
    Draw draw(seed, index);
    for (;;) {
        FormDesign d = drawKnobs(draw);
        // The generator has moved on, so the next round draws other knobs instead of repeating the
        // failure.
        if (!makeFit(d)) continue;
        d.maxAskedQuestions = d.printedQuestions;
        // Between half and all of the printed questions, in integer tenths: 23 printed with a draw
        // of 7 gives 161 / 10 = 16.
        d.minAskedQuestions = std::max(1, d.printedQuestions * draw.integer(5, 10) / 10);
        return d;
    }
}

}  // namespace kavrix::foreign
