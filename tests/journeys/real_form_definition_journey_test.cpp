#include "form_definition_steps.h"

#include "bootstrap/kavrix_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <iostream>
#include <map>
#include <set>

namespace kavrix::testing {
namespace {

using nlohmann::json;

// A clean scan of the open-mcr 75-question sheet: five answer columns of fifteen, a student and a
// course number grid of ten digits, and a row of six test-form letters read as the booklet.
const QString kDefinitionSheet = QStringLiteral("omcr75_scanA_p01.jpg");
constexpr int kQuestions = 75;
constexpr int kBlockQuestions = 15;
constexpr int kAnswerBlocks = 5;

// The real sheets of other projects live outside the repository (their images must never be
// copied into it): KAVRIX_REALDEV names the folder, else ../shared/realdev beside the sources.
QString realdevFolder() {
    const QString given = qEnvironmentVariable("KAVRIX_REALDEV");
    const QString folder = given.isEmpty() ? QStringLiteral(KAVRIX_JOURNEY_SOURCE_DIR "/../shared/realdev") : given;
    return QFileInfo::exists(folder + QStringLiteral("/truth.json")) ? QDir(folder).absolutePath() : QString();
}

// One sheet of truth.json: per printed question "A".."E", "" blank, "AB" several marks, "?" not scored.
struct RealSheet {
    std::string form;
    std::vector<std::string> answers;
    std::string studentNumber;
    std::string booklet;
};

std::map<QString, RealSheet> realSheets(const QString& folder) {
    QFile file(folder + QStringLiteral("/truth.json"));
    std::map<QString, RealSheet> sheets;
    if (!file.open(QIODevice::ReadOnly)) return sheets;
    for (const json& entry : json::parse(file.readAll().toStdString())) {
        RealSheet& sheet = sheets[QString::fromStdString(entry["file"].get<std::string>())];
        sheet.form = entry["form"].get<std::string>();
        sheet.answers = entry["answers"].get<std::vector<std::string>>();
        if (entry.value("student_number", json()).is_string()) sheet.studentNumber = entry["student_number"];
        if (entry.value("booklet", json()).is_string()) sheet.booklet = entry["booklet"];
    }
    return sheets;
}

// The saved order puts the second printed column first: the exam's questions 1-15 are the
// printed 16-30 and its 16-30 the printed 1-15.
int printedQuestion(int question) {
    if (question < kBlockQuestions) return question + kBlockQuestions;
    if (question < 2 * kBlockQuestions) return question - kBlockQuestions;
    return question;
}

std::optional<int> choiceOf(const std::string& letter) {
    if (letter.size() != 1) return std::nullopt;
    return letter[0] - 'A';
}

// How one sheet's answers compare with the truth, counted as the realdev scorer counts them: an
// answer is right when the reading agrees, flagged or not; a wrong answer not flagged for a person
// to look at is a silent error; a right one flagged anyway is a false flag.
struct SheetScore {
    int singles = 0;
    int singlesRight = 0;
    int blanks = 0;
    int blanksRight = 0;
    int falseFlags = 0;
    std::vector<std::string> silentErrors;

    void add(const SheetScore& other) {
        singles += other.singles;
        singlesRight += other.singlesRight;
        blanks += other.blanks;
        blanksRight += other.blanksRight;
        falseFlags += other.falseFlags;
    }
};

SheetScore scoreSheet(const OmrSheetResult& result, const RealSheet& truth) {
    SheetScore score;
    const ChoiceList choices = result.effectiveChoices();
    std::set<int> flagged;
    for (const SuspectStrip& strip : result.suspectStrips) flagged.insert(strip.questionIndex);
    for (int q = 0; q < kQuestions && q < static_cast<int>(choices.size()); ++q) {
        const std::string& printed = truth.answers[static_cast<std::size_t>(printedQuestion(q))];
        if (printed == "?") continue;
        const bool isFlagged = flagged.count(q) > 0;
        const bool right = printed.size() <= 1 && choices[static_cast<std::size_t>(q)] == choiceOf(printed);
        (printed.empty() ? score.blanks : score.singles) += printed.size() <= 1;
        (printed.empty() ? score.blanksRight : score.singlesRight) += right;
        score.falseFlags += right && isFlagged;
        if (!right && !isFlagged)
            score.silentErrors.push_back("question " + std::to_string(q + 1) + " truth '" + printed + "' read " +
                                         std::string(printedChoice(choices[static_cast<std::size_t>(q)])));
    }
    return score;
}

// Whether the engine reported a doubtful column of the student number it read.
bool numberDoubted(const OmrSheetResult& result) {
    return std::any_of(result.detectedFields.begin(), result.detectedFields.end(), [&](const OmrDetectedField& field) {
        return field.kind == "studentNumber" && field.value == result.studentNumber && !field.suspectColumns.empty();
    });
}

class RealFormDefinitionJourney : public FormDefinitionSteps {
protected:
    void SetUp() override {
        _realdev = realdevFolder();
        if (_realdev.isEmpty())
            GTEST_SKIP() << "No real sheets here: set KAVRIX_REALDEV to the folder with truth.json "
                            "(default ../shared/realdev beside the sources)";
        _truth = realSheets(_realdev);
        ASSERT_TRUE(_truth.count(kDefinitionSheet)) << "truth.json has no " << kDefinitionSheet.toStdString();
    }

