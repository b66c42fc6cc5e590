#include "form_definition_steps.h"

#include "bootstrap/kavrix_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <set>

namespace kavrix::testing {
namespace {

using nlohmann::json;

const QString kForeignForms = QStringLiteral(KAVRIX_JOURNEY_BIN_DIR "/kavrix-foreign-forms");
// Two answer columns of fifteen questions, no identity grids; the engine reads this set without
// refusing a sheet.
const QString kDesign = QStringLiteral("brackets30");
const QString kSeed = QStringLiteral("13");
constexpr int kSheets = 5;
constexpr int kQuestions = 30;
constexpr int kBlockQuestions = 15;

// One sheet's true answers, by sheet-wide question: a choice, blank, or several marks.
struct TrueAnswer {
    std::optional<int> choice;
    bool severalMarks = false;
};

std::vector<TrueAnswer> trueAnswers(const QString& truthFile) {
    QFile file(truthFile);
    if (!file.open(QIODevice::ReadOnly)) return {};
    std::vector<TrueAnswer> answers(kQuestions);
    const json truth = json::parse(file.readAll().toStdString());
    for (std::size_t q = 0; q < truth["answers"].size() && q < answers.size(); ++q) {
        const std::string letters = truth["answers"][q].get<std::string>();
        if (letters.size() == 1) answers[q].choice = letters[0] - 'A';
        answers[q].severalMarks = letters.size() > 1;
    }
    return answers;
}

class FormDefinitionJourney : public FormDefinitionSteps {
protected:
    // A set of filled-in sheets of one foreign form: the first in its own folder (the one the form
    // is defined on), the others in the folder that is read.
    void makeSheets() {
        ASSERT_TRUE(_sheets.isValid());
        QProcess maker;
        maker.start(kForeignForms, {"--out", _sheets.path(), "--count", QString::number(kSheets), "--seed", kSeed,
                                    "--condition", "scan", "--design", kDesign});
        ASSERT_TRUE(maker.waitForFinished(60000));
        ASSERT_EQ(maker.exitCode(), 0) << maker.readAllStandardError().toStdString();
        ASSERT_TRUE(QDir(_sheets.path()).mkdir(QStringLiteral("tanim")));
        QDir folder(_sheets.path());
        const QStringList first = folder.entryList({kDesign + "-scan-" + kSeed + "-0000.*"}, QDir::Files);
        ASSERT_EQ(first.size(), 2) << first.join(',').toStdString();
        for (const QString& name : first) {
            ASSERT_TRUE(folder.rename(name, QStringLiteral("tanim/") + name));
            if (!name.endsWith(QStringLiteral(".json")))
                _definitionSheet = folder.filePath(QStringLiteral("tanim/") + name);
        }
    }

