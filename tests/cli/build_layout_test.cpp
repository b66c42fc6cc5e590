// The build puts the engine and the sample sheets where the program looks for them, so the batch
// screen's "Test Klasörü" and `Kavrix scan` on the samples work from the build folder.
#include "sources/vision_engine_resolver.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace kavrix::testing {
namespace {

class BuildLayoutTest : public ::testing::Test {
protected:
    void SetUp() override { VisionEngineResolver::overrideExecutableDir(programDir()); }
    void TearDown() override { VisionEngineResolver::overrideExecutableDir(std::nullopt); }

    static QString programDir() { return QFileInfo(QStringLiteral(KAVRIX_EXECUTABLE)).absolutePath(); }
};

TEST_F(BuildLayoutTest, TheSampleFolderBesideTheProgramIsFoundAndHoldsSheets) {
    const std::optional<QString> samples = VisionEngineResolver::resolveSampleFolder();

    ASSERT_TRUE(samples.has_value());
    EXPECT_EQ(*samples, QDir(programDir()).filePath(QStringLiteral("samples")));
    EXPECT_FALSE(QDir(*samples).entryList({QStringLiteral("*.jpg"), QStringLiteral("*.png")}, QDir::Files).isEmpty());
}

TEST_F(BuildLayoutTest, TheEngineBesideTheProgramIsFound) {
    const std::optional<VisionEngineCommand> engine = VisionEngineResolver::resolve();

    ASSERT_TRUE(engine.has_value());
    EXPECT_TRUE(engine->isStandalone);
    EXPECT_TRUE(engine->executable.startsWith(programDir() + QStringLiteral("/engine/")));
}

}  // namespace
}  // namespace kavrix::testing
