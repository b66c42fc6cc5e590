/*
 * Drives folder scanning and single-sheet rescanning against a program layout in which a fake
 * engine may or may not be installed. A test puts sheets in the work folder and a reply file
 * beside each one the engine should answer, drains the stream into a vector, then checks the
 * records and sometimes the call log the engine left. Replies must be on disk before the scan
 * starts, because the fake engine reads them when it runs. The base fixture has no engine, one
 * derived fixture installs it, and a further one adds a stored result to rescan. The static
 * helpers are tested directly, without files.
 */
#include "fake_engine_replies.h"
#include "program_layout.h"
#include "wait_for.h"

#include "failures/vision_json_type_error.h"
#include "sources/batch_folder_scanner_source.h"
#include "sources/omr_cache_directory.h"

#include <QDir>
#include <QFile>

#include "qt_printers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace kavrix {
namespace {

using nlohmann::ordered_json;
using testing::FakeReply;
using testing::kExam;
using testing::kShortTimeLimit;

// A limit no vector can reach, so collect runs to the end of the stream.
constexpr std::size_t kAllRecords = std::numeric_limits<std::size_t>::max();
// Tells the two readers apart: a result with this note came from the in-process reader, since the
// engine answers used here give other notes.
const std::string kInProcessNote = "Kavrix Mobil Kamera OMR Motoru";

// Matches the key of kExam in all four places, so it scores four correct. It has no identity
// fields, which leaves those to the defaults.
const ordered_json kOkAnswer = {{"status", "ok"}, {"detectedChoices", {0, 1, 2, 3}}};

// Iterates the stream the way the batch page does, stopping after `limit` records.
QCoro::Task<std::vector<BatchScanFileProgress>> collect(QCoro::AsyncGenerator<BatchScanFileProgress> stream,
                                                        std::size_t limit) {
    // The stream is a by-value parameter, so the coroutine frame owns the generator and destroys
    // it on return. That is how a consumer that stops early ends the scan.
    std::vector<BatchScanFileProgress> records;
    auto it = co_await stream.begin();
    while (it != stream.end()) {
        records.push_back(*it);
        if (records.size() >= limit) {
            // Leaves before the iterator moves on. With a limit of 4 the generator is never
            // resumed after the fourth record, so the second chunk does not start. The test comes
            // after the push, so a limit of 0 would still take one record.
            break;
        }
        co_await ++it;
    }
    co_return records;
}

class BatchFolderScannerSourceTest : public ::testing::Test {
protected:
    QString folder() const { return layout_.root() + QStringLiteral("/work/folder"); }

    // The content is a PNG whatever extension the name has; a sheet called .jpg still works
    // because the header check looks at the bytes.
    QString addSheet(const QString& name) {
        const QString path = layout_.createFile(QStringLiteral("work/folder/") + name);
        testing::writeSheetImage(path);
        return path;
    }

    QString addFile(const QString& name, const QByteArray& bytes) {
        const QString path = layout_.createFile(QStringLiteral("work/folder/") + name);
        testing::writeBytes(path, bytes);
        return path;
    }

    // The reply is named after the whole file name, as in b.png.reply.json, and lands in the
    // scanned folder. Its extension is not a supported one, so it does not add a record.
    QString addEngineSheet(const QString& name, const FakeReply& reply) {
        const QString path = addSheet(name);
        testing::writeFakeReply(path, reply);
        return path;
    }

    std::vector<BatchScanFileProgress> scan(std::size_t limit = kAllRecords) {
        return testing::waitFor(collect(source_.scanFolder(folder(), kExam), limit));
    }

    // The single record of a folder holding one file.
    BatchScanFileProgress scanOne() {
        const auto records = scan();
        // An ASSERT cannot be used in a function that returns a value, so a wrong count is only
        // noted and the caller goes on, with an empty record if there was none.
        EXPECT_EQ(records.size(), 1u);
        return records.empty() ? BatchScanFileProgress{} : records.front();
    }

