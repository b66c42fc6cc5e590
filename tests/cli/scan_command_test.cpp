// `Kavrix scan` end to end: a folder of corpus sheets, a text file named .jpg and a file without
// read permission; the exports against the library exporters' bytes for the same results.
#include "export_results.h"
#include "kavrix_process.h"
#include "sample_sheets.h"

#include "exporters/csv_result_exporter.h"
#include "exporters/json_result_exporter.h"
#include "exporters/sekonic_dat_result_exporter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <omr_imaging/image_encoder.h>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <map>
#include <stdexcept>

namespace kavrix::testing {
namespace {

using nlohmann::ordered_json;

// The run finished but at least one file was rejected. The tests below expect 0 when no file was,
// and 2 when the run is refused for a bad option or an unusable folder.
constexpr int kExitSomeRejected = 1;
// Also how a data row is told from the other lines of the output: only a line that splits into
// exactly this many cells counts as one.
constexpr qsizetype kTableColumns = 10;

// Gives each test its own temporary folder. The scanned files go into its "sheets" subfolder and
// the exports beside that subfolder, so that a written export does not turn up among the files of
// the scan.
class ScanCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(_work.isValid());
        openToEveryone(_work.path());
        ASSERT_TRUE(QDir(_work.path()).mkdir(QStringLiteral("sheets")));
        openToEveryone(folder());
    }

    QString folder() const { return _work.filePath(QStringLiteral("sheets")); }
    QString output(const QString& name) const { return _work.filePath(name); }

    // A sheet image the program may not open.
    void addLockedSheet(const QString& name) {
        // The file is a good sheet, so only the missing permission can be the reason for its
        // rejection. It is copied first and stripped of every permission afterwards. Callers ask
        // lockedFilesStayUnreadable() beforehand, because permissions do not stop root.
        const QString path = folder() + QLatin1Char('/') + name;
        ASSERT_TRUE(QFile::copy(sampleSheets().constFirst(), path));
        ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::Permissions()));
    }

    // Builds "scan <folder> <options>": the folder is prepended first and the command second,
    // which puts the command in front. The options are taken by value because they are changed
    // here.
    KavrixRun scan(QStringList options) const {
        options.prepend(folder());
        options.prepend(QStringLiteral("scan"));
        return runKavrix(options, _work.path());
    }

    QTemporaryDir _work;
};

// The progress lines on standard error when it is not a terminal: file name to status.
std::map<QString, QString> progressLines(const QString& err, int total) {
    // Matches lines such as "3/9 empty.jpg: Reddedildi: Dosya boş". The file name ends at the
    // first colon followed by a space and may hold no white space; the rest of the line is the
    // status, further colons included. Without the multiline option ^ and $ would match only at
    // the ends of the whole text.
    static const QRegularExpression line(QStringLiteral("^(\\d+)/(\\d+) (\\S+): (.+)$"),
                                         QRegularExpression::MultilineOption);
    std::map<QString, QString> statuses;
    int expectedCompleted = 1;
    for (auto it = line.globalMatch(err); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // The counter must run 1, 2, 3 without a gap, whichever file finishes first. That it gets
        // as far as the total is not checked here; the caller compares the number of statuses.
        EXPECT_EQ(match.captured(1).toInt(), expectedCompleted++);
        EXPECT_EQ(match.captured(2).toInt(), total);
        statuses[match.captured(3)] = match.captured(4);
    }
    return statuses;
}

// The table's data rows by file name, each split into its cells.
std::map<QString, QStringList> tableRows(const QString& out) {
    // Cells are parted by two or more spaces, so a single space inside a cell, as in "Ad Soyad",
    // does not split it. The header is checked in full because the tests pick cells by index: 4 is
    // "İşaretli", 5 "Boş", and 6 to 8 are the score.
    QStringList lines = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_FALSE(lines.isEmpty());
    std::map<QString, QStringList> rows;
    // The expectation above records a failure but does not return, and takeFirst() needs a line to
    // take.
    if (lines.isEmpty()) return rows;
    const QStringList header = lines.takeFirst().split(QRegularExpression(QStringLiteral("\\s{2,}")));
    EXPECT_EQ(header, (QStringList{"Dosya", "Öğrenci No", "Ad Soyad", "Kitapçık", "İşaretli", "Boş", "Doğru", "Yanlış",
                                   "Net", "Durum"}));
    for (const QString& line : lines) {
        const QStringList cells = line.trimmed().split(QRegularExpression(QStringLiteral("\\s{2,}")));
        // Leaves out the summary and the list of rejected files, which do not split into ten
        // cells.
        if (cells.size() == kTableColumns) rows[cells.first()] = cells;
    }
    return rows;
}

