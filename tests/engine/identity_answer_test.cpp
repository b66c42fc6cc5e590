/*
 * Checks how identity grids already read become the student number and name of the answer. Each
 * case gives the readings of a sheet and the two values expected; the sheet reading holds nothing
 * else, so no image or answer grid is involved. Every reading must also come back among the
 * detected fields, in its order.
 */
#include "omr_engine/answer_json.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kavrix::engine {
namespace {

// The 10 x 10 size is the same for names and numbers, so the cases differ in kind and value alone.
IdentityReading field(GridKind kind, std::string value) {
    IdentityReading reading;
    reading.kind = kind;
    reading.value = std::move(value);
    reading.columns = 10;
    reading.rows = 10;
    return reading;
}

struct IdentityCase {
    std::string name;
    std::vector<IdentityReading> fields;
    // Expected values; empty means that none was taken.
    std::string studentNumber, studentName;
};

class IdentityAnswer : public ::testing::TestWithParam<IdentityCase> {};

// A lone digit grid gives the student number; two alike (a course number beside it) give none,
// both staying among the detected fields for the operator to choose from.
TEST_P(IdentityAnswer, takesANumberOnlyFromAGridThatCannotBeConfused) {
    SheetReading reading;
    reading.identity = GetParam().fields;
    const auto answer = readingAnswer(reading, {}, {}, 0);
    EXPECT_EQ(answer["studentNumber"], GetParam().studentNumber);
    EXPECT_EQ(answer["studentName"], GetParam().studentName);
    // Must hold before the loop below indexes the fields.
    ASSERT_EQ(answer["detectedFields"].size(), GetParam().fields.size());
    for (size_t i = 0; i < GetParam().fields.size(); ++i)
        EXPECT_EQ(answer["detectedFields"][i]["value"], GetParam().fields[i].value);
}

// Numbers and names treat a second grid differently: "888" beside "222" gives no number, while
// "AY" beside "CAN" gives "AY".
INSTANTIATE_TEST_SUITE_P(
    Grids, IdentityAnswer,
    ::testing::Values(IdentityCase{"oneNumberGrid", {field(GridKind::studentNumber, "888")}, "888", ""},
                      IdentityCase{"numberAndCourseGrids",
                                   {field(GridKind::studentNumber, "888"), field(GridKind::studentNumber, "222")},
                                   "",
                                   ""},
                      IdentityCase{"twoNameGridsKeepTheFirst",
                                   {field(GridKind::studentName, "AY"), field(GridKind::studentName, "CAN")},
                                   "",
                                   "AY"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace kavrix::engine