    testing::ProgramLayout layout_;
    // Built before SetUp runs, so in the engine fixtures the engine is installed after this object
    // exists. The time limit of 300 ms is what ends the replies that hang for 20000 ms.
    BatchFolderScannerSource source_{systemNativeDialogs(), kShortTimeLimit};
};

void expectRejected(const BatchScanFileProgress& record) {
    EXPECT_FALSE(record.result);
    // The cast gives null both for another failure type and for no failure at all, so either one
    // fails the check.
    EXPECT_NE(dynamic_cast<const DecodeFailure*>(record.failure.get()), nullptr);
}

// Read by the in-process reader, under the batch's identity rules.
void expectReadInProcess(const BatchScanFileProgress& record, int index) {
    // Guards the dereference below. It leaves only this helper, not the calling test, so a loop
    // over cases carries on with the next one.
    ASSERT_TRUE(record.result);
    EXPECT_EQ(record.failure, nullptr);
    const OmrSheetResult& result = *record.result;
    EXPECT_EQ(result.engineNote, kInProcessNote);
    // The id is the path, a part that is not checked here, and the index of the file in the
    // listing. The index starts at 0 while the completed count starts at 1.
    EXPECT_TRUE(result.id.starts_with(record.filePath.toStdString() + "_"));
    EXPECT_TRUE(result.id.ends_with("_" + std::to_string(index)));
    // With no identity read, the number stays empty and the booklet is a dash, and both count as
    // missing. The name falls back to the label made from the file name.
    EXPECT_EQ(result.studentNumber, "");
    EXPECT_EQ(result.studentName, BatchFolderScannerSource::_cleanStudentLabel(record.fileName).toStdString());
    EXPECT_EQ(result.booklet, "-");
    EXPECT_TRUE(result.isMissingStudentNumber());
    EXPECT_TRUE(result.isMissingBooklet());
    EXPECT_EQ(result.imagePath, record.filePath.toStdString());
    // There is one entry per question even on a sheet without marks, so four for kExam.
    EXPECT_EQ(result.detectedChoices.size(), static_cast<std::size_t>(kExam.questionCount));
    EXPECT_TRUE(result.overlayImagePath);
    EXPECT_TRUE(result.paperCorners);
    EXPECT_GE(result.processingMs, 1);
}

// B.JPG between a.png and notes.pdf shows that case is ignored: by plain character codes the
// capital B would come first. The text file, the file in the subfolder, the directory with an
// image extension and the symbolic link are all left out.
TEST_F(BatchFolderScannerSourceTest, ListsSupportedPlainFilesSortedIgnoringCase) {
    const QString a = addFile(QStringLiteral("a.png"), "");
    const QString b = addFile(QStringLiteral("B.JPG"), "");
    addFile(QStringLiteral("c.txt"), "");
    const QString notes = addFile(QStringLiteral("notes.pdf"), "");
    layout_.createFile(QStringLiteral("work/folder/sub/inner.png"));
    layout_.createDir(QStringLiteral("work/folder/folder.jpg"));
    QFile::link(a, folder() + QStringLiteral("/link.png"));

    EXPECT_EQ(BatchFolderScannerSource::discoverFiles(folder()), (QStringList{a, b, notes}));
    // A folder that does not exist gives an empty list, not an error.
    EXPECT_TRUE(BatchFolderScannerSource::discoverFiles(folder() + QStringLiteral("/yok")).isEmpty());
}

TEST_F(BatchFolderScannerSourceTest, AnEmptyOrMissingFolderYieldsNoRecords) {
    layout_.createDir(QStringLiteral("work/folder"));
    EXPECT_TRUE(scan().empty());
    EXPECT_TRUE(testing::waitFor(collect(source_.scanFolder(folder() + QStringLiteral("/yok"), kExam), kAllRecords))
                    .empty());
}

TEST(BatchFolderScannerSource, ReadsFourFilesAtATimeWithAnEngineAndTwoToEightWithout) {
    struct Case {
        bool hasEngine;
        int processors;
        int expected;
    };
    // With an engine the answer is 4 whatever the processor count. Without one the processor count
    // is held between 2 and 8, so 1 gives 2, 6 stays 6 and 16 gives 8. The count is passed in, so
    // the outcome does not depend on the machine running the test.
    const Case cases[] = {{true, 1, 4}, {true, 16, 4}, {false, 1, 2}, {false, 4, 4}, {false, 6, 6}, {false, 16, 8}};
    for (const auto& testCase : cases) {
        EXPECT_EQ(BatchFolderScannerSource::_parallelism(testCase.hasEngine, testCase.processors), testCase.expected)
            << testCase.hasEngine << " " << testCase.processors;
    }
}

TEST(BatchFolderScannerSource, AcceptsOnlyKnownHeaders) {
    struct Case {
        const char* name;
        QByteArray bytes;
        bool valid;
    };
    // The RIFF samples give their length explicitly because they contain zero bytes, at which a
    // plain literal would be cut. WEBP stands at offset 8 and needs 12 bytes, so the 11-byte
    // sample is refused. A PDF passes here although the in-process reader cannot read it; that is
    // decided later.
    const Case cases[] = {
        {"jpeg", QByteArray::fromHex("ffd8ffe0"), true},
        {"jpeg shorter than four bytes", QByteArray::fromHex("ffd8ff"), false},
        {"png", QByteArray::fromHex("89504e470d0a"), true},
        {"pdf", QByteArray("%PDF-1.7"), true},
        {"tiff little-endian", QByteArray::fromHex("49492a00"), true},
        {"tiff big-endian", QByteArray::fromHex("4d4d002a"), true},
        {"webp", QByteArray("RIFF\x10\0\0\0WEBPVP8 ", 16), true},
        {"riff that is not webp", QByteArray("RIFF\x10\0\0\0WAVEfmt ", 16), false},
        {"webp cut short", QByteArray("RIFF\x10\0\0\0WEB", 11), false},
        {"text", QByteArray("Ad,Soyad,No"), false},
        {"empty", QByteArray(), false},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(BatchFolderScannerSource::_hasValidHeader(testCase.bytes), testCase.valid) << testCase.name;
    }
}

// The label ends at the last dot, so scan.final.jpg keeps its inner dot. A name whose only dot
// comes first is kept whole, as cutting there would leave nothing.
TEST(BatchFolderScannerSource, CleansTheStudentLabelOfTheFileName) {
    EXPECT_EQ(BatchFolderScannerSource::_cleanStudentLabel(QStringLiteral("Ayşe Yılmaz.jpg")), QStringLiteral("Ayşe Yılmaz"));
    EXPECT_EQ(BatchFolderScannerSource::_cleanStudentLabel(QStringLiteral("scan.final.jpg")), QStringLiteral("scan.final"));
    EXPECT_EQ(BatchFolderScannerSource::_cleanStudentLabel(QStringLiteral(".jpg")), QStringLiteral(".jpg"));
    EXPECT_EQ(BatchFolderScannerSource::_cleanStudentLabel(QStringLiteral("tarama")), QStringLiteral("tarama"));
}

// A null is a blank answer and becomes an empty optional. A real such as 1.0 is refused although
// its value is whole, because the JSON type is what counts; the rule holds for the sheet's own
// choices and for those inside a section.
TEST(BatchFolderScannerSource, TakesOnlyJsonIntegersOrNullAsChoices) {
    const ordered_json integers = {{"status", "ok"}, {"detectedChoices", {0, nullptr, 3}}};
    EXPECT_EQ(BatchFolderScannerSource::_parseVisionResult(integers, kExam).detectedChoices,
              (ChoiceList{0, std::nullopt, 3}));

    const ordered_json sheetReal = {{"status", "ok"}, {"detectedChoices", {0, 1.0}}};
    EXPECT_THROW(BatchFolderScannerSource::_parseVisionResult(sheetReal, kExam), VisionJsonTypeError);
    const ordered_json sectionReal = {
        {"status", "ok"},
        {"sections", {{{"sectionIndex", 0}, {"name", "A"}, {"questionCount", 1}, {"choiceCount", 5},
                       {"detectedChoices", {2.0}}}}}};
    EXPECT_THROW(BatchFolderScannerSource::_parseVisionResult(sectionReal, kExam), VisionJsonTypeError);
}

// A number no int can hold is refused, never wrapped round into a choice or a time.
TEST(BatchFolderScannerSource, RefusesNumbersBeyondTheIntegerRange) {
    // The first number is 2^32 + 1, which cut to 32 bits would become 1 and pass for a real
    // choice. The other two are reals whose conversion to int would be undefined, so the range has
    // to be checked before converting.
    const std::vector<ordered_json> answers = {
        {{"status", "ok"}, {"detectedChoices", {std::int64_t{4294967296} + 1}}},
        {{"status", "ok"}, {"processingMs", 1e12}},
        {{"status", "ok"}, {"processingMs", -1e12}},
    };
    for (const ordered_json& answer : answers) {
        EXPECT_THROW(BatchFolderScannerSource::_parseVisionResult(answer, kExam), VisionJsonTypeError) << answer.dump();
    }
}

class BatchWithFakeEngine : public BatchFolderScannerSourceTest {
protected:
    // Runs after the members are built and before the test body, so each test in this fixture
    // starts with the engine in place.
    void SetUp() override { layout_.installFakeEngine(); }
};

TEST_F(BatchWithFakeEngine, RunsChunksOfFourAndStopsWhenTheConsumerStops) {
    // Single digits keep the listing in creation order, so files[i] matches records[i]. An
    // eleventh file, sheet_10.png, would sort before sheet_2.png and break that.
    QStringList files;
    for (int i = 0; i < 10; ++i) {
        files << addEngineSheet(QStringLiteral("sheet_%1.png").arg(i), testing::answerReply(kOkAnswer));
    }
    // Counts the files whose call log exists and deletes the logs, so that each case starts from
    // zero. A file run twice would still count once.
    const auto filesRun = [&] {
        int count = 0;
        for (const QString& file : files) {
            count += QFile::exists(file + QStringLiteral(".calls.jsonl")) ? 1 : 0;
            QFile::remove(file + QStringLiteral(".calls.jsonl"));
        }
        return count;
    };
    struct Case {
        std::size_t recordsTaken;
        int expectedRuns;
    };
    // Engine runs come in whole chunks: taking 1 record already costs 4 runs, and taking 5 starts
    // the second chunk and costs 8. Taking all 10 costs 10, because the last chunk holds only two
    // files.
    for (const Case testCase : {Case{1, 4}, Case{4, 4}, Case{5, 8}, Case{10, 10}}) {
        EXPECT_EQ(scan(testCase.recordsTaken).size(), testCase.recordsTaken);
        EXPECT_EQ(filesRun(), testCase.expectedRuns) << "after " << testCase.recordsTaken << " records";
    }

    // Records come in listing order and the completed count rises by one each time, although files
    // are read several at a time.
    const auto records = scan();
    ASSERT_EQ(records.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(records[i].filePath, files[i]);
        EXPECT_EQ(records[i].completed, i + 1);
        EXPECT_EQ(records[i].total, 10);
        EXPECT_TRUE(records[i].result);
    }
}

// The answer leaves out or blanks some fields to show the defaults: a name of only spaces gives
// way to the file name label, and a missing time and note are filled in.
TEST_F(BatchWithFakeEngine, BuildsTheResultFromTheEngineAnswer) {
    const QString file = addEngineSheet(
        QStringLiteral("Ayşe Yılmaz.jpg"),
        testing::answerReply({{"status", "ok"},
                              {"detectedChoices", {0, 1, 4, nullptr}},
                              {"studentName", "  "},
                              {"qrCode", "kavrix:deneme-4"},
                              {"flatImagePath", "/cache/flat.jpg"},
                              {"overlayImagePath", "/cache/overlay.jpg"},
                              {"cornersSource", "auto"},
                              {"paperCorners", {{0.1, 0.2}, {0.9, 0.2}, {0.9, 0.8}, {0.1, 0.8}}},
                              {"suspects", {{{"questionIndex", 3}, {"kind", "suspect"}, {"choices", {1, 2}}}}}}));
    const BatchScanFileProgress record = scanOne();
    EXPECT_EQ(record.fileName, QStringLiteral("Ayşe Yılmaz.jpg"));
    EXPECT_EQ(record.byteCount, QFileInfo(file).size());
    ASSERT_TRUE(record.result);
    const OmrSheetResult& result = *record.result;
    EXPECT_TRUE(result.id.starts_with(file.toStdString() + "_"));
    EXPECT_TRUE(result.id.ends_with("_0"));
    // No number read: empty, so the sheet counts as missing its number.
    EXPECT_EQ(result.studentNumber, "");
    EXPECT_EQ(result.studentName, "Ayşe Yılmaz");
    EXPECT_EQ(result.booklet, "-");
    // Against the key 0, 1, 2, 3 the answer 0, 1, 4, null has two right, one wrong and one blank.
    // Each wrong answer costs a quarter because the divisor is 4, so the net score is 2 - 1/4 =
    // 1.75.
    EXPECT_EQ(result.correctCount, 2);
    EXPECT_EQ(result.wrongCount, 1);
    EXPECT_EQ(result.blankCount, 1);
    EXPECT_DOUBLE_EQ(result.netScore, 1.75);
    EXPECT_EQ(result.processingMs, 100);
    EXPECT_EQ(result.engineNote, "OpenCV Multi-Grid Homography + Bubble CV");
    EXPECT_EQ(result.qrCode, "kavrix:deneme-4");
    EXPECT_EQ(result.flatImagePath, "/cache/flat.jpg");
    EXPECT_EQ(result.overlayImagePath, "/cache/overlay.jpg");
    // The four corner pairs are flattened into eight numbers in x, y order.
    EXPECT_EQ(result.paperCorners, (std::vector<double>{0.1, 0.2, 0.9, 0.2, 0.9, 0.8, 0.1, 0.8}));
    EXPECT_EQ(result.cornersSource, "auto");
    ASSERT_EQ(result.suspectStrips.size(), 1u);
    EXPECT_EQ(result.suspectStrips[0].kind, SuspectKind::faintSecond);
    EXPECT_EQ(result.answerKey, kExam.answerKey);
    EXPECT_FALSE(result.synced);

    // The whole command line of a batch run is these eight arguments, without corners. The rescan
    // test relies on that count when it skips the first eight.
    EXPECT_EQ(testing::lastCallArguments(file),
              (QStringList{"--input", file, "--out-dir", QString::fromStdString(omrCacheDirectoryPath()),
                           "--questions", "4", "--choices", "5"}));
}

// Whatever identity the engine reads wins over the file name, and the number is trimmed of spaces.
TEST_F(BatchWithFakeEngine, TakesTheIdentityAndSectionsTheEngineRead) {
    addEngineSheet(QStringLiteral("b.png"),
                   testing::answerReply({{"status", "ok"},
                                         {"sections", {{{"sectionIndex", 2}, {"name", "Fizik"}, {"questionCount", 2},
                                                        {"choiceCount", 5}, {"detectedChoices", {0, nullptr}}}}},
                                         {"detectedChoices", {0, nullptr}},
                                         {"studentNumber", " 2024001 "},
                                         {"studentName", "Ali Veli"},
                                         {"booklet", "B"},
                                         {"tcKimlikNo", "12345678901"},
                                         {"processingMs", 55.9},
                                         {"engineNote", "omr_vision_cli 1.0"},
                                         {"paperCorners", {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.5, 0.5}}},
                                         {"detectedFields", {{{"kind", "booklet"}, {"value", "B"}, {"columns", 1}}}}}));
    const BatchScanFileProgress record = scanOne();
    ASSERT_TRUE(record.result);
    const OmrSheetResult& result = *record.result;
    EXPECT_EQ(result.studentNumber, "2024001");
    EXPECT_EQ(result.studentName, "Ali Veli");
    EXPECT_EQ(result.booklet, "B");
    EXPECT_EQ(result.tcKimlikNo, "12345678901");
    // The fraction is dropped, not rounded: 55.9 becomes 55.
    EXPECT_EQ(result.processingMs, 55);
    EXPECT_EQ(result.engineNote, "omr_vision_cli 1.0");
    // Five points are not a quad, so the corners are left absent while the rest of the answer is
    // kept.
    EXPECT_EQ(result.paperCorners, std::nullopt);
    // The list holds just the sections the engine sent, so the one with sectionIndex 2 is at
    // position 0.
    ASSERT_EQ(result.sections.size(), 1u);
    EXPECT_EQ(result.sections[0].name, "Fizik");
    EXPECT_EQ(result.sections[0].detectedChoices, (ChoiceList{0, std::nullopt}));
    ASSERT_EQ(result.detectedFields.size(), 1u);
    EXPECT_EQ(result.detectedFields[0].value, "B");
    EXPECT_FALSE(result.hasMissingIdentity());
}