// Drops the last two parts between underscores and keeps the others, so underscores in the path
// survive: "/scans/a_b.jpg_x_y" gives "/scans/a_b.jpg" and then "a_b.jpg".
QString fileOf(const OmrSheetResult& result) {
    // A batch result's id starts with the path of its file.
    return QFileInfo(QString::fromStdString(result.id).section(QLatin1Char('_'), 0, -3)).fileName();
}

// Files that are no sheet, each with what the program must say about it; names of the folder.
struct HostileFile {
    const char* name;
    QByteArray bytes;
    // The whole status as UTF-8, with the "Reddedildi: " in front that the end of the output
    // leaves out.
    const char* status;
};

// The byte array copies the encoded bytes, so it may outlive the vector they came from.
QByteArray pngOf(const cv::Mat& picture) {
    const std::vector<uint8_t> png = imaging::encodePng(picture);
    return QByteArray(reinterpret_cast<const char*>(png.data()), static_cast<qsizetype>(png.size()));
}

// Covers different ways to fail: pictures that decode but hold no form, an empty file, an image
// cut short, text under an image's name and a header that claims too many pixels. The sheets of
// the corpus must be makeable, since the cut image is taken from the first of them.
std::vector<HostileFile> hostileFiles() {
    cv::Mat noise(1100, 800, CV_8UC1);
    // The upper bound is exclusive, so the noise covers all grey values from 0 to 255.
    cv::randu(noise, 0, 256);
    cv::Mat whitePage(1100, 800, CV_8UC1, cv::Scalar(255));
    // Three ruled lines keep the page from being blank: it has printed content, yet no form.
    for (const int y : {200, 400, 600}) cv::line(whitePage, {100, y}, {700, y}, cv::Scalar(0), 2);
    // A valid PNG signature and header claiming 60000 x 60000 pixels, with no pixels behind it.
    const QByteArray hugeHeader = QByteArray::fromHex("89504e470d0a1a0a0000000d49484452") +
                                  QByteArray::fromHex("0000ea600000ea600800000000a5b92a9e");
    const QByteArray sheet = readBytes(sampleSheets().constFirst());
    constexpr auto kNoForm = "Reddedildi: Görselde okunabilir bir optik form bulunamadı";
    // The first third of a sheet keeps the start that marks it as an image, so it fails at
    // decoding and not at the check of its type. For the huge picture, 60000 x 60000 is
    // 3,600,000,000 pixels, the 3600 megapixels of its message.
    return {
        {"noise.png", pngOf(noise), kNoForm},
        {"white.png", pngOf(whitePage), kNoForm},
        {"empty.jpg", QByteArray(), "Reddedildi: Dosya boş"},
        {"truncated.jpg", sheet.left(sheet.size() / 3), "Reddedildi: Görsel çözümlenemedi"},
        {"text.png", "not an image, only a note\n", "Reddedildi: Dosya desteklenen bir görsel ya da PDF değil"},
        {"huge.png", hugeHeader, "Reddedildi: Görsel çok büyük (3600 megapiksel; en çok 100)"},
    };
}

// The program copied beside no engine (its libraries stay where the build put them).
QString kavrixWithoutEngine(const QString& folder) {
    // The engine is looked for in a folder beside the program, so a copy of the program alone
    // finds none. The target folder must not hold a "Kavrix" yet, or the copy fails.
    const QString copy = folder + QStringLiteral("/Kavrix");
    if (!QFile::copy(QStringLiteral(KAVRIX_EXECUTABLE), copy)) throw std::runtime_error("cannot copy Kavrix");
    return copy;
}

