/*
 * Checks the page layouts that formGeometry computes from a FormSpec, without printing anything.
 * Specs built by specOf go through geometryOf, which reports a refused spec and hands the tests a
 * geometry to measure. The broad rules, such as bubbles staying on the paper, apart from each
 * other and in reading order, run over the whole list from specsUnderTest; fixed sizes, labels and
 * error codes are checked on a few chosen specs. Lengths are in millimetres, with y growing down
 * the page. The tests share no mutable state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "omr_forms/form_bubbles.h"
#include "omr_forms/form_geometry.h"
#include "omr_forms/qr_payload.h"

namespace kavrix::forms {
namespace {

constexpr FormFamily kFamilies[] = {FormFamily::sekonicTiming, FormFamily::kttTiming, FormFamily::kttFiducial};

FormSpec specOf(FormFamily family, int questions, int choices, std::string id = "tpl-1") {
    return {.family = family, .questionCount = questions, .choiceCount = choices, .templateId = std::move(id)};
}

// A refused spec is recorded with EXPECT, because ASSERT returns void and cannot be used in a
// function that returns a value. The caller then goes on with an empty geometry whose loops may
// run zero times, so this recorded failure is what keeps such a test from passing.
FormGeometry geometryOf(const FormSpec& formSpec) {
    FormGeometryResult result = formGeometry(formSpec);
    EXPECT_TRUE(result.ok()) << formErrorMessage(result.error);
    return result.ok() ? *result.geometry : FormGeometry{};
}

// The shapes a geometry is judged on: the three built-in forms, and for every family and
// choice count the smallest form, a mid-size one and the largest the page holds.
std::vector<FormSpec> specsUnderTest() {
    std::vector<FormSpec> specs{
        specOf(FormFamily::sekonicTiming, 40, 5, "tyt-sr1800"),
        specOf(FormFamily::kttFiducial, 30, 5, "fizik-ktt04"),
        specOf(FormFamily::kttTiming, 20, 4, "lgs-omr97"),
    };
    for (FormFamily family : kFamilies) {
        for (int choices = kMinChoiceCount; choices <= kMaxChoiceCount; ++choices) {
            // One question, a middling count and the page's own limit. With 3 to 5 choices this
            // makes 3 families x 3 choice counts x 3 sizes = 27 specs, or 30 with the built-in
            // forms above.
            for (int questions : {1, 57, maxQuestionCount(family, choices)}) {
                specs.push_back(specOf(family, questions, choices));
            }
        }
    }
    return specs;
}

// Labels a failure with the payload text, which spells out family, question count, choice count
// and template id, so the failing spec can be rebuilt from the message alone.
std::string describe(const FormSpec& formSpec) { return qrPayload(formSpec); }

double distance(PointMm a, PointMm b) { return std::hypot(a.x - b.x, a.y - b.y); }

TEST(FormGeometry, PaperFollowsTheFamily) {
    const struct {
        FormFamily family;
        double width;
        double height;
    } cases[] = {{FormFamily::sekonicTiming, 210.0, 297.0},
                 {FormFamily::kttTiming, 148.0, 210.0},
                 {FormFamily::kttFiducial, 148.0, 210.0}};
    for (const auto& c : cases) {
        const FormGeometry geometry = geometryOf(specOf(c.family, 20, 5));
        EXPECT_DOUBLE_EQ(geometry.paper.width, c.width);
        EXPECT_DOUBLE_EQ(geometry.paper.height, c.height);
    }
}

TEST(FormGeometry, EveryBubbleLiesInsideThePaperAndClearOfTheMarksAndQr) {
    for (const FormSpec& formSpec : specsUnderTest()) {
        const FormGeometry geometry = geometryOf(formSpec);
        const RectMm paper{0.0, 0.0, geometry.paper.width, geometry.paper.height};
        const double quiet = geometry.qr.quietZoneMm;
        // The quiet zone surrounds the code on all four sides: the corner moves out by one margin,
        // so width and height must grow by two. The grown rectangle has to fit on the paper and
        // stay free of bubbles.
        const RectMm qrClear{geometry.qr.box.x - quiet, geometry.qr.box.y - quiet, geometry.qr.box.width + 2 * quiet,
                             geometry.qr.box.height + 2 * quiet};
        EXPECT_TRUE(paper.contains(qrClear)) << describe(formSpec);
        for (const BubbleRef& ref : allBubbles(geometry)) {
            const RectMm bounds = ref.bubble.bounds();
            // ASSERT ends the test at the first bad bubble, since one misplaced block would
            // otherwise report a failure for each of its bubbles.
            ASSERT_TRUE(paper.contains(bounds)) << describe(formSpec);
            ASSERT_FALSE(qrClear.intersects(bounds)) << describe(formSpec);
            for (const TimingMark& mark : geometry.timingMarks) ASSERT_FALSE(mark.rect.intersects(bounds));
            for (const RectMm& square : geometry.cornerFiducials) ASSERT_FALSE(square.intersects(bounds));
        }
    }
}

TEST(FormGeometry, NoTwoBubblesOverlap) {
    for (const FormSpec& formSpec : specsUnderTest()) {
        const std::vector<BubbleRef> bubbles = allBubbles(forms::formGeometry(formSpec).geometry.value());
        for (std::size_t i = 0; i < bubbles.size(); ++i) {
            // Starting at i + 1 visits each pair once and never compares a bubble with itself. The
            // work grows with the square of the count: 285 bubbles make 40470 pairs.
            for (std::size_t j = i + 1; j < bubbles.size(); ++j) {
                const Bubble& a = bubbles[i].bubble;
                const Bubble& b = bubbles[j].bubble;
                // Strictly greater, so circles that merely touch fail too: two bubbles of radius 2
                // mm need centres more than 4 mm apart.
                ASSERT_GT(distance(a.centre, b.centre), a.radiusMm + b.radiusMm) << describe(formSpec);
            }
        }
    }
}

TEST(FormGeometry, QuestionsRunDownEachColumnThenLeftToRight) {
    for (const FormSpec& formSpec : specsUnderTest()) {
        const FormGeometry geometry = geometryOf(formSpec);
        // Runs on across the blocks instead of restarting in each one. If the first column holds
        // questions 0 to 19, the second has to begin at 20.
        int expectedIndex = 0;
        // Lies left of the paper's edge at 0, so the first column passes the comparison whatever
        // its margin.
        double previousColumnX = -1.0;
        for (const AnswerBlock& block : geometry.answerBlocks) {
            // Must stop the test here, because front() on an empty vector is undefined behaviour.
            ASSERT_FALSE(block.questions.empty());
            EXPECT_GT(block.questions.front().choices.front().centre.x, previousColumnX);
            previousColumnX = block.questions.front().choices.front().centre.x;
            EXPECT_EQ(static_cast<int>(block.letterBoxes.size()), formSpec.choiceCount);
            for (std::size_t row = 0; row < block.questions.size(); ++row) {
                const AnswerQuestion& question = block.questions[row];
                EXPECT_EQ(question.questionIndex, expectedIndex++);
                ASSERT_EQ(static_cast<int>(question.choices.size()), formSpec.choiceCount);
                // The printed number ends at or before the left edge of the first bubble; sharing
                // that edge is allowed.
                EXPECT_LE(question.numberBox.right(), question.choices.front().bounds().x);
                if (row > 0) {
                    EXPECT_GT(question.choices[0].centre.y, block.questions[row - 1].choices[0].centre.y);
                }
                // Letters are printed once per block, not per row, so each row is held against the
                // same boxes: letter k stands above bubble k and is centred on its column.
                for (std::size_t k = 0; k < question.choices.size(); ++k) {
                    EXPECT_LE(block.letterBoxes[k].bottom(), question.choices[k].bounds().y);
                    EXPECT_NEAR(block.letterBoxes[k].centre().x, question.choices[k].centre.x, 1e-9);
                }
            }
        }
        // After the last question the running index equals the number of questions seen, which
        // catches questions dropped or added at the end.
        EXPECT_EQ(expectedIndex, formSpec.questionCount) << describe(formSpec);
    }
}

TEST(FormGeometry, TimingFamiliesClockEveryBubbleRowOnce) {
    for (const FormSpec& formSpec : specsUnderTest()) {
        const FormGeometry geometry = geometryOf(formSpec);
        // Fiducial forms carry four corner squares and no timing marks, so the per-row checks
        // below do not apply to them.
        if (formSpec.family == FormFamily::kttFiducial) {
            EXPECT_EQ(geometry.registration, RegistrationKind::cornerFiducials);
            EXPECT_TRUE(geometry.timingMarks.empty());
            EXPECT_EQ(geometry.cornerFiducials.size(), 4u);
            continue;
        }
        EXPECT_EQ(geometry.registration, RegistrationKind::timingTrack);
        EXPECT_TRUE(geometry.cornerFiducials.empty());
        for (const BubbleRef& ref : allBubbles(geometry)) {
            int marksOnRow = 0;
            for (const TimingMark& mark : geometry.timingMarks) {
                // Row positions are computed in floating point, so a mark belongs to the row when
                // it is within a millionth of a millimetre instead of exactly equal.
                if (std::abs(mark.rowY - ref.bubble.centre.y) < 1e-6) ++marksOnRow;
            }
            // None would leave the row without a clock mark, and two would make it ambiguous which
            // mark belongs to it.
            ASSERT_EQ(marksOnRow, 1) << describe(formSpec);
        }
        for (std::size_t i = 0; i < geometry.timingMarks.size(); ++i) {
            const TimingMark& mark = geometry.timingMarks[i];
            EXPECT_NEAR(mark.rect.centre().y, mark.rowY, 1e-9);
            if (i > 0) {
                EXPECT_FALSE(mark.rect.intersects(geometry.timingMarks[i - 1].rect));
            }
        }
    }
}

TEST(FormGeometry, FiducialSquaresSitInThePaperCorners) {
    const FormGeometry geometry = geometryOf(specOf(FormFamily::kttFiducial, 30, 5));
    const std::vector<PointMm> corners = paperCorners(geometry);
    ASSERT_EQ(geometry.cornerFiducials.size(), corners.size());
    for (std::size_t i = 0; i < corners.size(); ++i) {
        for (std::size_t j = 0; j < corners.size(); ++j) {
            const double here = distance(geometry.cornerFiducials[i].centre(), corners[i]);
            // Square i must be nearer to corner i than to the other corners, which also ties both
            // lists to the same order. A corner is not compared with itself, as the strict
            // comparison would fail there.
            if (i != j) {
                EXPECT_LT(here, distance(geometry.cornerFiducials[i].centre(), corners[j]));
            }
        }
    }
}

TEST(FormGeometry, IdentityBlocksFollowThePaper) {
    const struct {
        IdentityKind kind;
        const char* word;
        const char* label;
        int positions;
        int symbols;
    } expected[] = {
        {IdentityKind::studentNumber, "studentNumber", "Öğrenci No", 10, 10},
        {IdentityKind::booklet, "booklet", "Kitapçık", 1, 5},
        {IdentityKind::tcKimlikNo, "tcKimlikNo", "T.C. Kimlik No", 11, 10},
        {IdentityKind::studentName, "studentName", "Ad Soyad", 24, 30},
    };
    for (FormFamily family : kFamilies) {
        const FormGeometry geometry = geometryOf(specOf(family, 20, 5));
        for (const auto& e : expected) {
            const IdentityBlock* block = findIdentityBlock(geometry, e.kind);
            // The name grid is expected on the A4 sekonicTiming form alone. On the two A5 families
            // the lookup has to return null, so the assertion below checks absence as well as
            // presence.
            const bool onPaper = e.kind != IdentityKind::studentName || family == FormFamily::sekonicTiming;
            ASSERT_EQ(block != nullptr, onPaper) << e.word;
            if (!block) continue;
            EXPECT_EQ(block->kindWord, e.word);
            EXPECT_EQ(block->label, e.label);
            EXPECT_EQ(static_cast<int>(block->positions.size()), e.positions);
            EXPECT_EQ(static_cast<int>(block->symbols.size()), e.symbols);
            // The product holds whether positions run along the columns or the rows: 10 x 10 = 100
            // cells for the student number, 24 x 30 = 720 for the name.
            EXPECT_EQ(block->columns * block->rows, e.positions * e.symbols);
            for (const auto& position : block->positions) EXPECT_EQ(position.size(), block->symbols.size());
        }
    }
}

TEST(FormGeometry, NameGridHoldsABlankAndTheTurkishAlphabet) {
    const FormGeometry geometry = geometryOf(specOf(FormFamily::sekonicTiming, 40, 5));
    const IdentityBlock* name = findIdentityBlock(geometry, IdentityKind::studentName);
    ASSERT_NE(name, nullptr);
    std::string symbols;
    // Symbols are strings, not chars, because letters such as Ç take more than one byte in UTF-8.
    // Joining them checks content and order at once: a leading blank and 29 letters give the 30
    // symbols expected of the block.
    for (const std::string& symbol : name->symbols) symbols += symbol;
    EXPECT_EQ(symbols, " ABCÇDEFGĞHIİJKLMNOÖPRSŞTUÜVYZ");
}

TEST(FormGeometry, PageHoldsUpToItsMaximumAndRefusesMore) {
    for (FormFamily family : kFamilies) {
        for (int choices = kMinChoiceCount; choices <= kMaxChoiceCount; ++choices) {
            // Every page holds at least 90 questions, whatever the choice count.
            const int most = maxQuestionCount(family, choices);
            EXPECT_GE(most, 90) << familyWord(family) << " " << choices;
            EXPECT_TRUE(formGeometry(specOf(family, most, choices)).ok());
            const FormError beyond = formGeometry(specOf(family, most + 1, choices)).error;
            // One question too many breaks a different rule depending on the page. Where the page
            // reaches the overall limit of 200, 201 is out of range; where it holds fewer, the
            // count is still valid and the page is what runs out.
            EXPECT_EQ(beyond, most == kMaxQuestionCount ? FormError::questionCountOutOfRange
                                                        : FormError::tooManyQuestionsForPage);
        }
    }
}

TEST(FormGeometry, LargeFormsUseSmallerBubblesThanSmallOnes) {
    // Family and choice count are the same for both forms, so only the number of questions can
    // account for the smaller radius.
    const FormGeometry small = geometryOf(specOf(FormFamily::kttTiming, 20, 5));
    const FormGeometry large = geometryOf(specOf(FormFamily::kttTiming, maxQuestionCount(FormFamily::kttTiming, 5), 5));
    EXPECT_LT(large.answerBlocks[0].questions[0].choices[0].radiusMm,
              small.answerBlocks[0].questions[0].choices[0].radiusMm);
}

TEST(FormGeometry, RefusesSpecsItCannotLayOut) {
    // Each spec breaks a single rule and is otherwise valid, so the expected error does not depend
    // on the order in which formGeometry makes its checks.
    const struct {
        FormSpec formSpec;
        FormError error;
    } cases[] = {
        {specOf(FormFamily::kttTiming, 0, 4), FormError::questionCountOutOfRange},
        {specOf(FormFamily::kttTiming, 201, 3), FormError::questionCountOutOfRange},
        {specOf(FormFamily::kttTiming, 20, 2), FormError::choiceCountOutOfRange},
        {specOf(FormFamily::kttTiming, 20, 6), FormError::choiceCountOutOfRange},
        {specOf(FormFamily::kttTiming, 20, 4, ""), FormError::invalidTemplateId},
        {specOf(FormFamily::kttTiming, 20, 4, "a;b"), FormError::invalidTemplateId},
        {specOf(FormFamily::kttTiming, 20, 4, std::string(65, 'a')), FormError::invalidTemplateId},
        {FormSpec{.family = FormFamily::kttTiming,
                  .questionCount = 20,
                  .choiceCount = 4,
                  .templateId = "x",
                  .layoutVersion = 2},
         FormError::unsupportedLayoutVersion},
    };
    for (const auto& c : cases) {
        const FormGeometryResult result = formGeometry(c.formSpec);
        EXPECT_FALSE(result.ok());
        EXPECT_EQ(result.error, c.error);
        EXPECT_FALSE(formErrorMessage(result.error).empty());
    }
}

TEST(FormGeometry, QrBlockCarriesThePayloadOfItsSpec) {
    const FormSpec formSpec = specOf(FormFamily::kttFiducial, 30, 5, "fizik-ktt04");
    const FormGeometry geometry = geometryOf(formSpec);
    // The parser returns an optional, and an empty one never equals a spec, so an unreadable
    // payload fails here as well.
    EXPECT_EQ(parseQrPayload(geometry.qr.payload), formSpec);
    EXPECT_DOUBLE_EQ(geometry.qr.box.width, geometry.qr.box.height);
    EXPECT_FALSE(geometry.titleBox.intersects(geometry.qr.box));
}

TEST(FormGeometry, MillimetresConvertToPixels) {
    // An inch is 25.4 mm, so at 300 dpi that length is exactly 300 pixels, and 200 pixels at 200
    // dpi lead back to it.
    EXPECT_DOUBLE_EQ(mmToPx(25.4, 300.0), 300.0);
    EXPECT_DOUBLE_EQ(pxToMm(200.0, 200.0), 25.4);
}

}  // namespace
}  // namespace kavrix::forms