TEST_F(BatchWithFakeEngine, AFileTheEngineFailsIsReadInProcess) {
    struct Case {
        const char* name;
        FakeReply reply;
    };
    // One wrongly typed field discards the whole answer, not just that field. The last case sleeps
    // far past the time limit, so it also shows that a timeout leads to the same fallback.
    const Case cases[] = {
        {"non-zero exit", {.stdoutLines = {}, .standardError = "ValueError: bad image\n", .exitCode = 2, .hangMs = 0}},
        {"no output", {.stdoutLines = {}, .standardError = "", .exitCode = 0, .hangMs = 0}},
        {"not json", {.stdoutLines = {"hazır"}, .standardError = "", .exitCode = 0, .hangMs = 0}},
        {"status not ok", testing::answerReply({{"status", "error"}, {"message", "decode_failed"}})},
        {"choice as a real", testing::answerReply({{"status", "ok"}, {"detectedChoices", {0, 1.0}}})},
        {"name as a number", testing::answerReply({{"status", "ok"}, {"studentName", 7}})},
        {"hung engine", {.stdoutLines = {}, .standardError = "", .exitCode = 0, .hangMs = 20000}},
    };
    // The sheet itself is good in every case; only the reply beside it is overwritten, so the
    // in-process reader can always take over.
    const QString file = addSheet(QStringLiteral("form.png"));
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        testing::writeFakeReply(file, testCase.reply);
        expectReadInProcess(scanOne(), 0);
    }
}

