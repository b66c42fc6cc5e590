/*
 * Checks where the engine and the sample folder are looked for, and which place wins when several
 * exist. Each test builds a small directory tree with ProgramLayout and then asks the resolver,
 * which takes no paths in resolve() and resolveSampleFolder() and so depends on the surroundings
 * of the process. The tree, and the working directory where it matters, must therefore be set up
 * before the call. The upward search for the script is also tested on its own through
 * _findScriptRelativeTo.
 */
#include "program_layout.h"

#include "sources/vision_engine_resolver.h"

#include <QDir>

#include "qt_printers.h"

#include <gtest/gtest.h>

namespace kavrix {
namespace {

using testing::ProgramLayout;

const QString kScript = QStringLiteral("native_core/cv_pipeline/omr_vision_cli.py");

TEST(VisionEngineResolver, FindsTheEngineExecutableBesideTheProgramInOrder) {
    struct Case {
        const char* name;
        QStringList executables;  // relative to the layout root; the first is expected
    };
    // Each case drops the winner of the case before it, so the next place in the order has to be
    // found.
    const Case cases[] = {
        {"bundle resources",
         {"app/Resources/engine/omr_vision_cli/omr_vision_cli", "app/bin/engine/omr_vision_cli/omr_vision_cli",
          "app/bin/omr_vision_cli"}},
        {"engine folder", {"app/bin/engine/omr_vision_cli/omr_vision_cli", "app/bin/omr_vision_cli"}},
        {"beside the program", {"app/bin/omr_vision_cli"}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        ProgramLayout layout;
        // The script exists in each case too, so the executable has to win over it.
        layout.createFile(kScript);
        for (const QString& executable : testCase.executables) {
            layout.createFile(executable);
        }
        const auto command = VisionEngineResolver::resolve();
        ASSERT_TRUE(command);
        // The bundle path goes through "..": it comes back resolved.
        EXPECT_EQ(command->executable, QDir(layout.root()).filePath(testCase.executables.first()));
        EXPECT_TRUE(command->arguments.isEmpty());
        EXPECT_TRUE(command->isStandalone);
    }
}

TEST(VisionEngineResolver, FallsBackToTheScriptAboveTheWorkingDirectory) {
    ProgramLayout layout;
    const QString script = layout.createFile(QStringLiteral("work/") + kScript);
    // The working directory is two levels below the script's base: the search passes two and one
    // before it finds the script under work.
    QDir::setCurrent(layout.createDir(QStringLiteral("work/one/two")));

    const auto command = VisionEngineResolver::resolve();
    ASSERT_TRUE(command);
    EXPECT_EQ(command->executable, QStringLiteral("python3"));
    EXPECT_EQ(command->arguments, QStringList{script});
    EXPECT_FALSE(command->isStandalone);
}

TEST(VisionEngineResolver, FindsTheScriptAboveTheProgramDirectory) {
    ProgramLayout layout;
    const QString script = layout.createFile(QStringLiteral("app/") + kScript);
    const auto command = VisionEngineResolver::resolve();
    ASSERT_TRUE(command);
    EXPECT_EQ(command->arguments, QStringList{script});
}

// The start itself counts as one of the seven. From base/1/2/3/4/5/6 the search visits 6, 5, 4, 3,
// 2, 1 and base, and finds the script; from the folder 7 below it, the seventh directory is 1, one
// short of base.
TEST(VisionEngineResolver, SearchesSevenDirectoriesPerStart) {
    ProgramLayout layout;
    const QString script = layout.createFile(QStringLiteral("base/") + kScript);
    const QString sixBelow = layout.createDir(QStringLiteral("base/1/2/3/4/5/6"));
    const QString sevenBelow = layout.createDir(QStringLiteral("base/1/2/3/4/5/6/7"));

    EXPECT_EQ(VisionEngineResolver::_findScriptRelativeTo({sixBelow}), script);
    EXPECT_EQ(VisionEngineResolver::_findScriptRelativeTo({sevenBelow}), std::nullopt);
    // A start that finds nothing does not end the search; the next one in the list is tried.
    EXPECT_EQ(VisionEngineResolver::_findScriptRelativeTo({sevenBelow, sixBelow}), script);
}

TEST(VisionEngineResolver, StopsAtTheFileSystemRoot) {
    ProgramLayout layout;
    // The root has no parent to climb to, so the search must end there with no result. This holds
    // as long as the machine has no such script directly below its root.
    EXPECT_EQ(VisionEngineResolver::_findScriptRelativeTo({QStringLiteral("/")}), std::nullopt);
}

TEST(VisionEngineResolver, AnswersAbsentWithoutAnyEngine) {
    ProgramLayout layout;
    EXPECT_EQ(VisionEngineResolver::resolve(), std::nullopt);
}

TEST(VisionEngineResolver, FindsTheSampleFolder) {
    struct Case {
        const char* name;
        QStringList folders;  // relative to the layout root; the first is expected
    };
    // The folders after the first are lower in the order and must lose. The two documentation
    // cases show that this folder is searched for from the working directory as well as from the
    // program's place.
    const Case cases[] = {
        {"bundle resources", {"app/Resources/samples", "app/bin/samples", "work/samples"}},
        {"beside the program", {"app/bin/samples", "app/bin/data/samples", "work/samples"}},
        {"program data", {"app/bin/data/samples", "work/samples"}},
        {"working directory", {"work/samples", "work/docs/test"}},
        {"documentation below the working directory", {"work/docs/test", "docs/test"}},
        {"documentation above the program", {"app/docs/test"}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        ProgramLayout layout;
        for (const QString& folder : testCase.folders) {
            layout.createDir(folder);
        }
        // An absent optional compares unequal to a path, so a failed search shows up here without
        // a check of its own.
        EXPECT_EQ(VisionEngineResolver::resolveSampleFolder(), QDir(layout.root()).filePath(testCase.folders.first()));
    }
}

TEST(VisionEngineResolver, AnswersAbsentWithoutASampleFolder) {
    ProgramLayout layout;
    EXPECT_EQ(VisionEngineResolver::resolveSampleFolder(), std::nullopt);
}

}  // namespace
}  // namespace kavrix
