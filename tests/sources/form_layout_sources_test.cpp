/*
 * Follows a form layout from its file on disk, through the engine run that learns it, to the
 * readings that pass it on as `--layout`. The engine tests share a fixture that installs a fake
 * engine: they write a reply beside an image, run the code to its end with waitFor, then look at
 * the arguments the fake engine recorded. Failures are compared by the message of
 * SingleImageScanException, since that text is what the tests hold fixed.
 */
#include "fake_engine_replies.h"
#include "program_layout.h"
#include "wait_for.h"

#include "sources/batch_folder_scanner_source.h"
#include "sources/form_layout_file.h"
#include "sources/form_layout_learning.h"
#include "sources/single_image_scan_exception.h"
#include "sources/single_image_scan_source.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "qt_printers.h"

#include <gtest/gtest.h>

namespace kavrix {
namespace {

using nlohmann::ordered_json;
using testing::kShortTimeLimit;

const std::string kLayout = R"({"format":"kavrix-form-layout","version":1,"questions":4,"grids":[]})";

// The marker for a file that cannot be opened differs from empty text, so a missing layout
// argument (an empty path) fails a comparison with kLayout and says why.
QString readText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("(unreadable)");
}

// The layout file a run was given, or empty when it was given none.
QString layoutArgument(const QStringList& arguments) {
    // The second bound covers a flag that ends the list: with `--layout` as the last argument
    // there is no value to return, and indexing past it would be out of range.
    const qsizetype at = arguments.indexOf(QStringLiteral("--layout"));
    return at >= 0 && at + 1 < arguments.size() ? arguments[at + 1] : QString();
}

// Turns the expected exception into text, so a table of cases can compare one string. Other
// exception types pass through and fail the test, and a task that succeeds yields a text that
// matches none of the expected reasons.
template <typename T>
std::string scanFailureMessage(QCoro::Task<T> task) {
    try {
        testing::waitFor(std::move(task));
    } catch (const SingleImageScanException& failure) {
        return failure.message();
    }
    return "(no failure)";
}

TEST(FormLayoutFileTest, OneContentOneFileAndAChangedLayoutANewOne) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString first = writeFormLayoutFile(kLayout, dir.path());
    EXPECT_EQ(readText(first).toStdString(), kLayout);
    EXPECT_EQ(writeFormLayoutFile(kLayout, dir.path()), first);
    // The added space leaves the JSON's meaning as it was, so the new path shows that the exact
    // text decides, not the parsed layout.
    const QString changed = writeFormLayoutFile(kLayout + " ", dir.path());
    EXPECT_NE(changed, first);
    EXPECT_EQ(readText(first).toStdString(), kLayout);

    // A file of that name with other content (cut short by a full disk) is written again.
    QFile damaged(first);
    // Opening with WriteOnly empties the file, which then holds just the six bytes `{"form`. A
    // writer that merely checked whether the name exists would hand out this broken layout.
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("{\"form");
    damaged.close();
    EXPECT_EQ(writeFormLayoutFile(kLayout, dir.path()), first);
    EXPECT_EQ(readText(first).toStdString(), kLayout);
}

TEST(FormLayoutFileTest, AFolderThatCannotBeWrittenIsNamedInTurkish) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Two levels are missing here, `yok` and `alt` below it, so the write has no folder to go to.
    const QString missing = dir.filePath(QStringLiteral("yok/alt"));
    try {
        writeFormLayoutFile(kLayout, missing);
        FAIL() << "written into a missing folder";
    } catch (const SingleImageScanException& failure) {
        // Searching backwards from position 0 can match only at the start, so this is a "starts
        // with" check; the text after the colon is left open.
        EXPECT_EQ(failure.message().rfind("Form düzeni dosyası yazılamadı: ", 0), 0u) << failure.message();
    }
}

class FormLayoutWithFakeEngine : public ::testing::Test {
protected:
    void SetUp() override { _layout.installFakeEngine(); }

    // The content is PNG whatever the extension says, so `form.jpg` holds PNG bytes. The returned
    // path is also the key under which replies and recorded calls are stored.
    QString addSheet(const QString& relativePath) {
        const QString path = _layout.createFile(relativePath);
        testing::writeSheetImage(path);
        return path;
    }

    testing::ProgramLayout _layout;
};

TEST_F(FormLayoutWithFakeEngine, LearningAsksForAProposalAndReturnsTheLayoutFileAndTheFlatImage) {
    const QString image = addSheet(QStringLiteral("work/form.jpg"));
    const QString layoutFile = _layout.createFile(QStringLiteral("work/out/learned.json"));
    // The reply merely names this file, so the layout has to be on disk before the run for its
    // text to come back in layoutJson.
    testing::writeBytes(layoutFile, QByteArray::fromStdString(kLayout));
    testing::writeFakeReply(
        image, testing::answerReply(
                   {{"status", "ok"}, {"flatImagePath", "/cache/flat.jpg"}, {"layoutPath", layoutFile.toStdString()}}));
    const LearnedFormLayout learned =
        testing::waitFor(learnFormLayout(image, {.questionCount = 4, .choiceCount = 5}, kShortTimeLimit));
    EXPECT_EQ(learned.layoutJson, kLayout);
    EXPECT_EQ(learned.flatImagePath, QStringLiteral("/cache/flat.jpg"));
    const QStringList arguments = testing::lastCallArguments(image);
    // The first four arguments are skipped and not checked here. The rest is compared to its end,
    // so an extra argument after `--learn-layout` fails too.
    EXPECT_EQ(arguments.mid(4), (QStringList{"--questions", "4", "--choices", "5", "--learn-layout"}));
}