TEST_F(BatchWithFakeEngine, AnEngineThatCannotStartLeavesTheFileToTheInProcessReader) {
    // The program file stays in place but loses its execute permission, so the engine is found and
    // fails to start. The batch falls back here, while a rescan in the same state throws.
    QFile::setPermissions(layout_.programDir() + QStringLiteral("/engine/omr_vision_cli/omr_vision_cli"),
                          QFile::ReadOwner | QFile::WriteOwner);
    addSheet(QStringLiteral("form.png"));
    expectReadInProcess(scanOne(), 0);
}

TEST_F(BatchWithFakeEngine, SendsAPdfToTheEngine) {
    const QString pdf = addFile(QStringLiteral("notes.pdf"), "%PDF-1.7\n");
    testing::writeFakeReply(pdf, testing::answerReply(kOkAnswer));
    const BatchScanFileProgress read = scanOne();
    ASSERT_TRUE(read.result);
    EXPECT_EQ(read.result->correctCount, 4);
    // Only the first two arguments matter here: the PDF is handed over under its own path, not as
    // converted images.
    EXPECT_EQ(testing::lastCallArguments(pdf).mid(0, 2), (QStringList{"--input", pdf}));

    // The in-process reader cannot read PDF pages: without an engine answer the file is rejected.
    testing::writeFakeReply(pdf, {.stdoutLines = {}, .standardError = "", .exitCode = 3, .hangMs = 0});
    expectRejected(scanOne());
}