// Maps each file that must have a row to its status. An empty status stands for a good sheet,
// which may be read with any remark as long as it is not rejected.
TEST_F(ScanCommandTest, ReadsTheGoodSheetsOfAHostileFolderAndRejectsEveryOtherFileWithItsReason) {
    const QStringList sheets = copySheetsInto(folder());
    std::map<QString, QString> expected;
    for (const QString& sheet : sheets) expected[QFileInfo(sheet).fileName()] = QString();
    for (const HostileFile& file : hostileFiles()) {
        writeBytes(folder() + QLatin1Char('/') + QString::fromLatin1(file.name), file.bytes);
        expected[QString::fromLatin1(file.name)] = QString::fromUtf8(file.status);
    }
    // Neither this folder nor the link below is put into the expected files, so a row for either
    // would break the size checks. The link points to a good sheet and would be read as a fourth
    // one if it were followed.
    ASSERT_TRUE(QDir(folder()).mkdir(QStringLiteral("folder.jpg")));
    ASSERT_TRUE(QFile::link(sheets.constFirst(), folder() + QStringLiteral("/link.jpg")));
    // A phone's photo format the batch does not read: no row, but said.
    writeBytes(folder() + QStringLiteral("/IMG_0001.HEIC"), readBytes(sheets.constFirst()));
    if (lockedFilesStayUnreadable()) {
        addLockedSheet(QStringLiteral("locked.jpg"));
        expected[QStringLiteral("locked.jpg")] = QStringLiteral("Reddedildi: Dosya açılamadı: okuma izni yok");
    }
    // Taken from the map because the locked file is not always there: with it 3 sheets and 7
    // rejected files make 10, without it 3 and 6 make 9.
    const int total = static_cast<int>(expected.size());
    const int rejected = total - kSheetCount;

    // All three exports come from one run, so they can be compared with one another below.
    const KavrixRun run =
        scan({QStringLiteral("--csv"), output(QStringLiteral("out.csv")), QStringLiteral("--json"),
              output(QStringLiteral("out.json")), QStringLiteral("--dat"), output(QStringLiteral("out.dat"))});

    EXPECT_EQ(run.exitCode, kExitSomeRejected) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains(QLatin1Char('\r'))) << "no progress bar without a terminal";
    const std::map<QString, QString> statuses = progressLines(run.err, total);
    // Stops here on a mismatch, as at() in the loop would throw for a file that is missing.
    ASSERT_EQ(statuses.size(), expected.size()) << run.err.toStdString();
    const std::map<QString, QStringList> rows = tableRows(run.out);
    ASSERT_EQ(rows.size(), expected.size()) << run.out.toStdString();
    for (const auto& [file, status] : expected) {
        if (status.isEmpty()) {
            EXPECT_FALSE(statuses.at(file).startsWith(QStringLiteral("Reddedildi"))) << file.toStdString();
        } else {
            // The progress line has the full status, while the list at the end has the reason
            // alone: "Reddedildi: Dosya boş" becomes "  empty.jpg: Dosya boş".
            EXPECT_EQ(statuses.at(file), status) << file.toStdString();
            // Listed again at the end with its reason.
            EXPECT_TRUE(run.out.contains(
                QStringLiteral("  %1: %2\n").arg(file, status.mid(QStringLiteral("Reddedildi: ").size()))))
                << file.toStdString();
        }
        EXPECT_EQ(rows.at(file).last(), statuses.at(file)) << file.toStdString();
    }
    EXPECT_TRUE(run.out.contains(
        QStringLiteral("%1 dosya · %2 okundu · %3 reddedildi").arg(total).arg(kSheetCount).arg(rejected)));
    // What has no row is named on standard error.
    for (const char* skipped :
         {"Okunmadı (desteklenmeyen tür): .heic ×1\n", "Okunmadı (sembolik bağlantı, izlenmez): link.jpg\n",
          "Okunmadı (alt klasör, içine bakılmaz): folder.jpg\n"}) {
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(skipped))) << skipped << run.err.toStdString();
    }

    // No export holds a row for a rejected file.
    const QByteArray jsonText = readBytes(output(QStringLiteral("out.json")));
    const ordered_json document = ordered_json::parse(jsonText.toStdString());
    EXPECT_EQ(document.at("templateId"), kSheetTemplateId) << "the default template";
    // The results and the template are rebuilt from the JSON export and given to the library
    // exporters, whose text must equal what the program wrote. The size check shows that the
    // rejected files were left out.
    const SheetResultList results = resultsFromJsonExport(document);
    const ExamTemplate exam = templateFromJsonExport(document);
    ASSERT_EQ(results.size(), sheets.size());
    for (const SheetResultPtr& result : results) {
        const QStringList& row = rows.at(fileOf(*result));
        EXPECT_EQ(row.at(4).toInt(), result->markedCount());
        EXPECT_EQ(row.at(5).toInt(), result->emptyCount());
    }
    EXPECT_EQ(readBytes(output(QStringLiteral("out.csv"))).toStdString(),
              CsvResultExporter().exportResults(results, exam));
    EXPECT_EQ(readBytes(output(QStringLiteral("out.dat"))).toStdString(),
              SekonicDatResultExporter().exportResults(results, exam));
    // The time of export differs between the program's run and this one, so it is taken out of
    // both texts.
    EXPECT_EQ(
        withoutExportedAt(jsonText).toStdString(),
        withoutExportedAt(QByteArray::fromStdString(JsonResultExporter().exportResults(results, exam))).toStdString());
}