    // The other sheets of the definition sheet's design and one sheet of every other design, copied
    // into a folder of their own: a folder read takes regular files only, never symbolic links.
    void copySheets() {
        ASSERT_TRUE(_sheets.isValid());
        const std::string& form = _truth.at(kDefinitionSheet).form;
        std::set<std::string> otherForms;
        for (const auto& [file, sheet] : _truth) {
            if (file == kDefinitionSheet) continue;
            if (sheet.form == form) {
                ++_sameDesign;
            } else if (otherForms.insert(sheet.form).second) {
                _otherDesigns << file;
            } else {
                continue;
            }
            ASSERT_TRUE(QFile::copy(_realdev + '/' + file, _sheets.filePath(file))) << file.toStdString();
        }
        ASSERT_GT(_sameDesign, 0);
    }

    // The rows the engine proposed for the student number, top of the page first.
    std::vector<int> studentNumberRows() {
        std::vector<int> rows;
        for (int i = 0; _app->find(QStringLiteral("gridFrame%1").arg(i)); ++i)
            if (rowTexts(i).contains(QStringLiteral("%1. blok · Öğrenci No").arg(i + 1))) rows.push_back(i);
        std::sort(rows.begin(), rows.end(), [&](int a, int b) {
            return _app->find(QStringLiteral("gridFrame%1").arg(a))->y() <
                   _app->find(QStringLiteral("gridFrame%1").arg(b))->y();
        });
        return rows;
    }

