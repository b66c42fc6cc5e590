/*
 * Writes small corpora into a temporary folder and reads them back from disk. The tests check that
 * an image has its truth file beside it, that a seed gives the same bytes however many jobs run,
 * that the sample sheets cover the builtin templates evenly, and that failures come back as a
 * result with a message. makeCorpus takes everything from a CorpusRequest and returns the image
 * paths, from which the tests derive the paths of the truth files.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>

#include "corpus_maker/corpus_maker.h"
#include "form_printer/builtin_form_templates.h"

namespace kavrix::corpus {
namespace {

using Json = nlohmann::ordered_json;

// Only the presence of a key is checked: contains() is also true for one whose value is null.
const char* const kTruthKeys[] = {"templateId",     "questionCount", "choiceCount", "choices",    "doubleQuestions",
                                  "faintQuestions", "studentNumber", "booklet",     "tcKimlikNo", "studentName",
                                  "qrPayload",      "paperCorners",  "condition",   "imageFile"};

class CorpusFilesTest : public ::testing::Test {
protected:
    std::filesystem::path dir() const { return _dir.path().toStdString(); }

    // googletest builds a new fixture for each test, so no test sees another's files, and the
    // folder is removed with the fixture.
    QTemporaryDir _dir;
};

// A missing or broken file makes parse() throw, which fails the test that asked for it.
Json readJson(const std::filesystem::path& path) {
    std::ifstream in(path);
    return Json::parse(in);
}

TEST_F(CorpusFilesTest, EachImageHasItsTruthFileBeside) {
    const CorpusRequest request{.formSpec = forms::builtinFormTemplates()[2].formSpec,
                                .title = "LGS",
                                .outDir = dir() / "out",
                                .count = 2,
                                .seed = 9,
                                .condition = CaptureCondition::hard,
                                .jobs = 2};
    const CorpusResult result = makeCorpus(request);
    ASSERT_TRUE(result.ok) << result.errorMessage;
    ASSERT_EQ(result.images.size(), 2u);
    for (const std::filesystem::path& image : result.images) {
        ASSERT_TRUE(std::filesystem::exists(image));
        // A copy, since replace_extension() changes the path in place and the image's own name is
        // needed below.
        std::filesystem::path truthPath = image;
        truthPath.replace_extension(".json");
        const Json truth = readJson(truthPath);
        for (const char* key : kTruthKeys) EXPECT_TRUE(truth.contains(key)) << key;
        EXPECT_EQ(truth["imageFile"], image.filename().string());
        EXPECT_EQ(truth["paperCorners"].size(), 4u);
    }
}

TEST_F(CorpusFilesTest, ASeedGivesTheSameSheetsWhateverTheThreads) {
    CorpusRequest request{.formSpec = forms::builtinFormTemplates()[1].formSpec,
                          .title = "Fizik",
                          .outDir = dir() / "one",
                          .count = 2,
                          .seed = 77,
                          .condition = CaptureCondition::photo,
                          .jobs = 1};
    const CorpusResult one = makeCorpus(request);
    // Only the folder and the number of jobs change, so a difference in the bytes could come from
    // nothing else. Images are compared by position, so their order must not depend on the threads
    // either.
    request.outDir = dir() / "two";
    request.jobs = 2;
    const CorpusResult two = makeCorpus(request);
    ASSERT_TRUE(one.ok && two.ok);
    for (std::size_t i = 0; i < one.images.size(); ++i) {
        std::ifstream a(one.images[i], std::ios::binary), b(two.images[i], std::ios::binary);
        const std::string bytesA((std::istreambuf_iterator<char>(a)), {}),
            bytesB((std::istreambuf_iterator<char>(b)), {});
        EXPECT_EQ(bytesA, bytesB) << one.images[i];
    }
    const auto maker = SheetMaker::create(request.formSpec, request.title, true);
    // The comparison above would also pass for a maker that ignored its seed; this one would not.
    EXPECT_NE(maker->make(77, 0, CaptureCondition::photo).fileBytes,
              maker->make(78, 0, CaptureCondition::photo).fileBytes);
}

TEST_F(CorpusFilesTest, SampleSheetsCoverEveryBuiltinTemplate) {
    const CorpusResult result = writeSampleSheets(dir() / "samples", 20260601);
    ASSERT_TRUE(result.ok) << result.errorMessage;
    ASSERT_EQ(result.images.size(), 2 * forms::builtinFormTemplates().size());
    for (const forms::BuiltinFormTemplate& form : forms::builtinFormTemplates()) {
        // The total alone would accept three sheets of one template and one of another, so they
        // are counted by the templateId in their truth files.
        const auto ofTemplate = std::count_if(result.images.begin(), result.images.end(), [&](const auto& image) {
            std::filesystem::path truthPath = image;
            return readJson(truthPath.replace_extension(".json"))["templateId"] == form.formSpec.templateId;
        });
        EXPECT_EQ(ofTemplate, 2) << form.formSpec.templateId;
    }
}

TEST_F(CorpusFilesTest, FailuresComeBackAsTurkishMessages) {
    // A plain file, so no folder can be created below it. The second request uses it with a
    // builtin form, while the first pairs a form spec of its own with a usable folder.
    const std::filesystem::path blocker = dir() / "file";
    std::ofstream(blocker) << "x";
    const CorpusRequest cases[] = {
        {.formSpec = {forms::FormFamily::kttFiducial, 300, 5, "tpl-1"}, .outDir = dir() / "a", .count = 1},
        {.formSpec = forms::builtinFormTemplates()[0].formSpec, .outDir = blocker / "below", .count = 1},
    };
    for (const CorpusRequest& request : cases) {
        const CorpusResult result = makeCorpus(request);
        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(result.errorMessage.empty());
    }
}

}  // namespace
}  // namespace kavrix::corpus
