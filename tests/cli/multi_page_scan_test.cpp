// `Kavrix scan` on scanner stacks: a PDF of 50 and a TIFF of 20 corpus sheets give one record per
// page, in page order, each read as its truth says; the engine's --page and --count-pages on small
// stacks; a hostile stack gives every page its record without the engine reading them all.
#include "hostile_pdfs.h"
#include "kavrix_process.h"
#include "multi_page_documents.h"
#include "sample_sheets.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <tiffio.h>

#include <algorithm>
#include <optional>
#include <set>

namespace kavrix::testing {
namespace {

constexpr int kPdfPages = 50;
constexpr int kTiffPages = 20;
// The corpus maker's scans are made at this resolution, and the engine renders PDF pages at it.
constexpr double kScanDpi = 200.0;

struct Truth {
    QString studentNumber;
    std::vector<std::optional<int>> choices;
};

Truth truthOf(const QString& image) {
    QString truthPath = image;
    truthPath.replace(QRegularExpression(QStringLiteral("\\.(jpg|png)$")), QStringLiteral(".json"));
    const auto document = nlohmann::json::parse(readBytes(truthPath).toStdString());
    Truth truth{QString::fromStdString(document.at("studentNumber").get<std::string>()), {}};
    for (const auto& choice : document.at("choices")) {
        truth.choices.push_back(choice.is_null() ? std::nullopt : std::optional<int>(choice.get<int>()));
    }
    return truth;
}

// The table's data rows, in printed order, split into cells.
std::vector<QStringList> tableRowsInOrder(const QString& out) {
    std::vector<QStringList> rows;
    const QStringList lines = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& line : lines.mid(1)) {
        const QStringList cells = line.trimmed().split(QRegularExpression(QStringLiteral("\\s{2,}")));
        if (cells.size() == 10) rows.push_back(cells);
    }
    return rows;
}

// Overwrites the start of every strip of one page (1-based) of a TIFF: its pixels no longer decode.
void breakTiffPage(const QString& tiffPath, int page) {
    std::vector<uint64_t> strips;
    TIFF* tiff = TIFFOpen(QFile::encodeName(tiffPath).constData(), "r");
    ASSERT_NE(tiff, nullptr);
    ASSERT_EQ(TIFFSetDirectory(tiff, static_cast<tdir_t>(page - 1)), 1);
    uint64_t* offsets = nullptr;
    ASSERT_EQ(TIFFGetField(tiff, TIFFTAG_STRIPOFFSETS, &offsets), 1);
    strips.assign(offsets, offsets + TIFFNumberOfStrips(tiff));
    TIFFClose(tiff);
    QFile file(tiffPath);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    for (const uint64_t offset : strips) {
        ASSERT_TRUE(file.seek(static_cast<qint64>(offset)));
        file.write(QByteArray(16, '\xff'));
    }
}

TEST(MultiPageScan, ReadsEveryPageOfAPdfAndATiffInPageOrder) {
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    openToEveryone(work.path());
    const QString corpus = work.filePath(QStringLiteral("corpus"));
    const QString scans = work.filePath(QStringLiteral("scans"));
    ASSERT_TRUE(QDir().mkpath(corpus) && QDir().mkpath(scans));
    openToEveryone(scans);
    const QStringList sheets = makeCorpusSheets(corpus, kPdfPages, QStringLiteral("73"));
    writePdfOfImages(sheets, scans + QStringLiteral("/a_stack.pdf"), kScanDpi);
    writeTiffOfImages(sheets.mid(0, kTiffPages), scans + QStringLiteral("/b_stack.tif"));

    const QString jsonPath = work.filePath(QStringLiteral("out.json"));
    const KavrixRun run = runKavrix({QStringLiteral("scan"), scans, QStringLiteral("--json"), jsonPath}, work.path());

    const std::vector<QStringList> rows = tableRowsInOrder(run.out);
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(kPdfPages + kTiffPages))
        << run.out.toStdString() << run.err.toStdString();
    for (int i = 0; i < kPdfPages + kTiffPages; ++i) {
        const bool inPdf = i < kPdfPages;
        const int page = inPdf ? i + 1 : i - kPdfPages + 1;
        const QStringList& row = rows[static_cast<std::size_t>(i)];
        EXPECT_EQ(row.at(0), QStringLiteral("%1 · s. %2").arg(inPdf ? "a_stack.pdf" : "b_stack.tif").arg(page));
        // The student number printed on the sheet tells which sheet each record was read from.
        EXPECT_EQ(row.at(1), truthOf(sheets[page - 1]).studentNumber) << row.at(0).toStdString();
    }
    EXPECT_TRUE(
        run.out.contains(QStringLiteral("2 dosya · %1 sayfa · %1 okundu · 0 reddedildi").arg(kPdfPages + kTiffPages)))
        << run.out.toStdString();