// The missing engine must be the reason for every file, even for the empty one and the text, which
// have reasons of their own when an engine is there.
TEST_F(ScanCommandTest, WithoutAnEngineEveryFileIsRejectedAsSuch) {
    copySheetsInto(folder());
    for (const HostileFile& file : hostileFiles()) {
        writeBytes(folder() + QLatin1Char('/') + QString::fromLatin1(file.name), file.bytes);
    }
    QTemporaryDir programDir;
    openToEveryone(programDir.path());
    const QString program = kavrixWithoutEngine(programDir.path());

    const KavrixRun run = runKavrixAt(
        program, {QStringLiteral("scan"), folder(), QStringLiteral("--csv"), output(QStringLiteral("out.csv"))},
        _work.path());

    EXPECT_EQ(run.exitCode, kExitSomeRejected) << run.err.toStdString();
    const std::map<QString, QStringList> rows = tableRows(run.out);
    // 3 sheets and 6 other files make 9 rows.
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(kSheetCount) + hostileFiles().size()) << run.out.toStdString();
    for (const auto& [file, row] : rows) {
        EXPECT_EQ(row.last(), QStringLiteral("Reddedildi: Okuma motoru bulunamadı")) << file.toStdString();
    }
    // With nothing read, the export is that of an empty result list.
    EXPECT_EQ(readBytes(output(QStringLiteral("out.csv"))).toStdString(), CsvResultExporter().exportResults({}, {}));
}

// A sheet of another exam is flagged, and its score (against a key that is not its own) not shown.
TEST_F(ScanCommandTest, ShowsTheSheetsOfAnotherExamAsSuchInsteadOfScoringThem) {
    QDir samples(QFileInfo(QStringLiteral(KAVRIX_EXECUTABLE)).path() + QStringLiteral("/samples"));
    if (!samples.exists()) GTEST_SKIP() << "no bundled samples in this build";
    for (const QFileInfo& file :
         samples.entryInfoList({QStringLiteral("*.jpg"), QStringLiteral("*.png")}, QDir::Files)) {
        ASSERT_TRUE(QFile::copy(file.absoluteFilePath(), folder() + QLatin1Char('/') + file.fileName()));
    }

    const KavrixRun run = scan({QStringLiteral("--template"), QStringLiteral("tyt-sr1800")});

    const std::map<QString, QStringList> rows = tableRows(run.out);
    // Without this check a run that printed no rows would pass the loop untested.
    ASSERT_FALSE(rows.empty()) << run.err.toStdString();
    int foreign = 0;
    for (const auto& [file, row] : rows) {
        const bool ours = file.startsWith(QStringLiteral("tyt-sr1800"));
        // Compares two truth values, so it works both ways: a foreign sheet must be flagged and an
        // own one must not. The three score cells are checked likewise, all "-" for foreign sheets
        // only.
        EXPECT_EQ(row.last().startsWith(QStringLiteral("Bu form başka bir sınava ait: ")), !ours)
            << row.last().toStdString();
        EXPECT_EQ(
            row.at(6) == QStringLiteral("-") && row.at(7) == QStringLiteral("-") && row.at(8) == QStringLiteral("-"),
            !ours)
            << file.toStdString();
        foreign += ours ? 0 : 1;
    }
    // Makes sure the samples held foreign sheets at all; with none, the flag would go untested.
    EXPECT_GE(foreign, 2);
    EXPECT_TRUE(run.out.contains(QStringLiteral("Bu form başka bir sınava ait: LGS"))) << run.out.toStdString();
}

