// `Kavrix scan` on scanner stacks: a PDF of 50 and a TIFF of 20 corpus sheets give one record per
// page, in page order, each read as its truth says.
#include "kavrix_process.h"
#include "multi_page_documents.h"
#include "sample_sheets.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace kavrix::testing
