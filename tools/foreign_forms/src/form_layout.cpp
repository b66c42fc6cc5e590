/*
 * Turns a design into the millimetre positions of what is printed on the form: texts, rules,
 * outlines, tints, bubbles and registration marks. One builder works down the page, and each band
 * places its pieces at _y and moves _y past itself. The design is checked first, because later
 * steps divide by its counts; registration comes last, because timing marks need the row centres
 * that the bands collect. A band that does not fit the paper gives an error text and no layout.
 */
#include "foreign_forms/form_layout.h"

#include <algorithm>
#include <cmath>

namespace kavrix::foreign {

namespace {

using forms::PointMm;
using forms::RectMm;
using Align = PrintedText::Align;

// Header: a title and a write-in line for the name, as nearly every form has.
constexpr double kTitleHeightMm = 4.0;
constexpr double kTitleBandMm = 9.0;
constexpr double kLabelHeightMm = 2.2;
constexpr double kWriteInBandMm = 9.0;
constexpr double kBandGapMm = 5.0;
constexpr double kExampleTextMm = 32.0;  // room for "MARK LIKE THIS:" at the label size
// Identity grids: a label, a row of write-in boxes, then the bubbles; grids side by side.
constexpr double kIdentityGapXmm = 1.2;  // between bubbles across, over the bubble width
constexpr double kIdentityGapYmm = 0.9;
constexpr double kGridGapMm = 7.0;
constexpr int kDigits = 10;
constexpr int kNameAlphabet = 26;
// Answer columns: the number, right-aligned, ends this far before the first bubble.
constexpr double kNumberWidthMm = 8.0;
constexpr double kNumberGapMm = 1.5;
constexpr double kNumberShareOfPitch = 0.45;
// This share and the height limit below equal those in form_drawing.cpp, so letters printed above
// the bubbles come out as high as letters inside them; change both places together.
constexpr double kLetterShareOfBubble = 0.55;
constexpr double kMaxLetterHeightMm = 2.6;
constexpr double kTintPaddingMm = 1.2;
constexpr double kBookletRowPitches = 1.8;  // a booklet row over the answers, and the space under it
// Registration marks, measured from the paper edge.
constexpr double kCornerSquareInsetMm = 5.0;
constexpr double kCornerSquareMm = 7.0;
constexpr double kBracketInsetMm = 6.0;
constexpr double kBracketArmMm = 22.0;
constexpr double kBracketThicknessMm = 2.0;
constexpr double kTimingInsetMm = 3.0;
constexpr double kTimingWidthMm = 6.0;
constexpr double kTimingHeightMm = 1.6;

// Index 0 gives A and 25 gives Z; a higher index leaves the alphabet.
std::string letter(int index) { return std::string(1, static_cast<char>('A' + index)); }

PrintedText text(PointMm at, double height, std::string words, Align align = Align::centre) {
    return {at, height, std::move(words), align};
}

// Holds a reference to the design, so the design must outlive it. Use it once: build() first, and
// take() only when build() returned an empty string, since a failed build leaves a half-filled
// layout.
class Builder {
public:
    explicit Builder(const FormDesign& design) : _d(design) {
        _out.bubbleWidthMm = design.bubbleWidthMm;
        _out.bubbleHeightMm = design.bubbleHeightMm;
        _left = design.marginMm;
        _right = design.paper.width - design.marginMm;
        _y = design.marginMm;
    }

    std::string build() {
        // An empty string means success. Each band starts at the _y the one before it left, so
        // their order here is their order on the paper.
        if (std::string error = checkDesign(); !error.empty()) return error;
        header();
        if (std::string error = identityBand(); !error.empty()) return error;
        if (std::string error = answerBand(); !error.empty()) return error;
        registration();
        return {};
    }

    FormLayout take() { return std::move(_out); }

private:
    // Guards the arithmetic that follows: the row count divides by columns, and makeForeignSheet
    // draws a random count between the asked limits, which must not be reversed. Pitches must
    // exceed the bubble size, or neighbours would touch.
    std::string checkDesign() const {
        if (_d.choices < 2 || _d.choices > 6) return "choices must be 2 to 6";
        if (_d.printedQuestions < 1 || _d.columns < 1) return "no questions";
        if (_d.minAskedQuestions < 1 || _d.minAskedQuestions > _d.maxAskedQuestions ||
            _d.maxAskedQuestions > _d.printedQuestions) {
            return "asked questions outside the printed ones";
        }
        if (_d.choicePitchMm <= _d.bubbleWidthMm || _d.rowPitchMm <= _d.bubbleHeightMm) return "bubbles overlap";
        return {};
    }