// A name that would drive the terminal or split a row is printed escaped.
TEST_F(ScanCommandTest, PrintsControlCharactersOfNamesEscaped) {
    const QString sheet = copySheetsInto(folder()).constFirst();
    // Holds an escape character, a bell and a line break. The output must show each as visible
    // text: \x1b, \x07 and \n.
    const QString hostileName = QStringLiteral("a\x1b]0;pwned\x07\nb.jpg");
    ASSERT_TRUE(QFile::rename(sheet, folder() + QLatin1Char('/') + hostileName));

    const KavrixRun run = scan({});

    EXPECT_FALSE(run.out.contains(QChar(0x1b)));
    EXPECT_FALSE(run.err.contains(QChar(0x1b)));
    EXPECT_TRUE(run.out.contains(QStringLiteral("a\\x1b]0;pwned\\x07\\nb.jpg"))) << run.out.toStdString();
    const std::map<QString, QStringList> rows = tableRows(run.out);
    EXPECT_EQ(rows.size(), static_cast<std::size_t>(kSheetCount)) << "one row per file, none split";
}

TEST_F(ScanCommandTest, ReadsWithTheNumberOfEngineRunsAsked) {
    copySheetsInto(folder());
    struct Case {
        const char* jobs;
        int exitCode;
    };
    // Eight runs are more than the three sheets need and must still work. Zero and a word are
    // refused as wrong usage.
    for (const Case testCase : {Case{"1", 0}, Case{"8", 0}, Case{"0", 2}, Case{"vier", 2}}) {
        const KavrixRun run = scan({QStringLiteral("--jobs"), QString::fromLatin1(testCase.jobs)});
        EXPECT_EQ(run.exitCode, testCase.exitCode) << testCase.jobs << run.err.toStdString();
        // tableRows() fails the test when there is no output, so it is asked only about runs that
        // should succeed.
        if (testCase.exitCode == 0) {
            EXPECT_EQ(tableRows(run.out).size(), static_cast<std::size_t>(kSheetCount));
        }
    }
}

TEST_F(ScanCommandTest, ExitsWithSuccessWhenEveryFileIsReadWithAKeyTemplate) {
    copySheetsInto(folder());
    // Five letters six times give a key of 30 answers, which the export must report as its
    // question count.
    const QString key = QStringLiteral("BDACE").repeated(6);

    const KavrixRun run =
        scan({QStringLiteral("--key"), key, QStringLiteral("--title"), QStringLiteral(" Deneme Sınavı "),
              QStringLiteral("--json"), output(QStringLiteral("out.json"))});

    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    const ordered_json document = ordered_json::parse(readBytes(output(QStringLiteral("out.json"))).toStdString());
    EXPECT_TRUE(document.at("templateId").get<std::string>().starts_with("tpl-"));
    // The spaces around the title given above are gone.
    EXPECT_EQ(document.at("templateTitle"), "Deneme Sınavı");
    EXPECT_EQ(document.at("questionCount"), key.size());
    EXPECT_EQ(document.at("choiceCount"), 5);
    EXPECT_EQ(document.at("sheets").size(), static_cast<std::size_t>(kSheetCount));
}