    QTemporaryDir _sheets;
    QString _definitionSheet;
};

TEST_F(FormDefinitionJourney, AFormDefinedOnOneSheetWithAMovedBlockReadsTheOthersInThatOrder) {
    ASSERT_NO_FATAL_FAILURE(makeSheets());
    open({1280, 800});

    ASSERT_NO_FATAL_FAILURE(createExam(QStringLiteral("Yabancı Form"), kQuestions));

    // "Form Tanımla" on its card, an image picked: the engine proposes the two answer columns.
    ASSERT_NO_FATAL_FAILURE(learnFrom(_definitionSheet));
    EXPECT_TRUE(rowTexts(0).contains(QStringLiteral("15 soru × 5 şık · Soru 1–15")))
        << rowTexts(0).join('|').toStdString();
    EXPECT_TRUE(rowTexts(1).contains(QStringLiteral("15 soru × 5 şık · Soru 16–30")))
        << rowTexts(1).join('|').toStdString();
    // Frames over the sheet, named by their place in the list: the first is the left column.
    const auto firstFrameIsRightOfSecond = [&] {
        QQuickItem* first = _app->find(QStringLiteral("gridFrame0"));
        QQuickItem* second = _app->find(QStringLiteral("gridFrame1"));
        return first && second && first->x() > second->x();
    };
    ASSERT_NE(_app->find(QStringLiteral("gridFrame1")), nullptr);
    EXPECT_FALSE(firstFrameIsRightOfSecond());
    // Each frame's label fits over its own frame, whole, on a wide window and on a narrow one.
    EXPECT_EQ(labelFaults().join(QLatin1Char('\n')).toStdString(), "");
    _app->resize({800, 700});
    ASSERT_TRUE(_app->waitUntil([&] { return _app->find(QStringLiteral("gridFrame1")) != nullptr; }));
    EXPECT_EQ(labelFaults().join(QLatin1Char('\n')).toStdString(), "");
    _app->resize({1280, 800});
    ASSERT_TRUE(_app->waitUntil([&] { return _app->find(QStringLiteral("gridFrame1")) != nullptr; }));

    // A column ignored for a moment: its label still reads, and saving waits for its questions.
    _app->click(QStringLiteral("gridRow1/kindBox"));
    _app->click(QStringLiteral("option5"));
    EXPECT_TRUE(_app->waitShown(QStringLiteral("2 · Yok Say"))) << labelFaults().join('|').toStdString();
    EXPECT_TRUE(_app->waitShown(QStringLiteral("Bu sorular hiçbir blokta yok: 16–30 (sınav 30 soru).")));
    EXPECT_FALSE(_app->find(QStringLiteral("saveLayoutButton"))->isEnabled());
    _app->click(QStringLiteral("gridRow1/kindBox"));
    _app->click(QStringLiteral("option0"));
    ASSERT_TRUE(_app->waitShown(QStringLiteral("2 · Soru 16–30")));

    // The right-hand column is moved first: it now holds questions 1-15, the left one 16-30.
    _app->click(QStringLiteral("gridRow1/moveUpButton"));
    ASSERT_TRUE(_app->waitUntil(firstFrameIsRightOfSecond));
    EXPECT_TRUE(rowTexts(0).contains(QStringLiteral("15 soru × 5 şık · Soru 1–15")))
        << rowTexts(0).join('|').toStdString();
    EXPECT_TRUE(rowTexts(1).contains(QStringLiteral("15 soru × 5 şık · Soru 16–30")))
        << rowTexts(1).join('|').toStdString();
    ASSERT_NO_FATAL_FAILURE(saveLayout());
    const json saved = json::parse(_app->store().activeTemplate().formLayout);
    ASSERT_EQ(saved["grids"].size(), 2u);
    EXPECT_GT(saved["grids"][0]["centresMm"][0][0].get<double>(), saved["grids"][1]["centresMm"][0][0].get<double>());
    EXPECT_EQ(saved["grids"][0]["firstQuestion"], 0);
    EXPECT_EQ(saved["grids"][1]["firstQuestion"], kBlockQuestions);

    // The other sheets, read as a folder through the window.
    ASSERT_NO_FATAL_FAILURE(readFolder(_sheets.path(), 120000));

    // Every sheet read, each answer where the saved order puts it: the printed questions 16-30 as
    // 1-15 and 1-15 as 16-30. An answer the engine was unsure of is flagged, never silently wrong.
    const SheetResultList results = _app->store().results();
    ASSERT_EQ(results.size(), std::size_t{kSheets - 1});
    for (const SheetResultPtr& result : results) {
        const QFileInfo image(QString::fromStdString(result->imagePath));
        const std::vector<TrueAnswer> truth = trueAnswers(image.dir().filePath(image.completeBaseName() + ".json"));
        ASSERT_EQ(truth.size(), std::size_t{kQuestions}) << result->imagePath;
        const ChoiceList choices = result->effectiveChoices();
        ASSERT_EQ(choices.size(), std::size_t{kQuestions}) << result->imagePath;
        std::set<int> flagged;
        for (const SuspectStrip& strip : result->suspectStrips) flagged.insert(strip.questionIndex);
        for (int q = 0; q < kQuestions; ++q) {
            const TrueAnswer& printed = truth[static_cast<std::size_t>((q + kBlockQuestions) % kQuestions)];
            if (flagged.count(q)) continue;
            EXPECT_FALSE(printed.severalMarks) << result->imagePath << " question " << q + 1 << " not flagged";
            EXPECT_EQ(choices[static_cast<std::size_t>(q)], printed.choice)
                << result->imagePath << " question " << q + 1;
        }
    }
}

// Going back with a corrected layout not saved asks first; the answer decides whether the
// correction stays, goes or is kept with the exam. The folder dialog of the next reads opens in
// the folder read last.
TEST_F(FormDefinitionJourney, LeavingWithUnsavedCorrectionsAsksAndTheNextFolderDialogOpensWhereTheLastRead) {
    ASSERT_NO_FATAL_FAILURE(makeSheets());
    open({1280, 800});
    ASSERT_NO_FATAL_FAILURE(createExam(QStringLiteral("Yabancı Form"), kQuestions));
    const auto backAndAsk = [&] {
        // Waited for: after a resize the title bar is laid out again before it can be clicked.
        ASSERT_NE(_app->waitFor(QStringLiteral("backButton")), nullptr);
        _app->click(QStringLiteral("backButton"));
        ASSERT_NE(_app->waitFor(QStringLiteral("unsavedLayoutDialog")), nullptr);
        EXPECT_EQ(_app->cutTexts({}, _app->find(QStringLiteral("unsavedLayoutDialog"))).join('|').toStdString(), "");
    };

    // "Düzenlemeye Dön" keeps the screen and the moved block.
    ASSERT_NO_FATAL_FAILURE(learnFrom(_definitionSheet));
    _app->click(QStringLiteral("gridRow1/moveUpButton"));
    ASSERT_TRUE(_app->waitShown(QStringLiteral("1 · Soru 1–15")));
    ASSERT_NO_FATAL_FAILURE(backAndAsk());
    _app->click(QStringLiteral("keepEditingButton"));
    ASSERT_TRUE(_app->waitGone(QStringLiteral("unsavedLayoutDialog")));
    EXPECT_NE(_app->find(QStringLiteral("learnButton")), nullptr);
    EXPECT_NE(_app->find(QStringLiteral("gridRow1")), nullptr);

    // Closing the window asks the same question and leaves the window open meanwhile.
    _app->window()->close();
    ASSERT_NE(_app->waitFor(QStringLiteral("unsavedLayoutDialog")), nullptr);
    EXPECT_TRUE(_app->window()->isVisible());
    _app->click(QStringLiteral("keepEditingButton"));
    ASSERT_TRUE(_app->waitGone(QStringLiteral("unsavedLayoutDialog")));

    // On the narrowest window every answer stays whole and inside the dialog.
    _app->resize({360, 700});
    ASSERT_NO_FATAL_FAILURE(backAndAsk());
    QQuickItem* dialog = _app->find(QStringLiteral("unsavedLayoutDialog"));
    for (const char* button : {"keepEditingButton", "discardLayoutButton", "saveAndLeaveButton"}) {
        QQuickItem* item = _app->find(QString::fromLatin1(button));
        ASSERT_NE(item, nullptr) << button;
        EXPECT_TRUE(dialog->mapRectToScene(QRectF(0, 0, dialog->width(), dialog->height()))
                        .contains(item->mapRectToScene(QRectF(0, 0, item->width(), item->height()))))
            << button;
    }
    _app->click(QStringLiteral("keepEditingButton"));
    ASSERT_TRUE(_app->waitGone(QStringLiteral("unsavedLayoutDialog")));
    _app->resize({1280, 800});

    // "Kaydetmeden Çık": back on the exams, nothing kept.
    ASSERT_NO_FATAL_FAILURE(backAndAsk());
    _app->click(QStringLiteral("discardLayoutButton"));
    ASSERT_TRUE(_app->waitGone(QStringLiteral("learnButton")));
    ASSERT_NE(_app->waitFor(QStringLiteral("templateCard0")), nullptr);
    EXPECT_EQ(_app->store().activeTemplate().formLayout, "");

    // "Kaydet ve Çık": the moved block is kept with the exam; going back after that asks nothing.
    ASSERT_NO_FATAL_FAILURE(learnFrom(_definitionSheet));
    _app->click(QStringLiteral("gridRow1/moveUpButton"));
    ASSERT_TRUE(_app->waitShown(QStringLiteral("1 · Soru 1–15")));
    ASSERT_NO_FATAL_FAILURE(backAndAsk());
    _app->click(QStringLiteral("saveAndLeaveButton"));
    ASSERT_TRUE(_app->waitShown(QStringLiteral("Form düzeni kaydedildi ✓")));
    ASSERT_TRUE(_app->waitGone(QStringLiteral("learnButton")));
    const json saved = json::parse(_app->store().activeTemplate().formLayout);
    EXPECT_GT(saved["grids"][0]["centresMm"][0][0].get<double>(), saved["grids"][1]["centresMm"][0][0].get<double>());
    _app->click(QStringLiteral("templateCard0/defineFormButton"));
    ASSERT_NE(_app->waitFor(QStringLiteral("gridRow1")), nullptr);
    _app->click(QStringLiteral("backButton"));
    ASSERT_TRUE(_app->waitGone(QStringLiteral("learnButton")));
    EXPECT_EQ(_app->find(QStringLiteral("unsavedLayoutDialog")), nullptr);

    ASSERT_NO_FATAL_FAILURE(readFolder(_sheets.path(), 120000));
    _app->click(QStringLiteral("pickFolderButton"));
    ASSERT_NE(_app->waitFor(QStringLiteral("fileDialog/folderPath")), nullptr);
    EXPECT_EQ(_app->find(QStringLiteral("fileDialog/folderPath"))->property("text").toString(),
              QDir::cleanPath(_sheets.path()));
    _app->click(QStringLiteral("fileDialogCancel"));
    ASSERT_TRUE(_app->waitGone(QStringLiteral("fileDialog")));
}

}  // namespace
}  // namespace kavrix::testing