    void header() {
        _out.texts.push_back(text({_left, _y + kTitleHeightMm / 2.0}, kTitleHeightMm, _d.title, Align::left));
        _y += kTitleBandMm;
        const double line = _y + kWriteInBandMm / 2.0;
        _out.texts.push_back(text({_left, line}, kLabelHeightMm, "NAME", Align::left));
        _out.rules.push_back({{_left + 12.0, line + kLabelHeightMm / 2.0}, {_right, line + kLabelHeightMm / 2.0}});
        _y += kWriteInBandMm;
        if (_d.markExamples) markExamples();
    }

    // "MARK LIKE THIS: (filled)  NOT LIKE THIS: (crossed) (crossed)": printed bubbles outside any grid.
    void markExamples() {
        const double line = _y + kWriteInBandMm / 2.0;
        // With 4 mm bubbles the step is 5.2 mm: from the left margin the filled bubble lies at 32,
        // the second text starts at 37.2, and the crossed bubbles lie at 69.2 and 74.4. The
        // examples go into lists of their own, so the layout's questions hold none of them.
        const double step = _d.bubbleWidthMm + kIdentityGapXmm;
        _out.texts.push_back(text({_left, line}, kLabelHeightMm, "MARK LIKE THIS:", Align::left));
        _out.filledExamples.push_back({{_left + kExampleTextMm, line}, "B"});
        _out.texts.push_back(
            text({_left + kExampleTextMm + step, line}, kLabelHeightMm, "NOT LIKE THIS:", Align::left));
        for (int i = 0; i < 2; ++i) {
            _out.crossedExamples.push_back({{_left + 2.0 * kExampleTextMm + step * (1 + i), line}, "B"});
        }
        _y += kWriteInBandMm;
    }

    double identityPitchX() const { return _d.bubbleWidthMm + kIdentityGapXmm; }
    double identityPitchY() const { return _d.bubbleHeightMm + kIdentityGapYmm; }

    // A labelled grid of columns x rows bubbles at x; returns its columns. Write-in boxes on top.
    std::vector<std::vector<PrintedBubble>> grid(double x, int columns, int rows, const std::string& label,
                                                 bool digits) {
        // With bubbles 4 mm wide and 3 mm high the pitches are 5.2 and 3.9. For _y = 40 the
        // write-in boxes then start at 43.7, the bubbles at 48.6, and the first bubble's centre
        // lies at x + 2.6 and 50.55.
        const double px = identityPitchX();
        const double py = identityPitchY();
        _out.texts.push_back(text({x, _y + kLabelHeightMm / 2.0}, kLabelHeightMm, label, Align::left));
        const double boxesTop = _y + kLabelHeightMm + 1.5;
        _out.outlines.push_back({x, boxesTop, columns * px, py});
        for (int c = 1; c < columns; ++c) _out.rules.push_back({{x + c * px, boxesTop}, {x + c * px, boxesTop + py}});
        const double gridTop = boxesTop + py + 1.0;
        std::vector<std::vector<PrintedBubble>> out(static_cast<std::size_t>(columns));
        for (int c = 0; c < columns; ++c) {
            for (int r = 0; r < rows; ++r) {
                const PointMm centre{x + (c + 0.5) * px, gridTop + (r + 0.5) * py};
                // The outer index is the column and the inner one the row, so out[2][7] of a digit
                // grid is the 7 in the third place.
                out[static_cast<std::size_t>(c)].push_back({centre, digits ? std::to_string(r) : letter(r)});
            }
        }
        // The tallest grid decides where the answers begin, hence the maximum over the grids of
        // this band.
        _identityBottom = std::max(_identityBottom, gridTop + rows * py);
        // Holds the rows of the latest grid only; a caller that needs them copies them before the
        // next call.
        _identityRowYs.clear();
        for (int r = 0; r < rows; ++r) _identityRowYs.push_back(gridTop + (r + 0.5) * py);
        return out;
    }

    std::string identityBand() {
        const IdentityGrids& id = _d.identity;
        // With nothing to place here, _y stays where it is and no band gap is added.
        if (id.studentDigits == 0 && (id.bookletLetters == 0 || _d.bookletOverAnswers) && id.nameLetters == 0)
            return {};
        double x = _left;
        _identityBottom = _y;
        if (id.nameLetters > 0) {
            _out.nameLetters = grid(x, id.nameLetters, kNameAlphabet, "LAST NAME", false);
            x += id.nameLetters * identityPitchX() + kGridGapMm;
        }
        if (id.studentDigits > 0) {
            _out.studentDigits = grid(x, id.studentDigits, kDigits, "STUDENT NUMBER", true);
            // The ten digit rows are kept for the timing track, which gets no marks for the name
            // grid's 26 rows.
            _studentRowYs = _identityRowYs;
            x += id.studentDigits * identityPitchX() + kGridGapMm;
        }
        if (id.bookletLetters > 0 && !_d.bookletOverAnswers) {
            _out.texts.push_back(text({x, _y + kLabelHeightMm / 2.0}, kLabelHeightMm, "FORM", Align::left));
            const double rowY = _y + kLabelHeightMm + 2.0 + _d.bubbleHeightMm / 2.0;
            for (int b = 0; b < id.bookletLetters; ++b) {
                _out.booklet.push_back({{x + (b + 0.5) * identityPitchX(), rowY}, letter(b)});
            }
            _identityBottom = std::max(_identityBottom, rowY + _d.bubbleHeightMm);
            x += id.bookletLetters * identityPitchX();
        }
        // The hundredth of a millimetre absorbs rounding, so a band that fits exactly is not
        // refused.
        if (x > _right + 0.01) return "identity grids wider than the paper";
        _y = _identityBottom + kBandGapMm;
        return {};
    }