    // Every page's answers as its truth has them, except where the engine flagged a question.
    const auto document = nlohmann::ordered_json::parse(readBytes(jsonPath).toStdString());
    const auto& exported = document.at("sheets");
    ASSERT_EQ(exported.size(), static_cast<std::size_t>(kPdfPages + kTiffPages));
    int silentErrors = 0;
    for (const auto& sheet : exported) {
        const QString number = QString::fromStdString(sheet.at("studentNumber").get<std::string>());
        const auto truth = std::find_if(sheets.begin(), sheets.end(),
                                        [&](const QString& image) { return truthOf(image).studentNumber == number; });
        ASSERT_NE(truth, sheets.end()) << number.toStdString();
        const Truth expected = truthOf(*truth);
        // Question numbers are 1-based; a blank answer is "-".
        std::set<std::size_t> flagged;
        for (const auto& question : sheet.at("suspectQuestions")) flagged.insert(question.get<std::size_t>() - 1);
        const std::string answers = sheet.at("answersString").get<std::string>();
        ASSERT_EQ(answers.size(), expected.choices.size());
        for (std::size_t q = 0; q < answers.size(); ++q) {
            const std::optional<int> read = answers[q] == '-' ? std::nullopt : std::optional<int>(answers[q] - 'A');
            if (!flagged.contains(q) && read != expected.choices[q]) ++silentErrors;
        }
    }
    EXPECT_EQ(silentErrors, 0);
}

