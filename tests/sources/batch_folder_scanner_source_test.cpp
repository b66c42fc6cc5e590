/*
 * Runs the batch folder scanner over temporary folders, first on its parsing and listing helpers
 * alone, then with a fake engine whose replies are set per file, and last on rescans of a stored
 * sheet. A test writes its files, then the replies, and then drains the scanner's asynchronous
 * stream through collect, which can stop early to act as a consumer that leaves. The fake engine
 * logs its calls, so the tests can check which files and pages were asked for and with which
 * arguments, besides the records that came back. The fixtures build on one another: the base one
 * has no engine, the next installs the fake one, and the rescan one adds a stored reading. Tests
 * that hang the engine on purpose use the short time limit, while those that depend on slow but
 * successful replies use a patient one.
 */
#include "fake_engine_replies.h"
#include "program_layout.h"
#include "wait_for.h"

#include "failures/vision_json_type_error.h"
#include "sources/batch_folder_scanner_source.h"
#include "sources/omr_cache_directory.h"
#include "sources/reading_rejection.h"

#include <omr_forms/qr_payload.h>

#include <QDir>
#include <QFile>
#include <QThread>
#include <QTimer>

#include "qt_printers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>

#include <sys/stat.h>

namespace kavrix {
namespace {

using nlohmann::ordered_json;
using testing::FakeReply;
using testing::kExam;
using testing::kShortTimeLimit;

// A limit no folder reaches, so collect runs until the stream itself ends.
constexpr std::size_t kAllRecords = std::numeric_limits<std::size_t>::max();

// Matches the answer key of kExam in full, so a sheet with this answer has four correct. It
// carries no identity, QR code or page count, so those take the scanner's fallbacks.
const ordered_json kOkAnswer = {{"status", "ok"}, {"detectedChoices", {0, 1, 2, 3}}};
// Being in the known list lets a form of this exam be named by its title in the review reason; an
// exam outside the list is named by its id.
const ExamTemplate kOtherExam{.templateId = "tyt-sr1800", .templateTitle = "TYT Genel"};
const std::vector<ExamTemplate> kKnownTemplates = {kExam, kOtherExam};
// Long enough for the slow replies of the pool tests on a loaded machine.
constexpr std::chrono::milliseconds kPatientTimeLimit{10000};

// How many of the files the engine has been run on.
int filesRun(const QStringList& files) {
    // A file counts once however often it was run, because only the existence of its call log is
    // tested. Tests that need the number of calls read the log itself.
    return static_cast<int>(std::count_if(files.begin(), files.end(), [](const QString& file) {
        return QFile::exists(file + QStringLiteral(".calls.jsonl"));
    }));
}

// The answer is the usual good one, only held back, so a test can tell waiting from failing.
FakeReply slowReply(int hangMs) {
    FakeReply reply = testing::answerReply(kOkAnswer);
    reply.hangMs = hangMs;
    return reply;
}

// Iterates the stream the way the batch page does, stopping after `limit` records.
QCoro::Task<std::vector<BatchScanFileProgress>> collect(QCoro::AsyncGenerator<BatchScanFileProgress> stream,
                                                        std::size_t limit) {
    std::vector<BatchScanFileProgress> records;
    // Awaiting begin drives the generator to its first record; an empty folder gives end at once
    // and the loop is skipped.
    auto it = co_await stream.begin();
    while (it != stream.end()) {
        records.push_back(*it);
        // The limit is tested before the iterator advances: with a limit of 1 the generator is not
        // resumed after its first record, just as when a page stops listening. Testing after the
        // advance would make the scanner produce one record more.
        if (records.size() >= limit) {
            break;
        }
        co_await ++it;
    }
    // The stream was taken by value, so it belongs to this coroutine and is destroyed with it.
    // That destruction is what tells an unfinished scan that its consumer has gone.
    co_return records;
}

// Gives each test its own program layout and a scanner with the short time limit. No engine is
// installed here, so what derives from it decides whether one exists.
class BatchFolderScannerSourceTest : public ::testing::Test {
protected:
    QString folder() const { return _layout.root() + QStringLiteral("/work/folder"); }

    // Writes a real image, so the file passes the scanner's header check and can reach the engine.
    QString addSheet(const QString& name) {
        const QString path = _layout.createFile(QStringLiteral("work/folder/") + name);
        testing::writeSheetImage(path);
        return path;
    }

    // Writes the bytes as given, which lets a test pair a supported suffix with content that is
    // empty or no image.
    QString addFile(const QString& name, const QByteArray& bytes) {
        const QString path = _layout.createFile(QStringLiteral("work/folder/") + name);
        testing::writeBytes(path, bytes);
        return path;
    }

    // The reply belongs to the path of the sheet, so it has to be in place before the scan starts.
    QString addEngineSheet(const QString& name, const FakeReply& reply) {
        const QString path = addSheet(name);
        testing::writeFakeReply(path, reply);
        return path;
    }

    std::vector<BatchScanFileProgress> scan(std::size_t limit = kAllRecords) { return scanWith(_source, limit); }

    std::vector<BatchScanFileProgress> scanWith(const BatchFolderScannerSource& source,
                                                std::size_t limit = kAllRecords) {
        // Blocks until the whole collection is done, so the records are complete when the checks
        // run. The exam and the known templates are fixed here, which the QR code test relies on.
        return testing::waitFor(collect(source.scanFolder(folder(), kExam, kKnownTemplates), limit));
    }

    // The single record of a folder holding one file.
    BatchScanFileProgress scanOne() {
        const auto records = scan();
        // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function
        // returning void. The empty record returned for no records makes the caller's checks fail
        // instead of reading past the end.
        EXPECT_EQ(records.size(), 1u);
        return records.empty() ? BatchScanFileProgress{} : records.front();
    }

