/*
 * Runs SingleImageScanSource end to end on images in a temporary program tree, checking both its
 * results and the messages of its failures. Most tests install a fake engine: they write the reply
 * it should give for an image, call readSheet or detectPaper, and then look at the result and at
 * the arguments and environment the fake recorded. The remaining tests leave the engine out, to
 * reach the in-process reader, the Python script route and the dialog layer. A reply has to be
 * written before the call that uses it.
 */
#include "fake_engine_replies.h"
#include "program_layout.h"
#include "wait_for.h"

#include "failures/vision_json_type_error.h"
#include "sources/single_image_scan_exception.h"
#include "sources/single_image_scan_source.h"
#include "sources/vision_engine_process.h"

#include <omr_forms/qr_payload.h>

#include <QDir>
#include <QFile>

#include "qt_printers.h"

#include <gtest/gtest.h>

namespace kavrix {
namespace {

using nlohmann::ordered_json;
using testing::FakeReply;
using testing::kExam;
using testing::kShortTimeLimit;

// Corners go round the sheet as x, y pairs, starting nearest the origin; the expected --corners
// text below lists them in this same order.
const std::vector<PaperCorner> kQuad = {{0.06, 0.08}, {0.94, 0.08}, {0.94, 0.92}, {0.06, 0.92}};

// Turns a failed task into its message, so that tests can compare plain strings. A task that
// succeeds gives "(no failure)", which matches no expected message, and an exception of another
// type passes through and fails the test.
template <typename T>
std::string scanFailureMessage(QCoro::Task<T> task) {
    try {
        testing::waitFor(std::move(task));
    } catch (const SingleImageScanException& failure) {
        return failure.message();
    }
    return "(no failure)";
}

// Stands in for the native dialogs without opening a window. The image chooser gives back the
// answer set at construction, where nullopt plays a dismissed dialog; the other two choosers
// answer nullopt.
class NoDialogs : public INativeDialogs {
public:
    explicit NoDialogs(std::optional<QString> answer = std::nullopt) : _answer(std::move(answer)) {}
    QCoro::Task<std::optional<QString>> chooseImageFile() override { co_return _answer; }
    QCoro::Task<std::optional<QString>> chooseFolder(QString) override { co_return std::nullopt; }
    QCoro::Task<std::optional<QString>> chooseSavePath(QString) override { co_return std::nullopt; }

private:
    std::optional<QString> _answer;
};

// Member order matters: the layout comes first, so the tree and the working directory are in place
// before the source is built and stay until it is gone. The dialogs likewise come before the
// source that is given them.
class SingleImageScanSourceTest : public ::testing::Test {
protected:
    // Creating the file first also makes the scans folder; the sheet image is then written to that
    // path.
    QString createImage(const QString& name) {
        const QString path = _layout.createFile(QStringLiteral("work/scans/") + name);
        testing::writeSheetImage(path);
        return path;
    }

    testing::ProgramLayout _layout;
    NoDialogs _dialogs;
    SingleImageScanSource _source{_dialogs, kShortTimeLimit};
};

// Adds the fake engine and one image to the layout. Replies and recorded calls are both looked up
// by the image's path, so a test can steer and inspect its own runs.
class SingleImageWithFakeEngine : public SingleImageScanSourceTest {
protected:
    void SetUp() override {
        _layout.installFakeEngine();
        // The extra dot in the name shows that just the last extension is cut off: the fallback
        // name must be "ali.veli", not "ali".
        _image = createImage(QStringLiteral("ali.veli.jpg"));
    }

    // Passes "99999" as the caller's student number, a value none of the answers contain, so a
    // result that carries it must have used the fallback.
    OmrSheetResult read(const ordered_json& answer, std::optional<std::vector<PaperCorner>> corners = std::nullopt) {
        testing::writeFakeReply(_image, testing::answerReply(answer));
        return testing::waitFor(_source.readSheet(std::move(corners), _image, QStringLiteral("99999"), kExam));
    }

    // Same order as read: the reply first, then the run. The corners are optional for the source,
    // but callers here have to state them.
    PaperDetection detect(const ordered_json& answer, std::optional<std::vector<PaperCorner>> corners) {
        testing::writeFakeReply(_image, testing::answerReply(answer));
        return testing::waitFor(_source.detectPaper(_image, std::move(corners)));
    }