// A good reply is waiting, so had the engine run, the file would have had a result. The empty call
// log shows that the header check comes before the engine.
TEST_F(BatchWithFakeEngine, RejectsAFileWithoutAKnownHeaderWithoutRunningTheEngine) {
    const QString text = addFile(QStringLiteral("scan.jpg"), "Ad,Soyad,No\n");
    testing::writeFakeReply(text, testing::answerReply(kOkAnswer));
    expectRejected(scanOne());
    EXPECT_TRUE(testing::fakeEngineCalls(text).empty());
}

TEST_F(BatchWithFakeEngine, AFileRemovedDuringTheRunIsRejectedAndTheRunGoesOn) {
    QStringList files;
    for (int i = 0; i < 6; ++i) {
        files << addEngineSheet(QStringLiteral("sheet_%1.png").arg(i), testing::answerReply(kOkAnswer));
    }
    // Written out instead of using collect, because a file must be removed between two steps of
    // the stream. The captures belong to the lambda object, not to the coroutine frame, so the
    // lambda is kept in a variable that outlives the wait.
    const auto consume = [&]() -> QCoro::Task<std::vector<BatchScanFileProgress>> {
        std::vector<BatchScanFileProgress> records;
        auto stream = source_.scanFolder(folder(), kExam);
        auto it = co_await stream.begin();
        // The second chunk has not started yet: its first file goes away.
        QFile::remove(files[4]);
        while (it != stream.end()) {
            records.push_back(*it);
            co_await ++it;
        }
        co_return records;
    };
    const auto records = testing::waitFor(consume());
    // The listing was made before the removal, so the lost file still gives a record and still
    // counts as completed. Its neighbour in the same chunk is read as usual.
    ASSERT_EQ(records.size(), 6u);
    expectRejected(records[4]);
    EXPECT_EQ(records[4].completed, 5);
    EXPECT_TRUE(records[5].result);
    EXPECT_EQ(records[5].completed, 6);
}