    // Declared before _source, so it is built first and destroyed last; the scanner does not
    // outlive the folders it works in.
    testing::ProgramLayout _layout;
    // The short limit keeps the tests with a 20000 ms hang quick, since those runs end by
    // time-out.
    BatchFolderScannerSource _source{systemNativeDialogs(), kShortTimeLimit};
};

// Rejected with that status and reason.
void expectRejected(const BatchScanFileProgress& record, const std::string& status, const std::string& reason) {
    EXPECT_FALSE(record.result);
    const ReadingRejection* rejection = rejectionOf(record.failure);
    // Returns only from this helper when it fails, so the calling test goes on with its other
    // records. The file name is printed because many callers check several records in one test.
    ASSERT_NE(rejection, nullptr) << record.fileName.toStdString();
    EXPECT_EQ(rejection->status, status) << record.fileName.toStdString();
    EXPECT_EQ(rejection->reason, reason) << record.fileName.toStdString();
}

// Only plain files directly in the folder with a supported suffix are listed. The text file, the
// file in a subfolder, the directory named like an image and the symbolic link must all be absent.
TEST_F(BatchFolderScannerSourceTest, ListsSupportedPlainFilesSortedIgnoringCase) {
    const QString a = addFile(QStringLiteral("a.png"), "");
    // An upper-case name and suffix between two lower-case ones: a plain byte order would put B
    // (0x42) before a (0x61), so the expected order proves that case is ignored for both sorting
    // and suffix.
    const QString b = addFile(QStringLiteral("B.JPG"), "");
    addFile(QStringLiteral("c.txt"), "");
    const QString notes = addFile(QStringLiteral("notes.pdf"), "");
    _layout.createFile(QStringLiteral("work/folder/sub/inner.png"));
    _layout.createDir(QStringLiteral("work/folder/folder.jpg"));
    QFile::link(a, folder() + QStringLiteral("/link.png"));

    EXPECT_EQ(BatchFolderScannerSource::discoverFiles(folder()), (QStringList{a, b, notes}));
    // A folder that does not exist gives an empty list, the same as one without sheets.
    EXPECT_TRUE(BatchFolderScannerSource::discoverFiles(folder() + QStringLiteral("/yok")).isEmpty());
}

// "Öğrenci.png" written in CP1254, as an unzipped Windows archive leaves it.
TEST_F(BatchFolderScannerSourceTest, ListsANameThatIsNotUtf8) {
    _layout.createDir(QStringLiteral("work/folder"));
    // The bytes D6 F0 are no valid UTF-8: D6 opens a two-byte sequence and F0 cannot continue it.
    // Qt therefore cannot decode this name without loss.
    const QByteArray name = QByteArray("\xd6\xf0renci.png");
    const QByteArray path = QFile::encodeName(folder()) + "/" + name;
    // The file is created through the C library with the raw path, as a QString path would be
    // encoded again and give other bytes.
    FILE* file = std::fopen(path.constData(), "w");
    ASSERT_NE(file, nullptr);
    std::fclose(file);

    const std::vector<QByteArray> listed = BatchFolderScannerSource::_discoverNativeFiles(folder());
    // The native list keeps the exact bytes, the only form that still opens this file. The QString
    // list is for showing, and its replacement characters cannot be turned back into the name.
    EXPECT_EQ(listed, (std::vector<QByteArray>{path}));
    const QStringList shown = BatchFolderScannerSource::discoverFiles(folder());
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.front().endsWith(QStringLiteral("renci.png")));
    EXPECT_TRUE(shown.front().contains(QChar::ReplacementCharacter));
}

TEST_F(BatchFolderScannerSourceTest, AnEmptyOrMissingFolderYieldsNoRecords) {
    _layout.createDir(QStringLiteral("work/folder"));
    EXPECT_TRUE(scan().empty());
    // A missing folder ends the stream without a record or an error. No known templates are passed
    // here, so this also uses the default for that argument.
    EXPECT_TRUE(
        testing::waitFor(collect(_source.scanFolder(folder() + QStringLiteral("/yok"), kExam), kAllRecords)).empty());
}

TEST(BatchFolderScannerSource, AcceptsOnlyKnownHeaders) {
    struct Case {
        const char* name;
        QByteArray bytes;
        bool valid;
    };
    // The type is told from the leading bytes alone. JPEG needs a fourth byte after its three-byte
    // signature. WebP needs RIFF at offset 0 and WEBP at offset 8, so 12 bytes at least, and the
    // 11-byte row falls one short. The RIFF rows pass their length because the literals hold zero
    // bytes, at which the plain constructor would stop.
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

TEST(BatchFolderScannerSource, CleansTheStudentLabelOfTheFileName) {
    // Only the last suffix is cut, so "scan.final.jpg" keeps its inner dot. For ".jpg" cutting
    // would leave nothing, so the name stays whole.
    EXPECT_EQ(BatchFolderScannerSource::_cleanStudentLabel(QStringLiteral("Ayşe Yılmaz.jpg")),
              QStringLiteral("Ayşe Yılmaz"));
    EXPECT_EQ(BatchFolderScannerSource::_cleanStudentLabel(QStringLiteral("scan.final.jpg")),
              QStringLiteral("scan.final"));
    EXPECT_EQ(BatchFolderScannerSource::_cleanStudentLabel(QStringLiteral(".jpg")), QStringLiteral(".jpg"));
    EXPECT_EQ(BatchFolderScannerSource::_cleanStudentLabel(QStringLiteral("tarama")), QStringLiteral("tarama"));
}

TEST(BatchFolderScannerSource, TakesOnlyJsonIntegersOrNullAsChoices) {
    // A null keeps its place as a blank, so the later choices still line up with their questions.
    const ordered_json integers = {{"status", "ok"}, {"detectedChoices", {0, nullptr, 3}}};
    EXPECT_EQ(BatchFolderScannerSource::_parseVisionResult(integers, kExam).detectedChoices,
              (ChoiceList{0, std::nullopt, 3}));

    // The value 1.0 equals a whole number but is a JSON real, and it is refused rather than
    // converted. One such entry fails the whole answer, not just its question.
    const ordered_json sheetReal = {{"status", "ok"}, {"detectedChoices", {0, 1.0}}};
    EXPECT_THROW(BatchFolderScannerSource::_parseVisionResult(sheetReal, kExam), VisionJsonTypeError);
    // The same rule holds for the choices inside a section, which are parsed apart from the
    // sheet's own list.
    const ordered_json sectionReal = {
        {"status", "ok"},
        {"sections",
         {{{"sectionIndex", 0}, {"name", "A"}, {"questionCount", 1}, {"choiceCount", 5}, {"detectedChoices", {2.0}}}}}};
    EXPECT_THROW(BatchFolderScannerSource::_parseVisionResult(sectionReal, kExam), VisionJsonTypeError);
}

// A number no int can hold is refused, never wrapped round into a choice or a time.
TEST(BatchFolderScannerSource, RefusesNumbersBeyondTheIntegerRange) {
    // Cut to 32 bits, 4294967296 + 1 would become 1, which is a plausible choice B; that is why
    // the range must be checked before the conversion. The times are reals, which are accepted
    // within range, but 1e12 lies far beyond the int maximum of 2147483647.
    const std::vector<ordered_json> answers = {
        {{"status", "ok"}, {"detectedChoices", {std::int64_t{4294967296} + 1}}},
        {{"status", "ok"}, {"processingMs", 1e12}},
        {{"status", "ok"}, {"processingMs", -1e12}},
    };
    for (const ordered_json& answer : answers) {
        EXPECT_THROW(BatchFolderScannerSource::_parseVisionResult(answer, kExam), VisionJsonTypeError) << answer.dump();
    }
}

// Adds the fake engine to the program layout, so scans get as far as running a process.
class BatchWithFakeEngine : public BatchFolderScannerSourceTest {
protected:
    void SetUp() override { _layout.installFakeEngine(); }

    // Where the scanner expects the engine. Tests take away its execute permission here to make
    // the start fail.
    QString enginePath() const {
        return _layout.programDir() + QStringLiteral("/engine/omr_vision_cli/omr_vision_cli");
    }
};

// A slow first sheet holds no slot of the others: with chunks, the fifth file would wait for it.
TEST_F(BatchWithFakeEngine, StartsTheNextFileAsSoonAsARunEndsAndKeepsFileOrder) {
    QStringList files;
    // The slow file sorts first, so its record is also the first one due. Records come in file
    // order, which means the quick results have to wait for it.
    files << addEngineSheet(QStringLiteral("sheet_0.png"), slowReply(1500));
    for (int i = 1; i < 8; ++i) {
        files << addEngineSheet(QStringLiteral("sheet_%1.png").arg(i), testing::answerReply(kOkAnswer));
    }
    const BatchFolderScannerSource patient(systemNativeDialogs(), kPatientTimeLimit);

    // Stopping at the first record freezes the picture at the moment the slow sheet is done. By
    // then the other seven must have run in the slots left free.
    const auto first = scanWith(patient, 1);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].filePath, files[0]);
    EXPECT_EQ(filesRun(files), 8) << "every quick sheet ran while the slow one was read";