// The engine reads the page it is asked for and says how many the document has; a page past the
// last is refused with its number instead of being read from another page.
TEST(MultiPageScan, TheEngineReadsThePageAskedForAndRefusesAPagePastTheLast) {
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    openToEveryone(work.path());
    const QString corpus = work.filePath(QStringLiteral("corpus"));
    ASSERT_TRUE(QDir().mkpath(corpus));
    const QStringList sheets = makeCorpusSheets(corpus, 3, QStringLiteral("74"));
    const QString pdf = work.filePath(QStringLiteral("stack.pdf"));
    const QString tiff = work.filePath(QStringLiteral("stack.tif"));
    writePdfOfImages(sheets, pdf, kScanDpi);
    writeTiffOfImages(sheets, tiff);
    const QString engine =
        QFileInfo(QStringLiteral(KAVRIX_EXECUTABLE)).path() + QStringLiteral("/engine/omr_vision_cli/omr_vision_cli");

    struct Case {
        QString document;
        std::optional<int> page;
        // The sheet on the page read (its student number tells), or none for a refusal.
        std::optional<int> sheet;
        // "pageCount" of the answer; absent for a single image and for a refusal.
        std::optional<int> pageCount;
        const char* refusal;
    };
    const Case cases[] = {
        {pdf, std::nullopt, 0, 3, nullptr},
        {pdf, 2, 1, 3, nullptr},
        {pdf, 3, 2, 3, nullptr},
        {pdf, 4, std::nullopt, std::nullopt, "Belgede 4. sayfa yok"},
        {tiff, std::nullopt, 0, 3, nullptr},
        {tiff, 2, 1, 3, nullptr},
        {tiff, 3, 2, 3, nullptr},
        {tiff, 4, std::nullopt, std::nullopt, "Belgede 4. sayfa yok"},
        {sheets[0], 1, 0, std::nullopt, nullptr},
        {sheets[0], 2, std::nullopt, std::nullopt, "Belgede 2. sayfa yok"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            QStringLiteral("%1 page %2").arg(QFileInfo(c.document).fileName()).arg(c.page.value_or(0)).toStdString());
        QStringList arguments = {QStringLiteral("--input"),     c.document,
                                 QStringLiteral("--out-dir"),   work.filePath(QStringLiteral("out")),
                                 QStringLiteral("--questions"), QStringLiteral("30")};
        if (c.page) arguments << QStringLiteral("--page") << QString::number(*c.page);
        const KavrixRun run = runKavrixAt(engine, arguments, work.path());
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QString last = run.out.trimmed().split(QLatin1Char('\n')).last();
        const auto answer = nlohmann::json::parse(last.toStdString());
        EXPECT_EQ(answer.value("status", ""), c.refusal ? "page_not_found" : "ok") << last.toStdString();
        if (c.refusal) {
            EXPECT_EQ(answer.value("message", ""), c.refusal);
        } else {
            EXPECT_EQ(QString::fromStdString(answer.value("studentNumber", "")),
                      truthOf(sheets[*c.sheet]).studentNumber);
        }
        EXPECT_EQ(answer.contains("pageCount") ? std::optional<int>(answer["pageCount"].get<int>()) : std::nullopt,
                  c.pageCount);
    }
}

// A page that cannot be decoded is rejected on its own; the first page, which tells how many there
// are, hides none of the others.
TEST(MultiPageScan, APageThatCannotBeDecodedIsRejectedAndTheOthersAreRead) {
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    openToEveryone(work.path());
    const QString corpus = work.filePath(QStringLiteral("corpus"));
    ASSERT_TRUE(QDir().mkpath(corpus));
    const QStringList sheets = makeCorpusSheets(corpus, 3, QStringLiteral("75"));
    for (const int broken : {1, 2}) {
        SCOPED_TRACE(broken);
        const QString scans = work.filePath(QStringLiteral("scans%1").arg(broken));
        ASSERT_TRUE(QDir().mkpath(scans));
        openToEveryone(scans);
        writeTiffOfImages(sheets, scans + QStringLiteral("/stack.tif"));
        breakTiffPage(scans + QStringLiteral("/stack.tif"), broken);

        const KavrixRun run = runKavrix({QStringLiteral("scan"), scans}, work.path());

        EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
        const std::vector<QStringList> rows = tableRowsInOrder(run.out);
        ASSERT_EQ(rows.size(), 3u) << run.out.toStdString();
        for (int page = 1; page <= 3; ++page) {
            const QStringList& row = rows[static_cast<std::size_t>(page - 1)];
            EXPECT_EQ(row.at(0), QStringLiteral("stack.tif · s. %1").arg(page));
            if (page == broken) {
                EXPECT_EQ(row.last(), QStringLiteral("Reddedildi: Görsel çözümlenemedi"));
            } else {
                EXPECT_EQ(row.at(1), truthOf(sheets[page - 1]).studentNumber) << row.join(' ').toStdString();
            }
        }
    }
}