TEST_F(ScanCommandTest, AFolderWithoutSheetsSaysSoAndExportsOnlyTheHeader) {
    writeBytes(folder() + QStringLiteral("/readme.txt"), "no sheets here\n");

    const KavrixRun run = scan({QStringLiteral("--csv"), output(QStringLiteral("out.csv"))});

    // Finding nothing to read is no failure, unlike a folder that cannot be listed, which ends
    // with 2. The export is written all the same.
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.err.contains(QStringLiteral("Desteklenen dosya yok"))) << run.err.toStdString();
    EXPECT_TRUE(tableRows(run.out).empty());
    EXPECT_EQ(readBytes(output(QStringLiteral("out.csv"))).toStdString(), CsvResultExporter().exportResults({}, {}));
}

// Checked before the first sheet: a long read never ends in an export that cannot be written.
TEST_F(ScanCommandTest, AnExportIntoAFolderWithoutWritePermissionIsRefusedBeforeReading) {
    if (!lockedFilesStayUnreadable()) GTEST_SKIP() << "runs as root, which may write anywhere";
    copySheetsInto(folder());
    const QString locked = output(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkdir(locked));
    // Reading and entering stay allowed, so writing is the only thing that can be refused.
    ASSERT_TRUE(QFile::setPermissions(
        locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther | QFileDevice::ExeOther));

    const KavrixRun run = scan({QStringLiteral("--csv"), locked + QStringLiteral("/out.csv")});

    EXPECT_EQ(run.exitCode, 2);
    // No table was begun, although the folder holds good sheets.
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("klasöre yazma izni yok: %1").arg(locked))) << run.err.toStdString();
}

// A folder the program may not list would look empty: a run that reads nothing must not succeed.
TEST_F(ScanCommandTest, AFolderWithoutReadPermissionIsRefused) {
    if (!lockedFilesStayUnreadable()) GTEST_SKIP() << "runs as root, which may read anywhere";
    copySheetsInto(folder());
    // The owner keeps full rights, so the temporary folder can still be cleared; all others lose
    // theirs.
    ASSERT_TRUE(
        QFile::setPermissions(folder(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));

    const KavrixRun run = scan({});

    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("Klasör okunamadı (okuma izni yok): %1").arg(folder())))
        << run.err.toStdString();
}

// Names copied from a Mac spell "Ö" as "O" and a combining mark: one cell on the terminal, two code
// units in the text. The columns stay in line all the same.
TEST_F(ScanCommandTest, KeepsTheColumnsInLineForNamesWithCombiningMarks) {
    const QStringList sheets = copySheetsInto(folder());
    // Form D splits seven letters of this name into a base letter and a mark, so it is seven code
    // units longer than the cells it takes.
    const QString decomposed = QStringLiteral("Öğrenci Şükrü İğdır.jpg").normalized(QString::NormalizationForm_D);
    ASSERT_TRUE(QFile::rename(sheets.at(0), folder() + QLatin1Char('/') + decomposed));

    const KavrixRun run = scan({});

    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The header and one line per sheet; the summary after them has no columns to check.
    QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(0, kSheetCount + 1);
    ASSERT_EQ(lines.size(), kSheetCount + 1) << run.out.toStdString();
    // Composed, every character of these names takes one cell, so a column starts at one index.
    for (QString& line : lines) line = line.normalized(QString::NormalizationForm_C);
    const qsizetype numberColumn = lines.constFirst().indexOf(QStringLiteral("Öğrenci No"));
    for (const QString& line : lines.mid(1)) {
        // Padding counted in code units would come out seven spaces short for the renamed sheet.
        // Its number would then start too early and stand where this space is expected.
        EXPECT_EQ(line.at(numberColumn - 1), QLatin1Char(' ')) << line.toStdString();
        EXPECT_NE(line.at(numberColumn), QLatin1Char(' ')) << line.toStdString();
    }
    EXPECT_TRUE(run.out.contains(decomposed)) << "the name itself is printed as it is";
}

}  // namespace
}  // namespace kavrix::testing