    // Scans the same folder again from the start. The completed count follows the file order, not
    // the order in which the engine runs ended, so record i always reports i + 1 of 8.
    const auto records = scanWith(patient);
    ASSERT_EQ(records.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(records[i].filePath, files[i]);
        EXPECT_EQ(records[i].completed, i + 1);
        EXPECT_EQ(records[i].total, 8);
        EXPECT_TRUE(records[i].result);
    }
}

// Checks both sides of the pool size: at least that many runs begin before the first record, and
// once the consumer leaves after that record no new ones follow.
TEST_F(BatchWithFakeEngine, KeepsAtMostTheGivenNumberOfRunsAndStartsNoMoreOnceTheConsumerStops) {
    struct Case {
        int engineRuns;
        int runsByFirstRecord;
    };
    for (const Case testCase : {Case{1, 1}, Case{4, 4}, Case{12, 12}}) {
        SCOPED_TRACE(testCase.engineRuns);
        QStringList files;
        for (int i = 0; i < 12; ++i) {
            // Numbers are padded to two digits, so sorting by name gives the numeric order;
            // unpadded, sheet_10 would come before sheet_2.
            files << addEngineSheet(QStringLiteral("sheet_%1.png").arg(i, 2, 10, QLatin1Char('0')), slowReply(400));
        }
        const BatchFolderScannerSource source(systemNativeDialogs(), kPatientTimeLimit, testCase.engineRuns);
        EXPECT_EQ(scanWith(source, 1).size(), 1u);
        // Engines started before the stop have written their call by then.
        QThread::msleep(200);
        const int runs = filesRun(files);
        // Runs that ended with the first one may have been followed by as many again, no more.
        EXPECT_GE(runs, testCase.runsByFirstRecord);
        // With 4 runs the count may reach 8: the first four, and four more started as those ended.
        // With 12 runs the doubled value is 24, so it is capped at the 12 files that exist.
        EXPECT_LE(runs, std::min(12, 2 * testCase.engineRuns));
        // Each run is told the pool's size, so that it takes no processor the others need; a
        // single run keeps the engine's own default.
        const QStringList arguments = testing::lastCallArguments(files[0]);
        // The value is the argument right after the flag, so the position is looked up first and
        // the two are checked together.
        const qsizetype flag = arguments.indexOf(QStringLiteral("--concurrent-runs"));
        if (testCase.engineRuns == 1) {
            EXPECT_EQ(flag, -1) << arguments.join(' ').toStdString();
        } else {
            ASSERT_NE(flag, -1) << arguments.join(' ').toStdString();
            EXPECT_EQ(arguments.value(flag + 1), QString::number(testCase.engineRuns));
        }
        // Longer than two replies of 400 ms, so a run that wrongly started a successor on ending
        // would have left its call log by now.
        QThread::msleep(900);
        EXPECT_EQ(filesRun(files), runs) << "nothing started after the consumer stopped";
        // Removes sheets, replies and call logs together. The next case uses the same names, and
        // old logs would count as its runs.
        QDir(folder()).removeRecursively();
    }
}
// Follows one full answer into the result, including the fallbacks for what the engine left out.
// Of the choices 0, 1, 4 and null, the first two are correct, the third is wrong and the last is
// blank. A wrong answer costs a quarter, so the net score is 2 - 0.25 = 1.75.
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
    // Only the two ends of the id are checked: it starts with the path of the file, and the part
    // in between is left open.
    EXPECT_TRUE(result.id.starts_with(file.toStdString() + "_"));
    EXPECT_TRUE(result.id.ends_with("_0"));
    // No number read: empty, so the sheet counts as missing its number.
    EXPECT_EQ(result.studentNumber, "");
    // The engine's name was only spaces, which counts as not read, so the label from the file name
    // is used. That makes the file name matter to the result.
    EXPECT_EQ(result.studentName, "Ayşe Yılmaz");
    // The dash stands for a booklet that was not read, unlike the student number, which stays
    // empty.
    EXPECT_EQ(result.booklet, "-");
    EXPECT_EQ(result.correctCount, 2);
    EXPECT_EQ(result.wrongCount, 1);
    EXPECT_EQ(result.blankCount, 1);
    EXPECT_DOUBLE_EQ(result.netScore, 1.75);
    // The answer gave neither a time nor a note, so this value and the note below are the
    // scanner's defaults.
    EXPECT_EQ(result.processingMs, 100);
    EXPECT_EQ(result.engineNote, "OpenCV Multi-Grid Homography + Bubble CV");
    EXPECT_EQ(result.qrCode, "kavrix:deneme-4");
    EXPECT_EQ(result.flatImagePath, "/cache/flat.jpg");
    EXPECT_EQ(result.overlayImagePath, "/cache/overlay.jpg");
    // The four points arrive as pairs and are stored flat as x, y, x, y, so point i begins at
    // index 2 * i.
    EXPECT_EQ(result.paperCorners, (std::vector<double>{0.1, 0.2, 0.9, 0.2, 0.9, 0.8, 0.1, 0.8}));
    EXPECT_EQ(result.cornersSource, "auto");
    ASSERT_EQ(result.suspectStrips.size(), 1u);
    // The engine's word "suspect" maps to faintSecond.
    EXPECT_EQ(result.suspectStrips[0].kind, SuspectKind::faintSecond);
    EXPECT_EQ(result.answerKey, kExam.answerKey);
    EXPECT_FALSE(result.synced);

    // The whole argument list is compared, order included. The question and choice counts come
    // from the exam, and a single image gets neither a page nor corners.
    EXPECT_EQ(testing::lastCallArguments(file),
              (QStringList{"--input", file, "--out-dir", QString::fromStdString(omrCacheDirectoryPath()), "--questions",
                           "4", "--choices", "5", "--concurrent-runs", QString::number(kDefaultBatchEngineRuns)}));
}

