/*
 * Checks how suspect strips and detected fields are read from the vision JSON, one object at a
 * time or as a list. Absent optional members give defaults and fractional numbers lose their
 * fraction, but a member of the wrong JSON type raises VisionJsonTypeError instead of being
 * replaced by a default. The strip's questionIndex is the one member shown to be required; a
 * detected field may be an empty object.
 */
#include "entities/omr_detected_field.h"
#include "entities/suspect_strip.h"
#include "failures/vision_json_type_error.h"

#include <gtest/gtest.h>

namespace kavrix {
namespace {

using Json = nlohmann::ordered_json;

TEST(SuspectStripFromVision, ReadsEveryMember) {
    const SuspectStrip strip = SuspectStrip::fromVisionJson(
        Json::parse(R"({"questionIndex": 11.9, "kind": "double", "choices": [1, 3.7], "levels": [0.25, 1]})"));
    // Whole-number members drop the fraction, 11.9 to 11 and 3.7 to 3, while levels keep theirs
    // and accept an integer such as 1. Members the JSON does not carry, resolved and grayPatch,
    // stay at their defaults.
    const SuspectStrip expected{
        .questionIndex = 11, .kind = SuspectKind::doubleMark, .choices = {1, 3}, .levels = {0.25, 1.0}};
    EXPECT_EQ(strip, expected);
    EXPECT_FALSE(strip.resolved);
    EXPECT_TRUE(strip.grayPatch.empty());
}

TEST(SuspectStripFromVision, KindWords) {
    // Words are matched exactly, so "Double" is as unknown as "triple". An unknown or absent word
    // falls back to ambiguous and is no error; only a kind that is not a string throws, as the
    // wrong-kind cases below show.
    const std::pair<const char*, SuspectKind> cases[]{
        {R"({"questionIndex": 0})", SuspectKind::ambiguous},
        {R"({"questionIndex": 0, "kind": "suspect"})", SuspectKind::faintSecond},
        {R"({"questionIndex": 0, "kind": "double"})", SuspectKind::doubleMark},
        {R"({"questionIndex": 0, "kind": "Double"})", SuspectKind::ambiguous},
        {R"({"questionIndex": 0, "kind": "triple"})", SuspectKind::ambiguous}};
    for (const auto& [object, kind] : cases)
        EXPECT_EQ(SuspectStrip::fromVisionJson(Json::parse(object)).kind, kind) << object;
}

TEST(DetectedFieldFromVision, AbsentMembersGiveEmptyValues) {
    EXPECT_EQ(OmrDetectedField::fromVisionJson(Json::object()), OmrDetectedField{});
    const OmrDetectedField field = OmrDetectedField::fromVisionJson(Json::parse(
        R"({"kind": "tc", "label": "TC", "value": "1", "columns": 11, "rows": 10.5, "markedCount": 11,
            "suspectColumns": [3, 4]})"));
    const OmrDetectedField expected{.kind = "tc",
                                    .label = "TC",
                                    .value = "1",
                                    .columns = 11,
                                    .rows = 10,
                                    .markedCount = 11,
                                    .suspectColumns = {3, 4}};
    EXPECT_EQ(field, expected);
}

TEST(VisionLists, AbsentGivesNoElementsAndAnArrayIsReadInOrder) {
    // A default-constructed Json is null, which is how an absent list reaches the reader; it gives
    // an empty list, not an error.
    EXPECT_TRUE(SuspectStrip::listFromVision(Json()).empty());
    EXPECT_TRUE(OmrDetectedField::listFromVision(Json()).empty());

    const auto strips = SuspectStrip::listFromVision(Json::parse(R"([{"questionIndex": 4}, {"questionIndex": 2}])"));
    // ASSERT rather than EXPECT, because the indexing below would run past the end of a shorter
    // list.
    ASSERT_EQ(strips.size(), 2u);
    EXPECT_EQ(strips[0].questionIndex, 4);
    EXPECT_EQ(strips[1].questionIndex, 2);
    EXPECT_EQ(OmrDetectedField::listFromVision(Json::parse(R"([{"value": "A"}])")).at(0).value, "A");
}

class SuspectStripWrongKind : public ::testing::TestWithParam<const char*> {};

TEST_P(SuspectStripWrongKind, ThrowsATypeErrorCallersCanTellApart) {
    const Json value = Json::parse(GetParam());
    // The type error is caught ahead of std::exception, so any other exception fails the test with
    // its own message and cannot pass for the expected one.
    try {
        SuspectStrip::listFromVision(value);
        FAIL() << "no error for " << GetParam();
    } catch (const VisionJsonTypeError&) {
        SUCCEED();
    } catch (const std::exception& other) {
        FAIL() << "another error: " << other.what();
    }
}

// Each input breaks one rule: a missing questionIndex, a string or boolean where a number belongs,
// 1e300 which no int can hold, a wrong member or element type, a null level, and an element that
// is not an object. The last is a valid strip that is not wrapped in an array.
INSTANTIATE_TEST_SUITE_P(
    Cases, SuspectStripWrongKind,
    ::testing::Values(R"([{"kind": "double"}])", R"([{"questionIndex": "3"}])", R"([{"questionIndex": true}])",
                      R"([{"questionIndex": 1e300}])", R"([{"questionIndex": 1, "kind": 2}])",
                      R"([{"questionIndex": 1, "choices": "AB"}])", R"([{"questionIndex": 1, "choices": ["A"]}])",
                      R"([{"questionIndex": 1, "levels": [0.5, null]}])", R"([3])", R"({"questionIndex": 1})"));

class DetectedFieldWrongKind : public ::testing::TestWithParam<const char*> {};

TEST_P(DetectedFieldWrongKind, ThrowsATypeError) {
    EXPECT_THROW(OmrDetectedField::listFromVision(Json::parse(GetParam())), VisionJsonTypeError) << GetParam();
}

// The last two inputs break the list itself: an element that is a string instead of an object,
// then a string instead of the array. Unlike null, a value of the wrong type is not taken as an
// absent list.
INSTANTIATE_TEST_SUITE_P(Cases, DetectedFieldWrongKind,
                         ::testing::Values(R"([{"kind": 1}])", R"([{"value": ["1"]}])", R"([{"columns": "4"}])",
                                           R"([{"suspectColumns": [1, "2"]}])", R"(["field"])", R"("fields")"));

}  // namespace
}  // namespace kavrix