// The damaged file has a good header and fails only when decoded; the PDF passes the header check
// too but has no reader without an engine. Rejected files keep their index, so the last sheet has
// index 3 and completed count 4.
TEST_F(BatchFolderScannerSourceTest, WithoutAnEngineReadsImagesInProcessAndRejectsTheRest) {
    addSheet(QStringLiteral("a.png"));
    addFile(QStringLiteral("b_damaged.jpg"), QByteArray::fromHex("ffd8ffe000104a464946") + QByteArray(200, 'x'));
    addFile(QStringLiteral("c.pdf"), "%PDF-1.7\n");
    addSheet(QStringLiteral("d.png"));
    const auto records = scan();
    ASSERT_EQ(records.size(), 4u);
    expectReadInProcess(records[0], 0);
    expectRejected(records[1]);
    expectRejected(records[2]);
    expectReadInProcess(records[3], 3);
    EXPECT_EQ(records[3].completed, 4);
}

// Starts from a stored result whose values differ from those in the engine answers, so that a kept
// field and a replaced one can be told apart.
class RescanTest : public BatchWithFakeEngine {
protected:
    void SetUp() override {
        // This override hides the parent's, so without the call no engine would be installed.
        BatchWithFakeEngine::SetUp();
        image_ = addSheet(QStringLiteral("form.png"));
        // Marked as synced so that a test can see a fresh reading clear the flag.
        stored_ = OmrSheetResult{.id = "kept-id", .studentNumber = "111", .studentName = "Eski Ad", .booklet = "A",
                                 .synced = true, .imagePath = image_.toStdString(), .answerKey = {0, 1, 2, 3},
                                 .choiceCount = 5, .engineNote = "eski", .tcKimlikNo = "999"};
    }