    QString _realdev;
    std::map<QString, RealSheet> _truth;
    QTemporaryDir _sheets;
    int _sameDesign = 0;
    QStringList _otherDesigns;
};

TEST_F(RealFormDefinitionJourney, AnOpenMcrScanDefinesTheFormAndItsOtherSheetsReadInTheFixedOrder) {
    ASSERT_NO_FATAL_FAILURE(copySheets());
    open({1280, 800});
    ASSERT_NO_FATAL_FAILURE(createExam(QStringLiteral("open-mcr 75"), kQuestions));

    // The proposal on the real scan: the five columns in the printed order, two ten-digit grids
    // (the student and the course number) and the test-form row.
    ASSERT_NO_FATAL_FAILURE(learnFrom(_realdev + '/' + kDefinitionSheet));
    for (int block = 0; block < kAnswerBlocks; ++block)
        EXPECT_TRUE(rowTexts(block).contains(QStringLiteral("15 soru × 5 şık · Soru %1–%2")
                                                 .arg(block * kBlockQuestions + 1)
                                                 .arg((block + 1) * kBlockQuestions)))
            << block << ": " << rowTexts(block).join('|').toStdString();
    const std::vector<int> numberRows = studentNumberRows();
    ASSERT_EQ(numberRows.size(), 2u) << _app->shownTexts().join('|').toStdString();
    // The test-form row reads as printed: one row of six letters.
    const auto showsBookletRow = [&] {
        for (int i = 0; _app->find(QStringLiteral("gridFrame%1").arg(i)); ++i)
            if (rowTexts(i).contains(QStringLiteral("%1. blok · Kitapçık").arg(i + 1)))
                return rowTexts(i).contains(QStringLiteral("1 × 6"));
        return false;
    };
    EXPECT_TRUE(showsBookletRow()) << _app->shownTexts().join('|').toStdString();
    EXPECT_EQ(labelFaults().join(QLatin1Char('\n')).toStdString(), "");

    // The second column is moved first; the course number below the student number is ignored.
    const auto firstFrameIsRightOfSecond = [&] {
        return _app->find(QStringLiteral("gridFrame0"))->x() > _app->find(QStringLiteral("gridFrame1"))->x();
    };
    EXPECT_FALSE(firstFrameIsRightOfSecond());
    showRow(1);
    _app->click(QStringLiteral("gridRow1/moveUpButton"));
    ASSERT_TRUE(_app->waitUntil(firstFrameIsRightOfSecond));
    EXPECT_TRUE(rowTexts(0).contains(QStringLiteral("15 soru × 5 şık · Soru 1–15")))
        << rowTexts(0).join('|').toStdString();
    const int courseRow = numberRows[1];
    showRow(courseRow);
    _app->click(QStringLiteral("gridRow%1/kindBox").arg(courseRow));
    ASSERT_NE(_app->waitFor(QStringLiteral("option5")), nullptr);
    _app->click(QStringLiteral("option5"));
    ASSERT_TRUE(_app->waitUntil([&] {
        return rowTexts(courseRow).contains(QStringLiteral("%1. blok · Yok Say").arg(courseRow + 1));
    })) << rowTexts(courseRow).join('|').toStdString();
    ASSERT_NO_FATAL_FAILURE(saveLayout());
    const json saved = json::parse(_app->store().activeTemplate().formLayout);
    EXPECT_EQ(saved["grids"][0]["firstQuestion"], 0);
    EXPECT_GT(saved["grids"][0]["centresMm"][0][0].get<double>(), saved["grids"][1]["centresMm"][0][0].get<double>());

    // The other sheets of the design, read as a folder through the window.
    ASSERT_NO_FATAL_FAILURE(readFolder(_sheets.path(), 180000));
    // A sheet of another design does not match the layout: refused with the reason, never read.
    const int sheets = _sameDesign + static_cast<int>(_otherDesigns.size());
    EXPECT_TRUE(_app->shows(QStringLiteral("%1 / %1 Form · %2 Hata").arg(sheets).arg(_otherDesigns.size())))
        << _app->shownTexts().join('|').toStdString();
    for (const QString& file : _otherDesigns) {
        _app->replaceText(QStringLiteral("batchSearchField"), QFileInfo(file).completeBaseName());
        ASSERT_NE(_app->waitFor(QStringLiteral("batchRow0")), nullptr) << file.toStdString();
        const QStringList row = _app->shownTexts(_app->find(QStringLiteral("batchRow0")));
        EXPECT_TRUE(row.contains(file) && row.filter(QStringLiteral("Kağıt seçilen form tanımına uymuyor")).size() == 1)
            << row.join('|').toStdString();
    }
    const SheetResultList results = _app->store().results();
    ASSERT_EQ(results.size(), static_cast<std::size_t>(_sameDesign)) << "a sheet of the design was refused";

    // Every answer where the saved order puts it, the identity from the two grids kept.
    SheetScore total;
    for (const SheetResultPtr& result : results) {
        const QString file = QFileInfo(QString::fromStdString(result->imagePath)).fileName();
        ASSERT_TRUE(_truth.count(file)) << file.toStdString();
        const RealSheet& truth = _truth.at(file);
        const SheetScore score = scoreSheet(*result, truth);
        std::cout << file.toStdString() << ": single marks " << score.singlesRight << "/" << score.singles
                  << ", blanks " << score.blanksRight << "/" << score.blanks << ", silent " << score.silentErrors.size()
                  << ", false flags " << score.falseFlags << ", number '" << result->studentNumber << "', booklet '"
                  << result->booklet << "'\n";
        for (const std::string& error : score.silentErrors) ADD_FAILURE() << file.toStdString() << " " << error;
        if (!truth.booklet.empty()) {
            EXPECT_EQ(result->booklet, truth.booklet) << file.toStdString();
        }
        // A number other than the truth is allowed only with the engine's doubt on that grid.
        if (!truth.studentNumber.empty() && result->studentNumber != truth.studentNumber) {
            EXPECT_TRUE(numberDoubted(*result)) << file.toStdString() << " number '" << result->studentNumber
                                                << "' silently, truth '" << truth.studentNumber << "'";
            std::cout << file.toStdString() << ": number '" << result->studentNumber
                      << "' doubted by the engine, truth '" << truth.studentNumber << "'\n";
        }
        total.add(score);
    }
    std::cout << results.size() << " sheets: single marks " << total.singlesRight << "/" << total.singles << ", blanks "
              << total.blanksRight << "/" << total.blanks << ", right answers flagged " << total.falseFlags << "\n";
    EXPECT_GE(total.singlesRight * 1000, total.singles * 999);
    EXPECT_GE(total.blanksRight * 1000, total.blanks * 999);
}

}  // namespace
}  // namespace kavrix::testing