TEST_F(FormLayoutWithFakeEngine, EveryFailureOfALearningRunHasItsTurkishReason) {
    const QString image = addSheet(QStringLiteral("work/form.jpg"));
    const QString notJson = _layout.createFile(QStringLiteral("work/out/not.json"));
    testing::writeBytes(notJson, "kabarcık");
    // Built from the root instead of with createFile, so nothing exists at this path; notJson
    // above does exist but does not parse. Both must lead to the same reason.
    const QString missing = _layout.root() + QStringLiteral("/work/out/yok.json");
    const std::string unreadable = "Okuma motorunun önerdiği form düzeni okunamadı";
    const struct {
        const char* name;
        ordered_json answer;
        std::string expected;
    } cases[] = {
        // A form printed with other rows than the exam's is not found at all: the refusal says what was looked for.
        {"no form found",
         {{"status", "form_not_found"}, {"message", "Görselde okunabilir bir optik form bulunamadı"}},
         "Form düzeni çıkarılamadı: Görselde okunabilir bir optik form bulunamadı. Sınav 4 soru, 5 şık: formun "
         "cevap satırları da 5 şıklı olmalı."},
        {"refused otherwise",
         {{"status", "bad_image"}, {"message", "Görüntü çözülemedi"}},
         "Form düzeni çıkarılamadı: Görüntü çözülemedi"},
        {"no layout named", {{"status", "ok"}, {"flatImagePath", "/f.jpg"}}, unreadable},
        {"layout path of the wrong kind",
         {{"status", "ok"}, {"flatImagePath", "/f.jpg"}, {"layoutPath", 7}},
         unreadable},
        {"layout file missing",
         {{"status", "ok"}, {"flatImagePath", "/f.jpg"}, {"layoutPath", missing.toStdString()}},
         unreadable},
        {"layout file no JSON",
         {{"status", "ok"}, {"flatImagePath", "/f.jpg"}, {"layoutPath", notJson.toStdString()}},
         unreadable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one image, so this replaces the reply of the case before and must come
        // ahead of the run.
        testing::writeFakeReply(image, testing::answerReply(c.answer));
        EXPECT_EQ(scanFailureMessage(learnFormLayout(image, {.questionCount = 4, .choiceCount = 5}, kShortTimeLimit)),
                  c.expected);
    }
    EXPECT_EQ(scanFailureMessage(learnFormLayout(_layout.root() + QStringLiteral("/work/yok.jpg"),
                                                 {.questionCount = 4, .choiceCount = 5}, kShortTimeLimit)),
              "Dosya bulunamadı: " + _layout.root().toStdString() + "/work/yok.jpg");
}

TEST_F(FormLayoutWithFakeEngine, EveryReadingWithATemplateOfALayoutPassesItAndDetectionDoesNot) {
    // kExam is shared and constant; the copy differs in the layout alone, so a difference in the
    // arguments can be traced to it.
    ExamTemplate withLayout = testing::kExam;
    withLayout.formLayout = kLayout;
    const ordered_json ok = {{"status", "ok"},
                             {"detectedChoices", {0, 1, 2, 3}},
                             {"sourcePreviewPath", "/p.jpg"},
                             {"flatImagePath", "/f.jpg"}};

    const QString single = addSheet(QStringLiteral("work/single.jpg"));
    testing::writeFakeReply(single, testing::answerReply(ok));
    SingleImageScanSource singleSource(systemNativeDialogs(), kShortTimeLimit);
    testing::waitFor(singleSource.readSheet(std::nullopt, single, QStringLiteral("1"), withLayout));
    // lastCallArguments sees the newest run only, so each check has to follow its own run
    // directly.
    EXPECT_EQ(readText(layoutArgument(testing::lastCallArguments(single))).toStdString(), kLayout);
    testing::waitFor(singleSource.detectPaper(single));
    EXPECT_EQ(layoutArgument(testing::lastCallArguments(single)), QString());
    // The same source has already read with a layout; an exam without one must not inherit it from
    // that earlier call.
    testing::waitFor(singleSource.readSheet(std::nullopt, single, QStringLiteral("1"), testing::kExam));
    EXPECT_EQ(layoutArgument(testing::lastCallArguments(single)), QString());

    const QString batched = addSheet(QStringLiteral("work/folder/a.jpg"));
    testing::writeFakeReply(batched, testing::answerReply(ok));
    BatchFolderScannerSource batchSource(systemNativeDialogs(), kShortTimeLimit);
    auto stream = batchSource.scanFolder(_layout.root() + QStringLiteral("/work/folder"), withLayout);
    // The capture lives in the lambda object, not in the coroutine. It lasts long enough because
    // waitFor finishes the task before this full expression ends.
    const auto records = testing::waitFor([&stream]() -> QCoro::Task<int> {
        int count = 0;
        auto it = co_await stream.begin();
        for (; it != stream.end(); co_await ++it) ++count;
        co_return count;
    }());
    EXPECT_EQ(records, 1);
    EXPECT_EQ(readText(layoutArgument(testing::lastCallArguments(batched))).toStdString(), kLayout);

    // The stored result carries its id and image path and no layout, so the `--layout` checked
    // below must come from the template passed with it.
    OmrSheetResult stored{.id = "kept", .imagePath = batched.toStdString()};
    ASSERT_TRUE(testing::waitFor(batchSource.rescanWithCorners(std::nullopt, stored, withLayout)).result);
    EXPECT_EQ(readText(layoutArgument(testing::lastCallArguments(batched))).toStdString(), kLayout);
}

}  // namespace
}  // namespace kavrix