    std::string answerBand() {
        const double numberWidth = _d.numbers ? kNumberWidthMm : 0.0;
        // From the number's left edge to the last bubble's right edge. With 8 mm for numbers, 5
        // choices at a 6 mm pitch and 4 mm bubbles this is 8 + 24 + 4 = 36.
        const double columnWidth = numberWidth + (_d.choices - 1) * _d.choicePitchMm + _d.bubbleWidthMm;
        const double total = _d.columns * columnWidth + (_d.columns - 1) * _d.columnGapMm;
        if (total > _right - _left + 0.01) return "answer columns wider than the paper";
        // Rounded up: 50 questions in 3 columns need (50 + 2) / 3 = 17 rows.
        const int rows = (_d.printedQuestions + _d.columns - 1) / _d.columns;
        // Without a block size, one block holds all rows, and row / perBlock below is 0
        // throughout.
        const int perBlock = _d.rowsPerBlock > 0 ? _d.rowsPerBlock : rows;
        const double headerHeight = _d.letters == LetterPlace::above ? _d.rowPitchMm : 0.0;
        const double blockHeight = headerHeight + perBlock * _d.rowPitchMm;
        const double startX = _left + (_right - _left - total) / 2.0;
        const auto columnLeft = [&](int column) { return startX + column * (columnWidth + _d.columnGapMm); };
        const auto choiceX = [&](int column, int choice) {
            return columnLeft(column) + numberWidth + _d.bubbleWidthMm / 2.0 + choice * _d.choicePitchMm;
        };
        if (_d.bookletOverAnswers && _d.identity.bookletLetters > 0) {
            // On the answers' own pitch, like one more answer row: the row a numbering must not count.
            const double rowY = _y + _d.rowPitchMm / 2.0;
            _out.texts.push_back(
                text({columnLeft(0) + numberWidth - kNumberGapMm, rowY}, kLabelHeightMm, "FORM", Align::right));
            for (int b = 0; b < _d.identity.bookletLetters; ++b)
                _out.booklet.push_back({{choiceX(0, b), rowY}, letter(b)});
            _y += _d.rowPitchMm * kBookletRowPitches;
        }
        // Leaves room for the tint's padding, so the first block's tint starts at _y and not over
        // what lies above.
        const double top = _y + kTintPaddingMm;
        const auto blockTop = [&](int block) { return top + block * (blockHeight + _d.blockGapMm); };
        const auto rowY = [&](int row) {
            // With 5 rows to a block, row 7 is in block 1 at place 2, so its centre is 2.5 pitches
            // below that block's header.
            return blockTop(row / perBlock) + headerHeight + (row % perBlock + 0.5) * _d.rowPitchMm;
        };
        // The last row's lower edge, not its centre, must stay above the bottom margin.
        if (rowY(rows - 1) + _d.rowPitchMm / 2.0 > _d.paper.height - _d.marginMm + 0.01) {
            return "answer rows longer than the paper";
        }

        std::vector<int> rowsInColumn(static_cast<std::size_t>(_d.columns), 0);
        for (int q = 0; q < _d.printedQuestions; ++q) {
            // With 50 questions in 3 columns, question 18 has q = 17: numbered down it lands in
            // column 1, row 0, otherwise in column 2, row 5.
            const int column = _d.numbering == Numbering::down ? q / rows : q % _d.columns;
            const int row = _d.numbering == Numbering::down ? q % rows : q / _d.columns;
            // Columns may end unevenly, and headers and tints must stop with the last question:
            // numbered down, those 50 fill 17, 17 and 16 rows.
            rowsInColumn[static_cast<std::size_t>(column)] =
                std::max(rowsInColumn[static_cast<std::size_t>(column)], row + 1);
            std::vector<PrintedBubble> bubbles;
            for (int c = 0; c < _d.choices; ++c) {
                bubbles.push_back(
                    {{choiceX(column, c), rowY(row)}, _d.letters == LetterPlace::inside ? letter(c) : ""});
            }
            // Pushed in question order whichever way the numbering runs, so questions[q] is
            // question q + 1.
            _out.questions.push_back(std::move(bubbles));
            if (_d.numbers) {
                _out.texts.push_back(text({columnLeft(column) + numberWidth - kNumberGapMm, rowY(row)},
                                          std::min(kMaxLetterHeightMm, _d.rowPitchMm * kNumberShareOfPitch),
                                          std::to_string(q + 1) + _d.numberSuffix, Align::right));
            }
        }
        for (int column = 0; column < _d.columns; ++column) {
            const int used = rowsInColumn[static_cast<std::size_t>(column)];
            const double left = columnLeft(column) - kTintPaddingMm;
            // A column without questions has used = 0 and gets neither header nor tint.
            for (int block = 0; block * perBlock < used; ++block) {
                if (headerHeight > 0.0) {
                    for (int c = 0; c < _d.choices; ++c) {
                        _out.texts.push_back(
                            text({choiceX(column, c), blockTop(block) + headerHeight / 2.0},
                                 std::min(kMaxLetterHeightMm, _d.bubbleHeightMm * kLetterShareOfBubble), letter(c)));
                    }
                }
                if (_d.shadedBlocks) {
                    // The last block may be short: 17 used rows in blocks of 5 leave 2 for the
                    // fourth.
                    const int inBlock = std::min(perBlock, used - block * perBlock);
                    _out.tints.push_back({left, blockTop(block) - kTintPaddingMm, columnWidth + 2.0 * kTintPaddingMm,
                                          headerHeight + inBlock * _d.rowPitchMm + 2.0 * kTintPaddingMm});
                }
            }
            if (_d.shadedRows) {
                for (int row = 1; row < used; row += 2) {
                    _out.tints.push_back(
                        {left, rowY(row) - _d.rowPitchMm / 2.0, columnWidth + 2.0 * kTintPaddingMm, _d.rowPitchMm});
                }
            }
        }
        // One centre per row rather than per question, as the columns share their rows and one
        // timing mark serves the whole line.
        for (int row = 0; row < rows; ++row) _answerRowYs.push_back(rowY(row));
        return {};
    }