    std::optional<OmrSheetResult> rescan(std::optional<std::vector<double>> corners) {
        return testing::waitFor(source_.rescanWithCorners(std::move(corners), stored_, kExam));
    }

    QString image_;
    OmrSheetResult stored_;
};

TEST_F(RescanTest, ReplacesTheReadingAndKeepsWhatTheEngineDidNotRead) {
    testing::writeFakeReply(image_, testing::answerReply({{"status", "ok"},
                                                          {"detectedChoices", {0, 1, 2, nullptr}},
                                                          {"studentNumber", "2024"},
                                                          {"cornersSource", "manual"},
                                                          {"paperCorners", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}}}));
    // Corners are clamped to the range 0 to 1 before they reach the engine: -0.1 is sent as
    // 0.00000 and 1.5 as 1.00000. The corners in the result are those the engine answered with.
    const auto fresh = rescan(std::vector<double>{-0.1, 0, 1, 0, 1, 1.5, 0, 1});
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->id, "kept-id");
    EXPECT_EQ(fresh->imagePath, image_.toStdString());
    // The number comes from the answer; the name, booklet and tcKimlikNo are absent there and keep
    // their stored values. The id and image path stay too, so the reading replaces the stored one
    // in place.
    EXPECT_EQ(fresh->studentNumber, "2024");
    EXPECT_EQ(fresh->studentName, "Eski Ad");
    EXPECT_EQ(fresh->booklet, "A");
    EXPECT_EQ(fresh->tcKimlikNo, "999");
    EXPECT_EQ(fresh->correctCount, 3);
    EXPECT_EQ(fresh->blankCount, 1);
    EXPECT_EQ(fresh->processingMs, 100);
    EXPECT_EQ(fresh->engineNote, "OpenCV Multi-Grid Homography + Bubble CV");
    EXPECT_EQ(fresh->cornersSource, "manual");
    EXPECT_EQ(fresh->paperCorners, (std::vector<double>{0, 0, 1, 0, 1, 1, 0, 1}));
    EXPECT_FALSE(fresh->synced);
    EXPECT_EQ(testing::lastCallArguments(image_).mid(8),
              (QStringList{"--corners", "0.00000,0.00000,1.00000,0.00000,1.00000,1.00000,0.00000,1.00000"}));
}