// The counterpart with identity present: what the engine read replaces the file name and the
// defaults, so "b" must not appear as the student's name.
TEST_F(BatchWithFakeEngine, TakesTheIdentityAndSectionsTheEngineRead) {
    addEngineSheet(QStringLiteral("b.png"),
                   testing::answerReply({{"status", "ok"},
                                         {"sections",
                                          {{{"sectionIndex", 2},
                                            {"name", "Fizik"},
                                            {"questionCount", 2},
                                            {"choiceCount", 5},
                                            {"detectedChoices", {0, nullptr}}}}},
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
    // The spaces around the number are trimmed, so it can be matched against a student list.
    EXPECT_EQ(result.studentNumber, "2024001");
    EXPECT_EQ(result.studentName, "Ali Veli");
    EXPECT_EQ(result.booklet, "B");
    EXPECT_EQ(result.tcKimlikNo, "12345678901");
    // The time 55.9 is cut to 55, not rounded to 56.
    EXPECT_EQ(result.processingMs, 55);
    EXPECT_EQ(result.engineNote, "omr_vision_cli 1.0");
    // Five points are no quad, so the corners are dropped as a whole instead of keeping the first
    // four. The rest of the reading is still used.
    EXPECT_EQ(result.paperCorners, std::nullopt);
    ASSERT_EQ(result.sections.size(), 1u);
    EXPECT_EQ(result.sections[0].name, "Fizik");
    EXPECT_EQ(result.sections[0].detectedChoices, (ChoiceList{0, std::nullopt}));
    ASSERT_EQ(result.detectedFields.size(), 1u);
    EXPECT_EQ(result.detectedFields[0].value, "B");
    // Holds only because both number and booklet were read; the sheet in the test above has an
    // empty number.
    EXPECT_FALSE(result.hasMissingIdentity());
}

// The engine's word stands: no answer "ok", no reading, and the record says why.
TEST_F(BatchWithFakeEngine, RejectsAFileTheEngineDoesNotReadWithItsReason) {
    struct Case {
        const char* name;
        FakeReply reply;
        std::string status;
        std::string reason;
    };
    // The rows cover three kinds of failure: a refusal in the engine's own words, a process that
    // ended badly or ran out of time, and output that cannot be used. A refusal keeps its status,
    // while the others get one from the scanner. A message that only repeats "decode_failed" is
    // replaced by a readable sentence, and a refusal without a message gets a general one.
    const Case cases[] = {
        {"refused",
         testing::answerReply(
             {{"status", "form_not_found"}, {"message", "Görselde okunabilir bir optik form bulunamadı"}}),
         "form_not_found", "Görselde okunabilir bir optik form bulunamadı"},
        {"not decodable", testing::answerReply({{"status", "decode_failed"}, {"message", "decode_failed"}}),
         "decode_failed", "Görsel çözümlenemedi"},
        {"refused without a word", testing::answerReply({{"status", "error"}}), "error", "okuma başarısız"},
        {"non-zero exit",
         {.stdoutLines = {}, .standardError = "ValueError: bad image\n", .exitCode = 2},
         "engine_failed",
         "Görüntü işleme hatası: ValueError: bad image"},
        {"crash",
         {.stdoutLines = {}, .standardError = "", .exitCode = 0, .hangMs = 0, .crash = true},
         "engine_crashed",
         "Okuma motoru bu dosyada çöktü"},
        {"hung engine",
         {.stdoutLines = {}, .standardError = "", .exitCode = 0, .hangMs = 20000},
         "timed_out",
         "Görüntü işleme zaman aşımına uğradı"},
        {"no output",
         {.stdoutLines = {}, .standardError = "", .exitCode = 0},
         "empty_answer",
         "Görüntü işleme çıktısı boş"},
        {"not json",
         {.stdoutLines = {"hazır"}, .standardError = "", .exitCode = 0},
         "unreadable_answer",
         "Okuma motorunun yanıtı okunamadı"},
        {"choice as a real", testing::answerReply({{"status", "ok"}, {"detectedChoices", {0, 1.0}}}),
         "unreadable_answer", "Okuma motorunun yanıtı okunamadı"},
        {"name as a number", testing::answerReply({{"status", "ok"}, {"studentName", 7}}), "unreadable_answer",
         "Okuma motorunun yanıtı okunamadı"},
    };
    const QString file = addSheet(QStringLiteral("form.png"));
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The same sheet is used for every row, and each new reply replaces the last, so only the
        // reply can explain a different outcome.
        testing::writeFakeReply(file, testCase.reply);
        expectRejected(scanOne(), testCase.status, testCase.reason);
    }
}

TEST_F(BatchWithFakeEngine, AnEngineThatCannotStartRejectsTheFile) {
    // Leaves the engine in place but not executable. It is therefore found, and the status is
    // engine_start_failed instead of engine_missing.
    QFile::setPermissions(enginePath(), QFile::ReadOwner | QFile::WriteOwner);
    addSheet(QStringLiteral("form.png"));
    expectRejected(scanOne(), "engine_start_failed", "Optik okuma motoru başlatılamadı.");
}

// Files the engine is never asked about: nothing in them can be a sheet.
TEST_F(BatchWithFakeEngine, RejectsWhatIsNoImageBeforeTheEngineSeesIt) {
    const QString text = addFile(QStringLiteral("a_notes.png"), "Ad,Soyad,No\n");
    const QString empty = addFile(QStringLiteral("b_empty.jpg"), "");
    const QString fifo = folder() + QStringLiteral("/c_pipe.jpg");
    // Opening a FIFO for reading blocks until a writer appears, so a scanner that opened this one
    // would hang. That is why it must be dropped when the folder is listed.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString good = addEngineSheet(QStringLiteral("d_form.png"), testing::answerReply(kOkAnswer));
    for (const QString& file : {text, empty}) {
        // Both bad files get a good reply, so if the engine were asked about them they would come
        // back as read and the checks below would fail.
        testing::writeFakeReply(file, testing::answerReply(kOkAnswer));
    }

    const auto records = scan();
    ASSERT_EQ(records.size(), 3u) << "a FIFO is not listed as a file";
    expectRejected(records[0], "unknown_format", "Dosya desteklenen bir görsel ya da PDF değil");
    expectRejected(records[1], "empty_file", "Dosya boş");
    EXPECT_TRUE(records[2].result);
    // An empty call log shows that the rejection came from the scanner's own look at the bytes,
    // before any process was started.
    EXPECT_TRUE(testing::fakeEngineCalls(text).empty());
    EXPECT_TRUE(testing::fakeEngineCalls(empty).empty());
    EXPECT_EQ(testing::fakeEngineCalls(good).size(), 1u);
}

// A file replaced by a FIFO, or removed, while the run is under way: the run goes on.
TEST_F(BatchWithFakeEngine, AFileSwappedOrRemovedDuringTheRunIsRejectedAndTheRunGoesOn) {
    QStringList files;
    for (int i = 0; i < 4; ++i) {
        // Slow replies keep the first files in the engine while the timer below changes the
        // folder.
        files << addEngineSheet(QStringLiteral("sheet_%1.png").arg(i), slowReply(600));
    }
    for (int i = 4; i < 7; ++i) {
        files << addEngineSheet(QStringLiteral("sheet_%1.png").arg(i), testing::answerReply(kOkAnswer));
    }
    // The first four are still being read: the next two have not been opened yet.
    QTimer::singleShot(200, [&] {
        // The name has to be freed first, since mkfifo fails on a path that exists. The file was
        // plain when the folder was listed, so only a second check at the time of reading can
        // notice the change.
        QFile::remove(files[4]);
        ::mkfifo(QFile::encodeName(files[4]).constData(), 0600);
        QFile::remove(files[5]);
    });
    const BatchFolderScannerSource patient(systemNativeDialogs(), kPatientTimeLimit);
    // The timer fires while this call waits and handles events. The callback uses files by
    // reference, which is fine as the list lives until the test ends.
    const auto records = scanWith(patient);
    ASSERT_EQ(records.size(), 7u);
    expectRejected(records[4], "not_a_file", "Düzenli bir dosya değil (FIFO, aygıt ya da klasör)");
    expectRejected(records[5], "cannot_open", "Dosya açılamadı: dosya artık yok");
    // The last file still gets its reading, and its completed count of 7 shows that the two
    // rejected files were counted too.
    EXPECT_TRUE(records[6].result);
    EXPECT_EQ(records[6].completed, 7);
}

TEST_F(BatchWithFakeEngine, ReadsEveryPageOfADocumentInOrderAsItsOwnRecord) {
    const QString pdf = addFile(QStringLiteral("a_stack.pdf"), "%PDF-1.7\n");
    // Takes the answer by value, so the page count is added to a copy. Every page of the document
    // reports the same count of 3.
    const auto page = [](ordered_json answer) {
        answer["pageCount"] = 3;
        return testing::answerReply(answer);
    };
    // The first page is no form: the document still has its other pages.
    testing::writeFakeReply(pdf, page({{"status", "form_not_found"}, {"message", "Görselde form yok"}}));
    testing::writeFakePageReply(pdf, 2, page({{"status", "ok"}, {"detectedChoices", {0, 1, 2, 3}}}));
    testing::writeFakePageReply(pdf, 3, page({{"status", "ok"}, {"detectedChoices", {0, 1, nullptr, nullptr}}}));
    // A TIFF may hold pages too, but this answer gives no page count, so it stays one record
    // without a page suffix.
    const QString tiff = addFile(QStringLiteral("b_single.tif"), QByteArray::fromHex("49492a00") + "rest");
    testing::writeFakeReply(tiff, testing::answerReply(kOkAnswer));

    const auto records = scan();
    // Three pages and one single image make four records. The totals below are 4 for every record,
    // so the document's pages are already known when the first one is delivered.
    ASSERT_EQ(records.size(), 4u);
    const QStringList names = {QStringLiteral("a_stack.pdf · s. 1"), QStringLiteral("a_stack.pdf · s. 2"),
                               QStringLiteral("a_stack.pdf · s. 3"), QStringLiteral("b_single.tif")};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(records[i].displayName(), names[i]);
        EXPECT_EQ(records[i].completed, i + 1);
        EXPECT_EQ(records[i].total, 4);
    }
    expectRejected(records[0], "form_not_found", "Görselde form yok");
    ASSERT_TRUE(records[1].result);
    EXPECT_EQ(records[1].result->correctCount, 4);
    EXPECT_EQ(records[1].result->sourcePage, 2);
    ASSERT_TRUE(records[2].result);
    EXPECT_EQ(records[2].result->correctCount, 2);
    // The pages share one file, so an id made from the path alone would make them collide.
    EXPECT_NE(records[1].result->id, records[2].result->id);
    ASSERT_TRUE(records[3].result);
    EXPECT_EQ(records[3].result->sourcePage, std::nullopt);

    // The first page is read without asking for it; the others by number.
    const auto calls = testing::fakeEngineCalls(pdf);
    ASSERT_EQ(calls.size(), 3u);
    std::vector<std::string> pagesAsked;
    for (const auto& call : calls) {
        const auto& arguments = call["arguments"];
        const auto flag = std::find(arguments.begin(), arguments.end(), "--page");
        pagesAsked.push_back(flag == arguments.end() ? "first" : (flag + 1)->get<std::string>());
    }
    // Pages may run side by side, so the order in the call log is not fixed. Sorting makes it
    // comparable, with digits coming before letters.
    std::sort(pagesAsked.begin(), pagesAsked.end());
    EXPECT_EQ(pagesAsked, (std::vector<std::string>{"2", "3", "first"}));
}

// What one engine call on a document asked for: "count", "1" for the first page (read without
// --page) or the page number.
std::string requestOf(const nlohmann::json& call) {
    // The count request is tested first, as it is a request of its own and would otherwise be
    // taken for the first page, which also has no --page.
    const auto& arguments = call["arguments"];
    if (std::find(arguments.begin(), arguments.end(), "--count-pages") != arguments.end()) {
        return "count";
    }
    const auto flag = std::find(arguments.begin(), arguments.end(), "--page");
    return flag == arguments.end() ? "1" : (flag + 1)->get<std::string>();
}

// Counts the calls of one kind for a document, so a test can tell a page that was read once from
// one that was skipped or asked twice.
int requestsFor(const QString& document, const std::string& request) {
    const auto calls = testing::fakeEngineCalls(document);
    return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                          [&](const nlohmann::json& call) { return requestOf(call) == request; }));
}