    void registration() {
        const double w = _d.paper.width;
        const double h = _d.paper.height;
        switch (_d.registration) {
            case Registration::none:
                return;
            case Registration::cornerSquares: {
                // Distance from the far edges to a square's near side: on paper 210 mm wide, the
                // right squares span 198 to 205 and keep the same 5 mm inset.
                const double far = kCornerSquareInsetMm + kCornerSquareMm;
                for (const PointMm& at :
                     {PointMm{kCornerSquareInsetMm, kCornerSquareInsetMm}, PointMm{w - far, kCornerSquareInsetMm},
                      PointMm{w - far, h - far}, PointMm{kCornerSquareInsetMm, h - far}}) {
                    _out.solids.push_back({at.x, at.y, kCornerSquareMm, kCornerSquareMm});
                }
                return;
            }
            case Registration::cornerBrackets: {
                const double i = kBracketInsetMm;
                const double t = kBracketThicknessMm;
                const double a = kBracketArmMm;
                // Two bars per corner, one along each edge, overlapping in the corner itself.
                _out.solids.insert(
                    _out.solids.end(),
                    {RectMm{i, i, a, t}, RectMm{i, i, t, a}, RectMm{w - i - a, i, a, t}, RectMm{w - i - t, i, t, a},
                     RectMm{w - i - a, h - i - t, a, t}, RectMm{w - i - t, h - i - a, t, a}, RectMm{i, h - i - t, a, t},
                     RectMm{i, h - i - a, t, a}});
                return;
            }
            case Registration::timingTrack: {
                std::vector<double> ys = _studentRowYs;
                ys.insert(ys.end(), _answerRowYs.begin(), _answerRowYs.end());
                for (double y : ys)
                    _out.solids.push_back({kTimingInsetMm, y - kTimingHeightMm / 2.0, kTimingWidthMm, kTimingHeightMm});
                return;
            }
        }
    }

    const FormDesign& _d;
    FormLayout _out;
    double _left = 0.0;
    double _right = 0.0;
    // Top of the space still free, in millimetres from the upper edge of the paper.
    double _y = 0.0;
    double _identityBottom = 0.0;
    std::vector<double> _identityRowYs;
    std::vector<double> _studentRowYs;
    std::vector<double> _answerRowYs;
};

}  // namespace

LayoutResult layOut(const FormDesign& design) {
    Builder builder(design);
    // The design's name goes before the message, since the builder's texts do not say which design
    // failed.
    if (std::string error = builder.build(); !error.empty()) return {std::nullopt, design.name + ": " + error};
    return {builder.take(), {}};
}

}  // namespace kavrix::foreign