TEST_F(RescanTest, PassesCornersOnlyAsAFullQuad) {
    testing::writeFakeReply(image_, testing::answerReply(kOkAnswer));
    // Seven numbers do not make four points, so the corners are dropped and the rescan still runs,
    // just as if none had been given.
    ASSERT_TRUE(rescan(std::vector<double>{0, 0, 1, 0, 1, 1, 0}));
    EXPECT_FALSE(testing::lastCallArguments(image_).contains(QStringLiteral("--corners")));
    ASSERT_TRUE(rescan(std::nullopt));
    EXPECT_FALSE(testing::lastCallArguments(image_).contains(QStringLiteral("--corners")));
}

// A rescan has no in-process fallback: where the batch would read the file itself, this gives an
// empty optional.
TEST_F(RescanTest, AnswersAbsentWhenNoFreshReadingComes) {
    struct Case {
        const char* name;
        FakeReply reply;
    };
    const Case cases[] = {
        {"status not ok", testing::answerReply({{"status", "error"}})},
        {"non-zero exit", {.stdoutLines = {}, .standardError = "çöktü", .exitCode = 1, .hangMs = 0}},
        {"no output", {.stdoutLines = {}, .standardError = "", .exitCode = 0, .hangMs = 0}},
        {"hung engine", {.stdoutLines = {}, .standardError = "", .exitCode = 0, .hangMs = 20000}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        testing::writeFakeReply(image_, testCase.reply);
        EXPECT_EQ(rescan(std::nullopt), std::nullopt);
    }
    // Only the image goes; the reply file beside it stays. A missing image is answered the same
    // way as a failed reading.
    QFile::remove(image_);
    EXPECT_EQ(rescan(std::nullopt), std::nullopt);
}

TEST_F(RescanTest, AnEngineThatCannotStartIsAnError) {
    QFile::setPermissions(layout_.programDir() + QStringLiteral("/engine/omr_vision_cli/omr_vision_cli"),
                          QFile::ReadOwner | QFile::WriteOwner);
    // The exception leaves the coroutine through waitFor. An engine that is installed but cannot
    // start is thus kept apart from one that ran and gave no reading.
    EXPECT_THROW(rescan(std::nullopt), std::runtime_error);
}

// With no engine installed the answer is absent rather than an exception, unlike an engine that is
// there but cannot start.
TEST_F(BatchFolderScannerSourceTest, RescanWithoutAnEngineAnswersAbsent) {
    const QString image = addSheet(QStringLiteral("form.png"));
    const OmrSheetResult stored{.id = "x", .imagePath = image.toStdString()};
    EXPECT_EQ(testing::waitFor(source_.rescanWithCorners(std::nullopt, stored, kExam)), std::nullopt);
}

} // namespace
} // namespace kavrix
