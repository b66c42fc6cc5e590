#include "journey_steps.h"
#include "journey_test.h"

#include <QString>

namespace kavrix::testing {
namespace {

struct WindowWidth {
    const char* name;
    QSize size;
};

// Found by GoogleTest through argument-dependent lookup, so failures print the width's name
// instead of raw bytes.
void PrintTo(const WindowWidth& width, std::ostream* out) { *out << width.name; }

class BatchToSheetJourney : public JourneyTest, public ::testing::WithParamInterface<WindowWidth> {};

TEST_P(BatchToSheetJourney, ARowOfTheSampleRunOpensItsSheet) {
    open(GetParam().size);
    ASSERT_TRUE(readSampleFolder(*_app));
    // Status pills ("Tamamlandı ✓", the rows' reasons) are shown whole at every width.
    EXPECT_EQ(_app->cutTexts(QStringLiteral("pillLabel")), QStringList());
    _app->click(QStringLiteral("batchRow0"));
    EXPECT_TRUE(_app->waitShown(QStringLiteral("İşaret Formu")));
    EXPECT_TRUE(_app->waitShown(QStringLiteral("JSON Çıktısı")));
    // So are the engine pill and the layer names ("OMR Overlay").
    EXPECT_EQ(_app->cutTexts(QStringLiteral("pillLabel")), QStringList());
    EXPECT_EQ(_app->cutTexts(QStringLiteral("segmentLabel")), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Widths, BatchToSheetJourney,
                         ::testing::Values(WindowWidth{"w1280", {1280, 800}}, WindowWidth{"w900", {900, 800}},
                                           WindowWidth{"w1440", {1440, 900}}, WindowWidth{"w420", {420, 800}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kavrix::testing
