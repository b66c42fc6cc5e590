/*
 * Writes small corpora of form images into a temporary folder and reads them back from disk. The
 * main test checks that each image has a truth file beside it and an entry in the folder's
 * truth.json, then runs again into the same folder to see the list grow. The other test expects an
 * unknown design to be refused before anything is written.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>

#include "foreign_forms/design_catalog.h"
#include "foreign_forms/foreign_corpus.h"

namespace kavrix::foreign {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class ForeignCorpusTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path, so the tests of this fixture do not share a folder.
        _dir = fs::temp_directory_path() /
               ("foreign_corpus_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an aborted run may have left, but does not create the folder. The refusal
        // test relies on that when it expects the folder to be absent.
        fs::remove_all(_dir);
    }
    void TearDown() override { fs::remove_all(_dir); }

    // A missing or broken file makes the parser throw, which GoogleTest reports as a failure of
    // the test.
    json readJson(const fs::path& path) const {
        std::ifstream in(path);
        return json::parse(in);
    }

    fs::path _dir;
};

TEST_F(ForeignCorpusTest, EachImageHasItsTruthAndTheFolderListsThemAll) {
    const std::size_t designCount = foreignDesigns().size() + 1;  // and a random one
    // One image more than there are designs makes the turn start over: with eight built-in designs
    // that is nine kinds and ten images, and the set below must still hold nine names.
    const std::size_t count = designCount + 1;
    ForeignCorpusRequest request{.outDir = _dir,
                                 .count = static_cast<int>(count),
                                 .seed = 3,
                                 .condition = corpus::CaptureCondition::photo,
                                 .design = std::nullopt,
                                 .jobs = 3};
    const ForeignCorpusResult result = makeForeignCorpus(request);
    ASSERT_TRUE(result.ok) << result.errorMessage;
    ASSERT_EQ(result.images.size(), count);
    std::set<std::string> designs;
    for (const fs::path& image : result.images) {
        ASSERT_TRUE(fs::exists(image));
        fs::path truthPath = image;
        truthPath.replace_extension(".json");
        const json truth = readJson(truthPath);
        EXPECT_EQ(truth["file"], image.filename().string());
        EXPECT_EQ(truth["condition"], "photo");
        designs.insert(truth["design"].get<std::string>());
    }
    EXPECT_EQ(designs.size(), designCount) << "all designs in turn";
    EXPECT_EQ(designs.count("random"), 1u);
    EXPECT_EQ(readJson(_dir / "truth.json").size(), count);

    // A second run into the same folder adds its sheets to the list and replaces none of the others.
    request.condition = corpus::CaptureCondition::scan;
    // The folder and seed stay the same, so the new files must not take the names of the old ones.
    request.count = 2;
    request.design = "strip16";
    ASSERT_TRUE(makeForeignCorpus(request).ok);
    const json all = readJson(_dir / "truth.json");
    EXPECT_EQ(all.size(), count + 2);
    // Goes over the entries of both runs, so an image of the first run that got lost would show as
    // well.
    for (const json& entry : all) EXPECT_TRUE(fs::exists(_dir / entry["file"].get<std::string>()));
}

TEST_F(ForeignCorpusTest, AnUnknownDesignIsRefusedInTurkish) {
    const ForeignCorpusResult result = makeForeignCorpus({.outDir = _dir,
                                                          .count = 1,
                                                          .seed = 1,
                                                          .condition = corpus::CaptureCondition::scan,
                                                          .design = "yok-boyle-bir-form",
                                                          .jobs = 1});
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.errorMessage, "Bilinmeyen form tasarımı: yok-boyle-bir-form");
    EXPECT_FALSE(fs::exists(_dir));
}

}  // namespace
}  // namespace kavrix::foreign
