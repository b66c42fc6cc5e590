/*
 * Follows an operator from the start screen through reading the sample folder to opening the first
 * row's sheet. The same journey runs at four window sizes, because the button that opens the scan
 * hub depends on the width. The run must finish before a row is clicked.
 */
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

class BatchToSheetJourney : public JourneyTest, public ::testing::WithParamInterface<WindowWidth> {
 protected:
  // Özet → scan hub → "Klasör" → "Test Klasörü", until the run has finished.
  void readSampleFolder() {
    // 1280 and 1440 take the wide branch, 900 and 420 the narrow one.
    const bool wide = GetParam().size.width() >= 1024;
    app->click(wide ? QStringLiteral("startScanButton") : QStringLiteral("scanButton"));
    app->click(QStringLiteral("scanHubFolder"));
    app->click(QStringLiteral("sampleFolderButton"));
    ASSERT_TRUE(app->waitShown(QStringLiteral("Tamamlandı ✓"), 60000));
  }
};

TEST_P(BatchToSheetJourney, ARowOfTheSampleRunOpensItsSheet) {
  open(GetParam().size);
  readSampleFolder();
  app->click(QStringLiteral("batchRow0"));
  EXPECT_TRUE(app->waitShown(QStringLiteral("İşaret Formu")));
  EXPECT_TRUE(app->waitShown(QStringLiteral("JSON Çıktısı")));
}

INSTANTIATE_TEST_SUITE_P(Widths, BatchToSheetJourney,
                         ::testing::Values(WindowWidth{"w1280", {1280, 800}}, WindowWidth{"w900", {900, 800}},
                                           WindowWidth{"w1440", {1440, 900}}, WindowWidth{"w420", {420, 800}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kavrix::testing