// A first page that ends the engine without its word tells no page count: the engine is asked for
// the count alone, so that page 1 is rejected with its reason and the others are read. Only a file
// that may hold pages is asked, and a count that cannot be had leaves the one record.
TEST_F(BatchWithFakeEngine, ABadFirstPageHidesNoneOfTheOthers) {
    const FakeReply crash{.stdoutLines = {}, .standardError = "", .exitCode = 0, .hangMs = 0, .crash = true};
    const FakeReply hang{.stdoutLines = {}, .standardError = "", .exitCode = 0, .hangMs = 20000};
    const FakeReply notJson{.stdoutLines = {"hazır"}, .standardError = "", .exitCode = 0};
    const FakeReply failed{.stdoutLines = {}, .standardError = "Segmentation in libtiff\n", .exitCode = 4};
    const FakeReply tooComplex =
        testing::answerReply({{"status", "pdf_too_complex"}, {"message", "PDF sayfası çok karmaşık; okunmadı"}});
    const FakeReply threePages = testing::answerReply({{"status", "ok"}, {"pageCount", 3}});
    const QByteArray pdf = "%PDF-1.7\n";
    const QByteArray tiff = QByteArray::fromHex("49492a00") + "rest";
    struct Case {
        const char* name;
        QString file;
        // Empty: a decodable PNG.
        QByteArray bytes;
        FakeReply firstPage;
        FakeReply count;
        std::string firstStatus;
        int records;
        int countsAsked;
    };
    // The rows with three records have a usable count reply, and those with one do not, or are
    // never asked. The first status is always that of page 1 itself: a failed count must not
    // replace the real reason.
    const Case cases[] = {
        {"crash", QStringLiteral("stack.pdf"), pdf, crash, threePages, "engine_crashed", 3, 1},
        {"time-out", QStringLiteral("stack.pdf"), pdf, hang, threePages, "timed_out", 3, 1},
        {"unreadable answer", QStringLiteral("stack.pdf"), pdf, notJson, threePages, "unreadable_answer", 3, 1},
        {"refused as too complex, no count", QStringLiteral("stack.pdf"), pdf, tooComplex, threePages,
         "pdf_too_complex", 3, 1},
        {"a TIFF whose engine failed", QStringLiteral("stack.tif"), tiff, failed, threePages, "engine_failed", 3, 1},
        {"the count crashes too", QStringLiteral("stack.pdf"), pdf, crash, crash, "engine_crashed", 1, 1},
        {"the document is refused whole", QStringLiteral("stack.pdf"), pdf, tooComplex, tooComplex, "pdf_too_complex",
         1, 1},
        {"the count names no count", QStringLiteral("stack.pdf"), pdf, notJson,
         testing::answerReply({{"status", "ok"}}), "unreadable_answer", 1, 1},
        {"a single image is not counted", QStringLiteral("sheet.png"), {}, crash, threePages, "engine_crashed", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = c.bytes.isEmpty() ? addSheet(c.file) : addFile(c.file, c.bytes);
        testing::writeFakeReply(file, c.firstPage);
        testing::writeFakeCountReply(file, c.count);
        testing::writeFakePageReply(file, 2, testing::answerReply(kOkAnswer));
        // Page 3 answers only two questions, giving two correct against four on page 2, so swapped
        // pages would be noticed.
        testing::writeFakePageReply(file, 3, testing::answerReply({{"status", "ok"}, {"detectedChoices", {0, 1}}}));

        const auto records = scan();
        ASSERT_EQ(records.size(), static_cast<std::size_t>(c.records));
        const ReadingRejection* first = rejectionOf(records[0].failure);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->status, c.firstStatus);
        // With a known count the first record carries a page number even though it was rejected;
        // with one record the plain file name is kept.
        if (c.records == 3) {
            EXPECT_EQ(records[0].displayName(), c.file + QStringLiteral(" · s. 1"));
            ASSERT_TRUE(records[1].result && records[2].result);
            EXPECT_EQ(records[1].result->correctCount, 4);
            EXPECT_EQ(records[2].result->correctCount, 2);
            EXPECT_EQ(records[2].displayName(), c.file + QStringLiteral(" · s. 3"));
            EXPECT_EQ(records[2].total, 3);
        } else {
            EXPECT_EQ(records[0].displayName(), c.file);
        }
        // At most one count request is made for a document, and none for a PNG, which cannot hold
        // pages.
        EXPECT_EQ(requestsFor(file, "count"), c.countsAsked);
        // Several rows use the name stack.pdf, so page replies and call logs of one must not reach
        // the next.
        QDir(folder()).removeRecursively();
    }
}

