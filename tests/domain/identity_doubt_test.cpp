/*
 * Checks how doubts about a sheet's identity follow from its detected fields, and how confirming
 * them removes those doubts. Each table row gives the fields, the doubts expected and the
 * operator's label. One parameterised test compares the row with four queries on a sheet, which
 * have to agree with each other. Settling a field only sets its resolved flag, so the doubtful
 * columns stay on record.
 */
#include "entities/omr_sheet_result.h"

#include <gtest/gtest.h>

namespace kavrix {
namespace {

// Columns count from 0, so {9} names the last digit of a ten-column grid. Without suspect columns
// the field stands for a cleanly read grid.
OmrDetectedField grid(std::string kind, std::string value, int columns, std::vector<int> suspectColumns = {}) {
    return {.kind = std::move(kind),
            .value = std::move(value),
            .columns = columns,
            .rows = 10,
            .suspectColumns = std::move(suspectColumns)};
}

// Takes its own copy of the field, marks that as resolved and hands it back, so it can wrap grid()
// inside the table.
OmrDetectedField settled(OmrDetectedField field) {
    field.resolved = true;
    return field;
}

struct DoubtCase {
    const char* name;
    std::vector<OmrDetectedField> fields;
    std::vector<IdentityDoubt> doubts;
    std::optional<std::string> label;
};

// googletest finds this function through the namespace of DoubtCase and uses it to name a failing
// row; without it the row would not be shown by its name.
void PrintTo(const DoubtCase& c, std::ostream* os) { *os << c.name; }

class IdentityDoubts : public ::testing::TestWithParam<DoubtCase> {};

TEST_P(IdentityDoubts, FollowTheUnsettledFieldsOfIdentityKinds) {
    const DoubtCase& c = GetParam();
    // Number and booklet present: only the doubt can make this sheet need a look.
    const OmrSheetResult sheet{.id = "s", .studentNumber = "0123456789", .booklet = "A", .detectedFields = c.fields};

    EXPECT_EQ(sheet.identityDoubts(), c.doubts);
    EXPECT_EQ(sheet.hasDoubtfulIdentity(), !c.doubts.empty());
    // The sheet has no suspect strips, so the identity doubt alone decides this result.
    EXPECT_EQ(sheet.hasSuspects(), !c.doubts.empty());
    EXPECT_EQ(sheet.doubtfulIdentityLabel(), c.label);
}

// A doubt arises from a suspect column or from two grids of one kind with different values, which
// are then offered as candidates. Columns are sorted and made unique, so {3, 1, 3} becomes {1, 3}.
// Doubts come out in the order number, booklet, TC, whatever the order of the fields, and the
// label joins their names with commas and a final "ve". Resolved fields and kinds such as
// courseCode yield none.
INSTANTIATE_TEST_SUITE_P(
    Cases, IdentityDoubts,
    ::testing::Values(
        DoubtCase{"no fields", {}, {}, std::nullopt},
        DoubtCase{"clean number grid", {grid("studentNumber", "0123456789", 10)}, {}, std::nullopt},
        DoubtCase{"last digit doubtful",
                  {grid("studentNumber", "0123456789", 10, {9})},
                  {{.kind = "studentNumber", .columns = 10, .suspectColumns = {9}}},
                  "Şüpheli (No Belirsiz)"},
        DoubtCase{"settled by the operator", {settled(grid("studentNumber", "0123456789", 10, {9}))}, {}, std::nullopt},
        // Two digit grids of one shape: the reader leaves the number to the operator.
        DoubtCase{"rival number grids",
                  {grid("studentNumber", "0123456789", 10, {9}), grid("studentNumber", "0102345655", 10)},
                  {{.kind = "studentNumber",
                    .columns = 10,
                    .suspectColumns = {9},
                    .candidates = {"0123456789", "0102345655"}}},
                  "Şüpheli (No Belirsiz)"},
        DoubtCase{"rival grids settled",
                  {settled(grid("studentNumber", "0123456789", 10)), settled(grid("studentNumber", "0102345655", 10))},
                  {},
                  std::nullopt},
        // Listed in the order of the identity strip, columns ascending and each once.
        DoubtCase{"booklet and number",
                  {grid("booklet", "", 1, {0}), grid("studentNumber", "0123", 4, {3, 1, 3})},
                  {{.kind = "studentNumber", .columns = 4, .suspectColumns = {1, 3}},
                   {.kind = "booklet", .columns = 1, .suspectColumns = {0}}},
                  "Şüpheli (No ve Kitapçık Belirsiz)"},
        DoubtCase{"three fields",
                  {grid("tcKimlikNo", "10000000146", 11, {2}), grid("booklet", "B", 1, {0}),
                   grid("studentNumber", "12", 2, {0})},
                  {{.kind = "studentNumber", .columns = 2, .suspectColumns = {0}},
                   {.kind = "booklet", .columns = 1, .suspectColumns = {0}},
                   {.kind = "tcKimlikNo", .columns = 11, .suspectColumns = {2}}},
                  "Şüpheli (No, Kitapçık ve TC Belirsiz)"},
        DoubtCase{"not an identity kind", {grid("courseCode", "12", 2, {1})}, {}, std::nullopt}));

TEST(IdentityDoubt, ConfirmingSettlesEveryFieldAndKeepsWhatWasRead) {
    const std::vector<OmrDetectedField> read{grid("studentNumber", "0123456789", 10, {9}), grid("booklet", "A", 1)};
    const std::vector<OmrDetectedField> confirmed = withIdentityConfirmed(read);
    // Fatal, because the lines below index both elements.
    ASSERT_EQ(confirmed.size(), 2U);
    EXPECT_TRUE(identityDoubtsOf(confirmed).empty());
    EXPECT_EQ(confirmed[0].value, "0123456789");
    // The doubt is gone although its column is still listed, so code that looks for open doubts
    // must test the resolved flag and not just the columns.
    EXPECT_EQ(confirmed[0].suspectColumns, (std::vector<int>{9}));
    // This field had no doubtful column, but confirming marks it as resolved too.
    EXPECT_TRUE(confirmed[1].resolved);
}

}  // namespace
}  // namespace kavrix