// --count-pages tells how many pages a stack has without reading one, even when its first page
// cannot be decoded: the batch asks it when a first page ended the engine without an answer.
TEST(MultiPageScan, TheEngineCountsTheStacksPagesWithoutReadingOne) {
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    openToEveryone(work.path());
    const QString corpus = work.filePath(QStringLiteral("corpus"));
    ASSERT_TRUE(QDir().mkpath(corpus));
    const QStringList sheets = makeCorpusSheets(corpus, 3, QStringLiteral("76"));
    const QString pdf = work.filePath(QStringLiteral("stack.pdf"));
    const QString tiff = work.filePath(QStringLiteral("stack.tif"));
    const QString brokenTiff = work.filePath(QStringLiteral("broken.tif"));
    writePdfOfImages(sheets, pdf, kScanDpi);
    writeTiffOfImages(sheets, tiff);
    writeTiffOfImages(sheets, brokenTiff);
    breakTiffPage(brokenTiff, 1);
    const QString out = work.filePath(QStringLiteral("out"));
    const QString engine =
        QFileInfo(QStringLiteral(KAVRIX_EXECUTABLE)).path() + QStringLiteral("/engine/omr_vision_cli/omr_vision_cli");

    const std::pair<QString, int> cases[] = {{pdf, 3}, {tiff, 3}, {brokenTiff, 3}, {sheets[0], 1}};
    for (const auto& [document, pages] : cases) {
        SCOPED_TRACE(QFileInfo(document).fileName().toStdString());
        const KavrixRun run = runKavrixAt(
            engine,
            {QStringLiteral("--input"), document, QStringLiteral("--out-dir"), out, QStringLiteral("--count-pages")},
            work.path());
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const auto answer = nlohmann::json::parse(run.out.trimmed().split(QLatin1Char('\n')).last().toStdString());
        EXPECT_EQ(answer.value("status", ""), "ok");
        EXPECT_EQ(answer.value("pageCount", 0), pages);
        EXPECT_FALSE(answer.contains("studentNumber"));
    }
    EXPECT_TRUE(QDir(out).entryList(QDir::Files).isEmpty()) << "counting writes no image";
}

// A crafted stack whose every page the engine refuses at a cap (each page's image declares more
// pixels than allowed): every page has its row, the first pages with the engine's reason, the rest
// with the document's, and the run ends without the engine reading them all.
TEST(MultiPageScan, AHostileStackGivesEveryPageItsRowWithoutReadingThemAll) {
    constexpr int kPages = 40;
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    openToEveryone(work.path());
    const QString scans = work.filePath(QStringLiteral("scans"));
    ASSERT_TRUE(QDir().mkpath(scans));
    openToEveryone(scans);
    writeBytes(scans + QStringLiteral("/stack.pdf"),
               QByteArray::fromStdString(engine::testing::pdfWithOversizedImage(30'000, 30'000, kPages)));

    const KavrixRun run = runKavrix({QStringLiteral("scan"), scans}, work.path());

    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    const std::vector<QStringList> rows = tableRowsInOrder(run.out);
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(kPages)) << run.out.toStdString();
    int refusedByTheEngine = 0;
    for (int page = 1; page <= kPages; ++page) {
        const QStringList& row = rows[static_cast<std::size_t>(page - 1)];
        EXPECT_EQ(row.at(0), QStringLiteral("stack.pdf · s. %1").arg(page));
        const bool byTheEngine = row.last() == QStringLiteral("Reddedildi: PDF sayfası çok karmaşık; okunmadı");
        refusedByTheEngine += byTheEngine ? 1 : 0;
        if (!byTheEngine) {
            EXPECT_EQ(row.last(), QStringLiteral("Reddedildi: Belgenin önceki sayfaları okunamayacak kadar karmaşıktı; "
                                                 "bu sayfa okunmadı"))
                << page;
        }
    }
    EXPECT_GE(refusedByTheEngine, 3);
    EXPECT_LT(refusedByTheEngine, kPages / 2);
    EXPECT_TRUE(run.out.contains(QStringLiteral("1 dosya · %1 sayfa · 0 okundu · %1 reddedildi").arg(kPages)))
        << run.out.toStdString();
}

}  // namespace
}  // namespace kavrix::testing