    QString _image;
};

// Feeds the same set of bad replies to reading and to detection, which must word each failure
// alike.
TEST_F(SingleImageWithFakeEngine, TurnsEveryEngineFailureIntoItsMessage) {
    struct Case {
        const char* name;
        FakeReply reply;
        std::string expected;
    };
    const ordered_json decodeFailed = {{"status", "error"}, {"message", "decode_failed"}};
    const ordered_json otherFailure = {{"status", "error"}, {"message", "Kağıt kenarları bulunamadı"}};
    const ordered_json noMessage = {{"status", "error"}};
    // The first case prints an "ok" status yet exits with 2, so the exit code outranks the output,
    // and the message takes the last line of the traceback. With nothing on standard error a fixed
    // text fills in. Of the engine's own messages, decode_failed is translated and other text is
    // passed on as it is. The 20 s hang outlasts the short limit given to the source.
    const Case cases[] = {
        {"non-zero exit",
         {.stdoutLines = {"{\"status\": \"ok\"}"},
          .standardError = "Traceback (most recent call last):\nValueError: bad image\n",
          .exitCode = 2,
          .hangMs = 0},
         "Görüntü işleme hatası: ValueError: bad image"},
        {"non-zero exit, silent",
         {.stdoutLines = {}, .standardError = "", .exitCode = 1, .hangMs = 0},
         "Görüntü işleme hatası: bilinmeyen hata"},
        {"no output",
         {.stdoutLines = {}, .standardError = "", .exitCode = 0, .hangMs = 0},
         "Görüntü işleme çıktısı boş"},
        {"blank lines only",
         {.stdoutLines = {"  ", ""}, .standardError = "", .exitCode = 0, .hangMs = 0},
         "Görüntü işleme çıktısı boş"},
        {"undecodable image", testing::answerReply(decodeFailed), "Görsel çözümlenemedi"},
        {"other engine message", testing::answerReply(otherFailure), "Kağıt kenarları bulunamadı"},
        {"no message", testing::answerReply(noMessage), "okuma başarısız"},
        {"hung engine",
         {.stdoutLines = {}, .standardError = "", .exitCode = 0, .hangMs = 20000},
         "Görüntü işleme zaman aşımına uğradı"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // One written reply serves both calls below.
        testing::writeFakeReply(_image, testCase.reply);
        EXPECT_EQ(scanFailureMessage(_source.readSheet(std::nullopt, _image, QStringLiteral("1"), kExam)),
                  testCase.expected);
        EXPECT_EQ(scanFailureMessage(_source.detectPaper(_image)), testCase.expected);
    }
}

// The message must carry the full path, so the expected text is put together from the same string
// that was passed in.
TEST_F(SingleImageWithFakeEngine, NamesAMissingImageFile) {
    const QString missing = _layout.root() + QStringLiteral("/work/scans/yok.jpg");
    EXPECT_EQ(scanFailureMessage(_source.readSheet(std::nullopt, missing, QStringLiteral("1"), kExam)),
              "Dosya bulunamadı: " + missing.toStdString());
}

TEST_F(SingleImageWithFakeEngine, AnEngineThatCannotStartIsNamed) {
    // Without the execute permission the engine file is still there to be found but cannot be
    // started, which is a different message from an engine that is missing.
    QFile::setPermissions(_layout.programDir() + QStringLiteral("/engine/omr_vision_cli/omr_vision_cli"),
                          QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(scanFailureMessage(_source.detectPaper(_image)), "Optik okuma motoru başlatılamadı.");
}

// Covers answers that arrive with exit code 0 but cannot be used: text that is not JSON, a number
// where the student number should be text, and a detection without a flat image path. The first
// surfaces as the JSON library's exception, the other two as VisionJsonTypeError, so these are
// checked by type and not through scanFailureMessage.
TEST_F(SingleImageWithFakeEngine, AnAnswerOfTheWrongShapeFailsWithItsOwnError) {
    testing::writeFakeReply(_image,
                            {.stdoutLines = {"sonuç hazır değil"}, .standardError = "", .exitCode = 0, .hangMs = 0});
    EXPECT_THROW(testing::waitFor(_source.readSheet(std::nullopt, _image, QStringLiteral("1"), kExam)),
                 nlohmann::json::exception);

    testing::writeFakeReply(_image, testing::answerReply({{"status", "ok"}, {"studentNumber", 1234}}));
    EXPECT_THROW(testing::waitFor(_source.readSheet(std::nullopt, _image, QStringLiteral("1"), kExam)),
                 VisionJsonTypeError);

    testing::writeFakeReply(_image, testing::answerReply({{"status", "ok"}, {"sourcePreviewPath", "/p.jpg"}}));
    EXPECT_THROW(testing::waitFor(_source.detectPaper(_image)), VisionJsonTypeError);
}

// Checks a complete detection answer field by field, then the command line that asked for it. The
// preview size is a width and height pair cut to whole numbers, so 1200.7 becomes 1200.
TEST_F(SingleImageWithFakeEngine, DetectsThePaperFromTheEngineAnswer) {
    const PaperDetection detection = detect({{"status", "ok"},
                                             {"sourcePreviewPath", "/cache/p.jpg"},
                                             {"flatImagePath", "/cache/f.jpg"},
                                             {"paperCorners", {{0.1, 0.2}, {0.9, 0.2}, {0.9, 0.8}, {0.1, 0.8}}},
                                             {"cornersSource", "manual"},
                                             {"previewSize", {1200.7, 900}},
                                             {"processingMs", 31}},
                                            kQuad);
    EXPECT_EQ(detection, (PaperDetection{.sourcePreviewPath = "/cache/p.jpg",
                                         .flatImagePath = "/cache/f.jpg",
                                         .corners = {{0.1, 0.2}, {0.9, 0.2}, {0.9, 0.8}, {0.1, 0.8}},
                                         .cornersSource = "manual",
                                         .previewWidth = 1200,
                                         .previewHeight = 900}));
    const QStringList arguments = testing::lastCallArguments(_image);
    // The four corners become one argument of eight numbers with five decimals, x before y: 0.06,
    // 0.08 turns into "0.06000,0.08000". The whole list is compared, so the order of the arguments
    // counts too.
    EXPECT_EQ(arguments,
              (QStringList{"--input", _image, "--out-dir", SingleImageScanSource::cacheDir(), "--corners",
                           "0.06000,0.08000,0.94000,0.08000,0.94000,0.92000,0.06000,0.92000", "--detect-only"}));
}

// Three corners are too few in both directions. In the answer they are replaced by the full unit
// square instead of being completed, and in the request they drop the --corners argument
// altogether. A missing source reads as "auto" and a missing preview size as 0 by 0.
TEST_F(SingleImageWithFakeEngine, FillsTheGapsOfAShortDetectionAnswer) {
    const std::vector<PaperCorner> threeCorners(kQuad.begin(), kQuad.begin() + 3);
    const PaperDetection detection = detect({{"status", "ok"},
                                             {"sourcePreviewPath", "/cache/p.jpg"},
                                             {"flatImagePath", "/cache/f.jpg"},
                                             {"paperCorners", {{0.1, 0.2}, {0.9, 0.2}, {0.9, 0.8}}}},
                                            threeCorners);
    EXPECT_EQ(detection.cornersSource, "auto");
    EXPECT_EQ(detection.previewWidth, 0);
    EXPECT_EQ(detection.previewHeight, 0);
    EXPECT_EQ(detection.corners, (std::vector<PaperCorner>{{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
    EXPECT_FALSE(testing::lastCallArguments(_image).contains(QStringLiteral("--corners")));
}

// Gives an answer with gaps in the identity and checks what fills each one: the caller's number,
// the image's base name for a name of blanks, and "-" for the booklet, which also counts as
// missing.
TEST_F(SingleImageWithFakeEngine, ReadsASheetWithTheFallbacksOfMissingIdentity) {
    const OmrSheetResult result = read({{"status", "ok"},
                                        {"detectedChoices", {0, 1.9, nullptr, 3}},
                                        {"studentName", "   "},
                                        {"tcKimlikNo", " 12345678901 "},
                                        {"processingMs", 812.7},
                                        {"flatImagePath", "/cache/flat.jpg"},
                                        {"paperCorners", {{0.1, 0.2}, {0.9, 0.2}, {0.9, 0.8}, {0.1, 0.8}}},
                                        {"suspects", {{{"questionIndex", 2}, {"kind", "double"}, {"choices", {1, 2}}}}},
                                        {"detectedFields", {{{"kind", "studentNumber"}, {"value", ""}}}}},
                                       kQuad);
    // The id is a prefix, a middle part and the image's base name. The middle is left unchecked,
    // as the test cannot know it beforehand.
    EXPECT_TRUE(result.id.starts_with("single_"));
    EXPECT_TRUE(result.id.ends_with("_ali.veli"));
    // The detected field for the student number has an empty value, so it does not displace the
    // caller's number.
    EXPECT_EQ(result.studentNumber, "99999");
    EXPECT_EQ(result.studentName, "ali.veli");
    EXPECT_EQ(result.booklet, "-");
    EXPECT_TRUE(result.isMissingBooklet());
    // A choice of 1.9 is cut to 1, and null stays a question without a mark.
    EXPECT_EQ(result.detectedChoices, (ChoiceList{0, 1, std::nullopt, 3}));
    // Four questions: three marks agree with the key and the null one is blank, so the counts are
    // 3, 0 and 1 and the net score is 3.0.
    EXPECT_EQ(result.correctCount, 3);
    EXPECT_EQ(result.wrongCount, 0);
    EXPECT_EQ(result.blankCount, 1);
    EXPECT_DOUBLE_EQ(result.netScore, 3.0);
    EXPECT_EQ(result.processingMs, 812);
    EXPECT_EQ(result.tcKimlikNo, "12345678901");
    EXPECT_EQ(result.qrCode, std::nullopt);
    EXPECT_EQ(result.engineNote, "OpenCV Multi-Grid Homography + Bubble CV");
    EXPECT_EQ(result.imagePath, _image.toStdString());
    EXPECT_EQ(result.flatImagePath, "/cache/flat.jpg");
    EXPECT_EQ(result.overlayImagePath, std::nullopt);
    // Four pairs are stored flat as eight numbers, in the order the engine gave them.
    EXPECT_EQ(result.paperCorners, (std::vector<double>{0.1, 0.2, 0.9, 0.2, 0.9, 0.8, 0.1, 0.8}));
    // Reading leaves an unstated source empty, while detection fills in "auto".
    EXPECT_EQ(result.cornersSource, std::nullopt);
    ASSERT_EQ(result.suspectStrips.size(), 1u);
    EXPECT_EQ(result.suspectStrips[0].kind, SuspectKind::doubleMark);
    ASSERT_EQ(result.detectedFields.size(), 1u);
    EXPECT_EQ(result.answerKey, kExam.answerKey);
    EXPECT_EQ(result.choiceCount, 5);
    EXPECT_FALSE(result.synced);

    const auto calls = testing::fakeEngineCalls(_image);
    // One read must start the engine once; a second run would add another recorded call.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0]["pythonIoEncoding"], "utf-8");
    // A read passes the exam's question and choice counts, 4 and 5, and has no --detect-only at
    // the end.
    EXPECT_EQ(
        testing::lastCallArguments(_image),
        (QStringList{"--input", _image, "--out-dir", SingleImageScanSource::cacheDir(), "--questions", "4", "--choices",
                     "5", "--corners", "0.06000,0.08000,0.94000,0.08000,0.94000,0.92000,0.06000,0.92000"}));
}

// A file that makes the engine grow meets its cap; the webhook token is none of its business.
TEST_F(SingleImageWithFakeEngine, RunsTheEngineCappedAndWithoutTheWebhookToken) {
    // Set in this process before the read, since that is where the engine's environment would
    // inherit it from.
    qputenv("KAVRIX_WEBHOOK_TOKEN", "s3cr3t");
    read({{"status", "ok"}, {"detectedChoices", {0, 1, nullptr, 3}}});
    qunsetenv("KAVRIX_WEBHOOK_TOKEN");

    const auto calls = testing::fakeEngineCalls(_image);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0]["webhookToken"].is_null());
    // Sanitizer builds run the engine uncapped.
    if (kVisionEngineAddressSpaceLimit) {
        // 2 << 30 is 2147483648 bytes, or 2 GiB. The left operand is 64 bits wide because the
        // result does not fit a signed 32-bit int.
        EXPECT_EQ(calls[0]["addressSpaceLimit"], std::uint64_t{2} << 30);
    }
}

// The counterpart of the fallback test: values the engine did read win over the caller's number
// and the file name, with the blanks around " 1234 " trimmed. The marks sit in a section while the
// sheet-wide list is absent, so all four questions count as blank even though the section holds a
// mark.
TEST_F(SingleImageWithFakeEngine, TakesTheIdentityTheEngineRead) {
    const OmrSheetResult result = read({{"status", "ok"},
                                        {"sections",
                                         {{{"sectionIndex", 1},
                                           {"name", "Fizik"},
                                           {"questionCount", 2},
                                           {"choiceCount", 5},
                                           {"detectedChoices", {4, nullptr}}}}},
                                        {"studentNumber", " 1234 "},
                                        {"studentName", "AYŞE YILMAZ"},
                                        {"booklet", "B"},
                                        {"qrCode", "kavrix:deneme-4"},
                                        {"engineNote", "omr_vision_cli 1.0"},
                                        {"cornersSource", "none"},
                                        {"paperCorners", {{0.1, 0.2}}}});
    EXPECT_EQ(result.studentNumber, "1234");
    EXPECT_EQ(result.studentName, "AYŞE YILMAZ");
    EXPECT_EQ(result.booklet, "B");
    EXPECT_EQ(result.qrCode, "kavrix:deneme-4");
    EXPECT_EQ(result.engineNote, "omr_vision_cli 1.0");
    EXPECT_EQ(result.cornersSource, "none");
    // A single corner does not describe a sheet, so the result holds no corners at all instead of
    // a partial list.
    EXPECT_EQ(result.paperCorners, std::nullopt);
    // The answer has no processing time, which reads as 0.
    EXPECT_EQ(result.processingMs, 0);
    ASSERT_EQ(result.sections.size(), 1u);
    EXPECT_EQ(result.sections[0], (OmrSectionResult{.sectionIndex = 1,
                                                    .name = "Fizik",
                                                    .questionCount = 2,
                                                    .choiceCount = 5,
                                                    .detectedChoices = {4, std::nullopt}}));
    // Scoring reads the sheet-wide choices, which this answer left out.
    EXPECT_EQ(result.blankCount, 4);
    EXPECT_FALSE(testing::lastCallArguments(_image).contains(QStringLiteral("--corners")));
}

// Compares the template id in the form's QR code with the exam being read. A match or a missing
// code raises no doubt; another id gives a review reason, which alone is enough to flag the sheet.
TEST_F(SingleImageWithFakeEngine, FlagsASheetWhoseQrCodeNamesAnotherExam) {
    const ExamTemplate otherExam{.templateId = "tyt-sr1800", .templateTitle = "TYT Genel"};
    // Builds the code with the library's own payload function, so the cases differ in nothing but
    // the template id.
    const auto qrOf = [](const std::string& templateId) {
        return forms::qrPayload(
            {.family = forms::FormFamily::kttFiducial, .questionCount = 4, .choiceCount = 5, .templateId = templateId});
    };
    struct Case {
        const char* name;
        std::optional<std::string> qrCode;
        std::optional<std::string> reviewReason;
    };
    // When the other exam is in the list passed to readSheet, the reason shows its title, "TYT
    // Genel". An id outside that list has no title to show, so "deneme-99" itself appears.
    const Case cases[] = {
        {"this exam's form", qrOf(kExam.templateId), std::nullopt},
        {"a known exam's form", qrOf(otherExam.templateId), "Bu form başka bir sınava ait: TYT Genel"},
        {"an unknown exam's form", qrOf("deneme-99"), "Bu form başka bir sınava ait: deneme-99"},
        {"no code", std::nullopt, std::nullopt},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Identity read in full: the only doubt left is the form's.
        ordered_json answer = {
            {"status", "ok"}, {"detectedChoices", {0, 1, 2, 3}}, {"studentNumber", "7"}, {"booklet", "A"}};
        // Without a code the key is left out of the answer, not set to null.
        if (testCase.qrCode) {
            answer["qrCode"] = *testCase.qrCode;
        }
        testing::writeFakeReply(_image, testing::answerReply(answer));
        const OmrSheetResult result =
            testing::waitFor(_source.readSheet(std::nullopt, _image, QStringLiteral("1"), kExam, {kExam, otherExam}));
        EXPECT_EQ(result.reviewReason, testCase.reviewReason);
        // Ties the flag to the reason in both directions, so a sheet without a reason must come
        // out unflagged.
        EXPECT_EQ(result.hasSuspects(), testCase.reviewReason.has_value());
    }
}

// With no engine in the tree both calls still succeed. The "cam_" prefix tells this route from the
// engine's "single_", and the caller's student number is used.
TEST_F(SingleImageScanSourceTest, WithoutAnEngineReadsInProcess) {
    const QString image = createImage(QStringLiteral("form.png"));
    const PaperDetection detection = testing::waitFor(_source.detectPaper(image));
    EXPECT_EQ(detection.cornersSource, "auto");
    // There is no scripted path here: the flat image has to be a file that was really written.
    EXPECT_TRUE(QFile::exists(QString::fromStdString(detection.flatImagePath)));

    const OmrSheetResult result =
        testing::waitFor(_source.readSheet(std::nullopt, image, QStringLiteral("2024001"), kExam));
    EXPECT_TRUE(result.id.starts_with("cam_"));
    EXPECT_EQ(result.studentNumber, "2024001");
    // One entry per question of the exam, which has four; the marks themselves are not checked.
    EXPECT_EQ(result.detectedChoices.size(), 4u);
}

TEST_F(SingleImageScanSourceTest, WithoutAnEngineAnUndecodableImageIsNamed) {
    const QString notAnImage = _layout.createFile(QStringLiteral("work/scans/not.jpg"));
    // The file name says JPEG but the content is plain text, so decoding has to fail. The message
    // is the same one the engine route gives for decode_failed.
    testing::writeBytes(notAnImage, "bu bir görsel değil");
    EXPECT_EQ(scanFailureMessage(_source.readSheet(std::nullopt, notAnImage, QStringLiteral("1"), kExam)),
              "Görsel çözümlenemedi");
}

TEST_F(SingleImageScanSourceTest, AnEngineGoneBeforeItsRunIsNamed) {
    const QString image = createImage(QStringLiteral("form.png"));
    // Calls the engine step directly. Through readSheet or detectPaper, a tree without an engine
    // would be read in process and this message would not come up.
    auto run = SingleImageScanSource::_runCli(image, std::nullopt, false, kExam, kShortTimeLimit);
    EXPECT_EQ(scanFailureMessage(std::move(run)), "Optik okuma motoru bulunamadı (engine/omr_vision_cli).");
}

TEST_F(SingleImageScanSourceTest, APythonThatCannotStartIsNamed) {
    // An empty script in the working folder is enough to choose the Python route, since the
    // interpreter meant to run it is not found.
    _layout.createFile(QStringLiteral("work/native_core/cv_pipeline/omr_vision_cli.py"));
    const QString image = createImage(QStringLiteral("form.png"));
    const QByteArray savedPath = qgetenv("PATH");
    // With PATH pointing at an empty folder no interpreter can be looked up by name. The message
    // is taken first and PATH put back before the check, so later tests get the real value again.
    qputenv("PATH", QFile::encodeName(_layout.createDir(QStringLiteral("empty_bin"))));
    const std::string message = scanFailureMessage(_source.detectPaper(image));
    qputenv("PATH", savedPath);
    EXPECT_EQ(message, "Python bulunamadı. Python 3 + opencv-python kurulu olmalı.");
}

// A dismissed dialog must come back as nullopt, and a chosen path must come back unchanged; the
// path need not exist, as nothing opens it here.
TEST_F(SingleImageScanSourceTest, PicksTheImageThroughTheDialogLayer) {
    EXPECT_EQ(testing::waitFor(_source.pickImageFileNative()), std::nullopt);
    NoDialogs chosen(QStringLiteral("/Users/ayse/form.jpg"));
    const SingleImageScanSource source(chosen);
    EXPECT_EQ(testing::waitFor(source.pickImageFileNative()), QStringLiteral("/Users/ayse/form.jpg"));
}

}  // namespace
}  // namespace kavrix