// Each page refused at an engine cap (too complex to render, out of time) costs up to that cap: after
// three in a row, the document's other pages are rejected without the engine. A page read or
// refused for another reason breaks the row; a good document is read whole.
TEST_F(BatchWithFakeEngine, GivesUpADocumentAfterThreeCostlyPagesInARow) {
    // One letter per page: c too complex, t out of time, f no form, o read; n given up unread.
    struct Case {
        const char* pages;
        const char* expected;
    };
    // In "occcoc" pages 2 to 4 are costly, so pages 5 and 6 are given up although page 5 would
    // have been readable. In "tctooo" the two kinds of costly page add up to one row. In "ccocco"
    // the read page resets the count, leaving two rows of two. In "ccfcct" the third costly page
    // in a row is also the last, so nothing is left to give up.
    const Case cases[] = {
        {"cccooo", "cccnnn"}, {"tctooo", "tctnnn"}, {"occcoc", "occcnn"}, {"cctccc", "cctnnn"},
        {"ccocco", "ccocco"}, {"ccfcct", "ccfcct"}, {"ffffff", "ffffff"}, {"oooooo", "oooooo"},
    };
    const auto replyFor = [](char letter) {
        switch (letter) {
            case 'c':
                return testing::answerReply({{"status", "pdf_too_complex"},
                                             {"message", "PDF sayfası çok karmaşık; okunmadı"},
                                             {"pageCount", 6}});
            case 't':
                // A run that times out delivers no answer and so no page count. When it is page 1,
                // the count reply written below supplies the six pages.
                return FakeReply{.stdoutLines = {}, .standardError = "", .exitCode = 0, .hangMs = 20000};
            case 'f':
                return testing::answerReply(
                    {{"status", "form_not_found"}, {"message", "Görselde form yok"}, {"pageCount", 6}});
            default:
                return testing::answerReply({{"status", "ok"}, {"detectedChoices", {0, 1, 2, 3}}, {"pageCount", 6}});
        }
    };
    // There is no entry for o, because a page that was read leaves the loop below before its
    // status is looked up.
    const std::map<char, std::string> statuses = {
        {'c', "pdf_too_complex"}, {'t', "timed_out"}, {'f', "form_not_found"}, {'n', "document_too_complex"}};
    // One run at a time: which pages were started before the document was given up is then fixed.
    const BatchFolderScannerSource oneRun(systemNativeDialogs(), kShortTimeLimit, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pages);
        const QString pdf = addFile(QStringLiteral("stack.pdf"), "%PDF-1.7\n");
        // Page 1 uses the plain reply, as it is read without a page number; the loop below sets
        // the others by number. Pages count from 1 and the letters from 0, hence the page - 1.
        testing::writeFakeReply(pdf, replyFor(c.pages[0]));
        testing::writeFakeCountReply(pdf, testing::answerReply({{"status", "ok"}, {"pageCount", 6}}));
        for (int page = 2; page <= 6; ++page) {
            testing::writeFakePageReply(pdf, page, replyFor(c.pages[page - 1]));
        }

        const auto records = scanWith(oneRun);
        ASSERT_EQ(records.size(), 6u);
        for (int page = 1; page <= 6; ++page) {
            SCOPED_TRACE(page);
            const BatchScanFileProgress& record = records[static_cast<std::size_t>(page - 1)];
            const char expected = c.expected[page - 1];
            EXPECT_EQ(record.displayName(), QStringLiteral("stack.pdf · s. %1").arg(page));
            EXPECT_EQ(record.completed, page);
            EXPECT_EQ(record.total, 6);
            if (expected == 'o') {
                EXPECT_TRUE(record.result);
                continue;
            }
            const ReadingRejection* rejection = rejectionOf(record.failure);
            ASSERT_NE(rejection, nullptr);
            // A given-up page has a status of its own, so it can be told from the costly pages
            // that caused it.
            EXPECT_EQ(rejection->status, statuses.at(expected));
            if (expected == 'n') {
                EXPECT_EQ(rejection->reason,
                          "Belgenin önceki sayfaları okunamayacak kadar karmaşıktı; bu sayfa okunmadı");
            }
            // Each page is asked for exactly once, and a given-up page not at all, so the status
            // is not just a relabelled engine failure.
            EXPECT_EQ(requestsFor(pdf, std::to_string(page)), expected == 'n' ? 0 : 1);
        }
        QDir(folder()).removeRecursively();
    }
}

// With the pool's runs, pages already under way when the document is given up finish as they
// will; every page keeps its record, in order, and the rest never reach the engine.
TEST_F(BatchWithFakeEngine, AGivenUpDocumentKeepsEveryPagesRecordWithThePool) {
    // Far above the upper bound on engine runs checked at the end, so a scanner that never gave up
    // would fail clearly.
    constexpr int kPages = 40;
    const QString pdf = addFile(QStringLiteral("stack.pdf"), "%PDF-1.7\n");
    testing::writeFakeReply(pdf, testing::answerReply({{"status", "pdf_too_complex"},
                                                       {"message", "PDF sayfası çok karmaşık; okunmadı"},
                                                       {"pageCount", kPages}}));
    for (int page = 2; page <= kPages; ++page) {
        testing::writeFakePageReply(
            pdf, page,
            testing::answerReply({{"status", "pdf_too_complex"}, {"message", "PDF sayfası çok karmaşık; okunmadı"}}));
    }
    // The patient limit keeps time-outs out of this test: every costly page here is one the engine
    // itself refused.
    const BatchFolderScannerSource pool(systemNativeDialogs(), kPatientTimeLimit, 4);

    const auto records = scanWith(pool);
    ASSERT_EQ(records.size(), static_cast<std::size_t>(kPages));
    int engineRuns = 0;
    for (int page = 1; page <= kPages; ++page) {
        const BatchScanFileProgress& record = records[static_cast<std::size_t>(page - 1)];
        EXPECT_EQ(record.page, page);
        EXPECT_EQ(record.completed, page);
        const ReadingRejection* rejection = rejectionOf(record.failure);
        ASSERT_NE(rejection, nullptr);
        // Which pages ran depends on how the four runs overlap, so it is read from the call log.
        // The status must then agree with it page by page.
        const bool ran = requestsFor(pdf, std::to_string(page)) == 1;
        engineRuns += ran ? 1 : 0;
        EXPECT_EQ(rejection->status, ran ? "pdf_too_complex" : "document_too_complex") << page;
    }
    // Page 1 alone, then at most four at a time until three in a row have come back.
    EXPECT_GE(engineRuns, 3);
    // A range rather than an exact number: runs already started when the third costly page comes
    // back are still allowed to finish. The limit stays well below the 40 pages.
    EXPECT_LE(engineRuns, 16);
}

TEST_F(BatchWithFakeEngine, FlagsASheetWhoseQrCodeNamesAnotherExam) {
    // Builds the code with the same library that prints the forms' payloads, so the test does not
    // repeat their format. Only the template id differs between the cases.
    const auto qrOf = [](const std::string& templateId) {
        return forms::qrPayload(
            {.family = forms::FormFamily::kttFiducial, .questionCount = 4, .choiceCount = 5, .templateId = templateId});
    };
    struct Case {
        const char* name;
        std::optional<std::string> qrCode;
        std::optional<std::string> reviewReason;
    };
    // A foreign exam is named by its title if it is known and by its id if not. A code that is no
    // form payload says nothing about the exam, so it raises no doubt, just like a missing one.
    const Case cases[] = {
        {"this exam's form", qrOf(kExam.templateId), std::nullopt},
        {"a known exam's form", qrOf(kOtherExam.templateId), "Bu form başka bir sınava ait: TYT Genel"},
        {"an unknown exam's form", qrOf("deneme-99"), "Bu form başka bir sınava ait: deneme-99"},
        {"a code of someone else's", "https://example.org/kayit", std::nullopt},
        {"no code", std::nullopt, std::nullopt},
    };
    const QString file = addSheet(QStringLiteral("form.png"));
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Identity read in full: the only doubt left is the form's.
        ordered_json answer = {
            {"status", "ok"}, {"detectedChoices", {0, 1, 2, 3}}, {"studentNumber", "7"}, {"booklet", "A"}};
        if (testCase.qrCode) {
            answer["qrCode"] = *testCase.qrCode;
        }
        testing::writeFakeReply(file, testing::answerReply(answer));
        const BatchScanFileProgress record = scanOne();
        ASSERT_TRUE(record.result);
        EXPECT_EQ(record.result->reviewReason, testCase.reviewReason);
        // The review reason alone makes the sheet count as doubtful, as the answer has no suspect
        // marks and its identity is complete.
        EXPECT_EQ(record.result->hasSuspects(), testCase.reviewReason.has_value());
    }
}

// The engine gets a readable copy; the record shows the name with replacement characters.
TEST_F(BatchWithFakeEngine, ReadsAFileWhoseNameIsNotUtf8) {
    _layout.createDir(QStringLiteral("work/folder"));
    // Joined as bytes, not as a QString, so that the two bytes that are no UTF-8 reach the file
    // system unchanged.
    const QByteArray path = QFile::encodeName(folder()) + "/\xd6\xf0renci.png";
    // Qt would write the name back as UTF-8: the file is renamed by its bytes.
    testing::writeSheetImage(_layout.root() + QStringLiteral("/sheet.png"));
    ASSERT_EQ(
        std::rename(QFile::encodeName(_layout.root() + QStringLiteral("/sheet.png")).constData(), path.constData()), 0);
    const QString reply = _layout.root() + QStringLiteral("/default.reply.json");
    // The engine gets a copy whose path the test cannot know beforehand, so the reply cannot be
    // tied to a file and is set as the default through the environment.
    testing::writeFakeReplyFile(reply, testing::answerReply(kOkAnswer));
    qputenv("FAKE_OMR_DEFAULT_REPLY", QFile::encodeName(reply));

    const BatchScanFileProgress record = scanOne();
    // Cleared before the first fatal assertion, as a failure there would return at once and leave
    // the variable set for the tests that follow.
    qunsetenv("FAKE_OMR_DEFAULT_REPLY");
    ASSERT_TRUE(record.result);
    EXPECT_TRUE(record.fileName.contains(QChar::ReplacementCharacter));
    // The stored path is that of the copy, so the image can still be opened later by a name Qt can
    // express.
    const QString copy = QString::fromStdString(record.result->imagePath);
    EXPECT_TRUE(QFileInfo(copy).isFile());
    EXPECT_EQ(QFileInfo(copy).size(), record.byteCount);
    // The copy shows a student's sheet, so neither the group nor others may read it.
    EXPECT_EQ(QFileInfo(copy).permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
}

// The files would fail for different reasons if an engine were there, such as an empty file or an
// unknown format. The missing engine comes first, so all four records carry the same reason.
TEST_F(BatchFolderScannerSourceTest, WithoutAnEngineEveryFileIsRejectedAsSuch) {
    addSheet(QStringLiteral("a.png"));
    addFile(QStringLiteral("b_notes.jpg"), "Ad,Soyad,No\n");
    addFile(QStringLiteral("c.pdf"), "%PDF-1.7\n");
    addFile(QStringLiteral("d_empty.png"), "");
    const auto records = scan();
    ASSERT_EQ(records.size(), 4u);
    for (const auto& record : records) {
        expectRejected(record, "engine_missing", "Okuma motoru bulunamadı");
    }
    EXPECT_EQ(records[3].completed, 4);
}

// Holds a sheet with an earlier reading, to check which stored values survive a new one. The
// stored values differ from the engine's replies, so each field shows where it came from.
class RescanTest : public BatchWithFakeEngine {
protected:
    void SetUp() override {
        // The base SetUp must run first, as it installs the engine that the rescans start.
        BatchWithFakeEngine::SetUp();
        _image = addSheet(QStringLiteral("form.png"));
        _stored = OmrSheetResult{.id = "kept-id",
                                 .studentNumber = "111",
                                 .studentName = "Eski Ad",
                                 .booklet = "A",
                                 .synced = true,
                                 .imagePath = _image.toStdString(),
                                 .answerKey = {0, 1, 2, 3},
                                 .choiceCount = 5,
                                 .engineNote = "eski",
                                 .tcKimlikNo = "999"};
    }

    // Passes _stored as it is at the time of the call, so a test can change its page or review
    // reason beforehand.
    SheetRescanOutcome rescan(std::optional<std::vector<double>> corners) {
        return testing::waitFor(_source.rescanWithCorners(std::move(corners), _stored, kExam, kKnownTemplates));
    }

    QString _image;
    OmrSheetResult _stored;
};

// The id, the image and any identity the engine did not read come from the stored sheet, while
// scores and marks are taken from the new answer.
TEST_F(RescanTest, ReplacesTheReadingAndKeepsWhatTheEngineDidNotRead) {
    testing::writeFakeReply(_image, testing::answerReply({{"status", "ok"},
                                                          {"detectedChoices", {0, 1, 2, nullptr}},
                                                          {"studentNumber", "2024"},
                                                          {"cornersSource", "manual"},
                                                          {"paperCorners", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}}}));
    // The corners reach the engine clamped to the range 0 to 1: -0.1 becomes 0 and 1.5 becomes 1,
    // as the argument check below shows.
    const auto fresh = rescan(std::vector<double>{-0.1, 0, 1, 0, 1, 1.5, 0, 1}).result;
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->id, "kept-id");
    EXPECT_EQ(fresh->imagePath, _image.toStdString());
    EXPECT_EQ(fresh->studentNumber, "2024");
    // The answer has no name, booklet or identity number, so the stored ones stay. A file name
    // label must not replace a name that is already known.
    EXPECT_EQ(fresh->studentName, "Eski Ad");
    EXPECT_EQ(fresh->booklet, "A");
    EXPECT_EQ(fresh->tcKimlikNo, "999");
    EXPECT_EQ(fresh->correctCount, 3);
    EXPECT_EQ(fresh->blankCount, 1);
    EXPECT_EQ(fresh->processingMs, 100);
    // The old note "eski" is not carried over: time and note describe the new run and fall back to
    // the defaults.
    EXPECT_EQ(fresh->engineNote, "OpenCV Multi-Grid Homography + Bubble CV");
    EXPECT_EQ(fresh->cornersSource, "manual");
    EXPECT_EQ(fresh->paperCorners, (std::vector<double>{0, 0, 1, 0, 1, 1, 0, 1}));
    // The stored sheet was synced, but its content has changed, so the flag is reset and the new
    // reading counts as not yet sent.
    EXPECT_FALSE(fresh->synced);
    EXPECT_FALSE(fresh->hasSuspects() && fresh->openReviewReason());
    // Skips the first eight arguments: input, output directory, questions and choices, each with
    // its value. What follows is only the corners with five decimals, so a rescan passes no number
    // of concurrent runs.
    EXPECT_EQ(testing::lastCallArguments(_image).mid(8),
              (QStringList{"--corners", "0.00000,0.00000,1.00000,0.00000,1.00000,1.00000,0.00000,1.00000"}));
}

TEST_F(RescanTest, PassesCornersOnlyAsAFullQuadAndThePageOfAMultiPageScan) {
    testing::writeFakeReply(_image, testing::answerReply(kOkAnswer));
    // Seven numbers are one short of the eight that four points need. The corners are left out and
    // the engine finds its own, so the rescan still succeeds.
    ASSERT_TRUE(rescan(std::vector<double>{0, 0, 1, 0, 1, 1, 0}).result);
    EXPECT_FALSE(testing::lastCallArguments(_image).contains(QStringLiteral("--corners")));
    ASSERT_TRUE(rescan(std::nullopt).result);
    EXPECT_FALSE(testing::lastCallArguments(_image).contains(QStringLiteral("--corners")));
    EXPECT_FALSE(testing::lastCallArguments(_image).contains(QStringLiteral("--page")));

    // The page comes from the stored sheet, so a rescan reads that page of the document again and
    // not its first one.
    _stored.sourcePage = 7;
    testing::writeFakePageReply(_image, 7, testing::answerReply(kOkAnswer));
    ASSERT_TRUE(rescan(std::nullopt).result);
    EXPECT_EQ(testing::lastCallArguments(_image).mid(8), (QStringList{"--page", "7"}));
}

TEST_F(RescanTest, ARescanOfAnotherExamsFormIsFlaggedAndOneOfThisExamClearsTheFlag) {
    // The stored flag is from an earlier reading. It must not be carried over like the identity
    // fields, since the new QR code decides.
    _stored.reviewReason = "Bu form başka bir sınava ait: TYT Genel";
    const std::string thisExam = forms::qrPayload({.family = forms::FormFamily::kttFiducial,
                                                   .questionCount = 4,
                                                   .choiceCount = 5,
                                                   .templateId = kExam.templateId});
    testing::writeFakeReply(_image, testing::answerReply({{"status", "ok"}, {"qrCode", thisExam}}));
    const auto fresh = rescan(std::nullopt).result;
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->openReviewReason(), std::nullopt);
}

// A rescan reports a failure as one text for the user and no result, so the caller can keep the
// stored reading.
TEST_F(RescanTest, SaysWhyNoFreshReadingCame) {
    struct Case {
        const char* name;
        FakeReply reply;
        std::string reason;
    };
    const Case cases[] = {
        {"refused", testing::answerReply({{"status", "form_not_found"}, {"message", "Form yok"}}), "Form yok"},
        {"non-zero exit", {.stdoutLines = {}, .standardError = "çöktü", .exitCode = 1}, "Görüntü işleme hatası: çöktü"},
        {"no output", {.stdoutLines = {}, .standardError = "", .exitCode = 0}, "Görüntü işleme çıktısı boş"},
        {"hung engine",
         {.stdoutLines = {}, .standardError = "", .exitCode = 0, .hangMs = 20000},
         "Görüntü işleme zaman aşımına uğradı"},
        {"wrong types", testing::answerReply({{"status", "ok"}, {"studentName", 7}}),
         "Okuma motorunun yanıtı okunamadı"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        testing::writeFakeReply(_image, testCase.reply);
        const SheetRescanOutcome outcome = rescan(std::nullopt);
        EXPECT_EQ(outcome.result, std::nullopt);
        EXPECT_EQ(outcome.failureReason, testCase.reason);
    }
    QFile::remove(_image);
    // With the image gone the reason names its path, which tells the user which file to bring
    // back.
    EXPECT_EQ(rescan(std::nullopt).failureReason, "Dosya bulunamadı: " + _image.toStdString());
    QFile::setPermissions(enginePath(), QFile::ReadOwner | QFile::WriteOwner);
    // The image is written back so that only the engine's lost execute permission is left to fail.
    testing::writeSheetImage(_image);
    EXPECT_EQ(rescan(std::nullopt).failureReason, "Optik okuma motoru başlatılamadı.");
}

// Uses the base fixture, which has no engine. The image exists, so the missing engine is the only
// possible reason.
TEST_F(BatchFolderScannerSourceTest, RescanWithoutAnEngineSaysSo) {
    const QString image = addSheet(QStringLiteral("form.png"));
    const OmrSheetResult stored{.id = "x", .imagePath = image.toStdString()};
    const SheetRescanOutcome outcome = testing::waitFor(_source.rescanWithCorners(std::nullopt, stored, kExam));
    EXPECT_EQ(outcome.result, std::nullopt);
    EXPECT_EQ(outcome.failureReason, "Okuma motoru bulunamadı");
}

}  // namespace
}  // namespace kavrix
