/*
 * Follows FormDefinitionModel from a picked image to a saved layout, with a fake port in the place
 * of the engine. The port returns layout JSON, the model shows it as a draft with one row for each
 * grid, edits change the draft, and save() writes it to the template in the store once no problem
 * is left. The store and the template id are set before learning, because the shape asked of the
 * port is the template's. Learning is a coroutine, so the tests wait for it before they look at
 * the result.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include <nlohmann/json.hpp>

#include <QCoroTask>
#include "bootstrap/kavrix_store.h"
#include "form_definition_model.h"
#include "sources/single_image_scan_exception.h"

namespace kavrix {
namespace {

using nlohmann::ordered_json;

// The built-in "LGS Sayısal (OMR-97)": 20 questions of 4 choices.
const QString kTemplateId = QStringLiteral("lgs-omr97");

// The centres run row by row, 5 mm apart, with the first row at y = 100. From x = 120, the bubble
// in row 1 and column 2, both counted from 0, lies at {130, 105}. firstQuestion also counts from
// 0, so 10 means question 11 on the screen.
ordered_json answerGrid(int firstQuestion, double x) {
    ordered_json centres = ordered_json::array();
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 4; ++c) centres.push_back({x + 5 * c, 100 + 5 * r});
    return {{"kind", "answers"}, {"name", "Cevaplar"},  {"firstQuestion", firstQuestion}, {"rows", 10}, {"columns", 4},
            {"radiusMm", 2.0},   {"centresMm", centres}};
}

// Two answer blocks of ten on a page of 200 x 300 mm: the left one from x = 20 mm, the right one
// from x = 120 mm.
std::string layoutOf(int questions) {
    // The argument fills only the "questions" field; the grids cover 20 questions whatever is
    // passed. layoutOf(30) is therefore a well-formed layout that does not fit the exam. The
    // registration entry is a marker to look for after saving.
    return ordered_json{{"format", "kavrix-form-layout"},
                        {"version", 1},
                        {"questions", questions},
                        {"choices", 4},
                        {"pageMm", {200, 300}},
                        {"registration", {{"k", 1}}},
                        {"grids", {answerGrid(0, 20), answerGrid(10, 120)}}}
        .dump();
}

class FakeLearningPort : public FormLayoutLearningPort {
public:
    QCoro::Task<std::optional<QString>> pickImage() override { co_return picked; }

    // The request is recorded before the refusal is thrown, so it can be read in both cases. As
    // this is a coroutine, the exception reaches the model where it awaits the task, not at the
    // call.
    QCoro::Task<LearnedFormLayout> learn(QString imagePath, EngineAnswerShape shape) override {
        learnedFrom = imagePath;
        askedShape = shape;
        if (refusal) throw SingleImageScanException(*refusal);
        co_return LearnedFormLayout{.layoutJson = layoutJson, .flatImagePath = QStringLiteral("/cache/flat.jpg")};
    }

    // By default a pick succeeds; resetting this plays the part of a cancelled picker.
    std::optional<QString> picked = QStringLiteral("/forms/a.jpg");
    std::optional<std::string> refusal;
    std::string layoutJson = layoutOf(20);
    QString learnedFrom;
    EngineAnswerShape askedShape;
};

class FormDefinitionModelTest : public ::testing::Test {
protected:
    FormDefinitionModelTest() {
        _model.setStore(&_store);
        _model.setTemplateId(kTemplateId);
    }

    // The index counts from 0, while the titles count blocks from 1: row(1) is "2. blok".
    FormGridRow row(int index) const { return _model.grids().at(index); }
    // Reads the store and not the model, so a test sees what was really kept. A template without a
    // layout gives an empty text, which stays distinct from a template that is not found.
    std::string keptLayout() const {
        for (const ExamTemplate& t : _store.templates())
            if (t.templateId == kTemplateId.toStdString()) return t.formLayout;
        return "(no template)";
    }

    // The order of these members matters: the model is built from the port, and it is destroyed
    // before the store it points to. The test keeps its own share of the port to prepare answers
    // and read requests.
    KavrixStore _store;
    std::shared_ptr<FakeLearningPort> _port = std::make_shared<FakeLearningPort>();
    FormDefinitionModel _model{_port};
};

TEST_F(FormDefinitionModelTest, APickedImageShowsTheProposalForTheTemplatesShape) {
    EXPECT_FALSE(_model.hasDraft());
    EXPECT_FALSE(_model.canSave());
    QCoro::waitFor(_model.pickAndLearn());
    EXPECT_EQ(_port->learnedFrom, QStringLiteral("/forms/a.jpg"));
    EXPECT_EQ(_port->askedShape.questionCount, 20);
    EXPECT_EQ(_port->askedShape.choiceCount, 4);
    ASSERT_TRUE(_model.hasDraft());
    EXPECT_FALSE(_model.busy());
    EXPECT_EQ(_model.flatImagePath(), QStringLiteral("/cache/flat.jpg"));
    EXPECT_DOUBLE_EQ(_model.pageAspect(), 200.0 / 300.0);
    ASSERT_EQ(_model.grids().size(), 2);
    const FormGridRow second = row(1);
    EXPECT_EQ(second.title, QStringLiteral("2. blok · Cevaplar"));
    EXPECT_EQ(second.detail, QStringLiteral("10 soru × 4 şık · Soru 11–20"));
    EXPECT_EQ(second.frameLabel, QStringLiteral("2 · Soru 11–20"));
    EXPECT_EQ(second.frameCaption, QStringLiteral("11–20"));
    EXPECT_EQ(second.firstQuestionNumber, 11);
    EXPECT_TRUE(second.canMoveUp);
    EXPECT_FALSE(second.canMoveDown);
    // The frame lies one radius around the bubbles, in fractions of the page.
    EXPECT_DOUBLE_EQ(second.frame.x(), 118.0 / 200);
    EXPECT_DOUBLE_EQ(second.frame.y(), 98.0 / 300);
    // Four columns 5 mm apart span 15 mm and ten rows span 45 mm; one radius of 2 mm on both sides
    // makes 19 and 49.
    EXPECT_DOUBLE_EQ(second.frame.width(), 19.0 / 200);
    EXPECT_DOUBLE_EQ(second.frame.height(), 49.0 / 300);
    EXPECT_EQ(second.bubbles.size(), 40);
    // Bubbles are given by their centres, so no radius is taken off here.
    EXPECT_EQ(second.bubbles.front(), QPointF(120.0 / 200, 100.0 / 300));
    EXPECT_TRUE(_model.canSave());
}

TEST_F(FormDefinitionModelTest, AProposalThatCannotBeUsedLeavesItsReasonAndNoDraft) {
    // The three cases fail at different stages: the port throws, the layout is valid but made for
    // 30 questions, and the text is no form layout at all.
    const struct {
        const char* name;
        std::optional<std::string> refusal;
        std::string layout;
        QString message;
    } cases[] = {
        {"engine refused", "Form düzeni çıkarılamadı: Görselde okunabilir bir optik form bulunamadı", layoutOf(20),
         QStringLiteral("Form düzeni çıkarılamadı: Görselde okunabilir bir optik form bulunamadı")},
        {"another question count", std::nullopt, layoutOf(30),
         QStringLiteral("Önerilen düzen 30 soru için; sınav 20 soru.")},
        {"no layout", std::nullopt, "{\"format\": \"x\"}", QStringLiteral("Bu dosya bir Kavrix form düzeni değil")},
    };
    for (const auto& c : cases) {
        // A new model for each case, so a message left by the case before cannot satisfy the
        // check.
        FormDefinitionModel fresh{_port};
        fresh.setStore(&_store);
        fresh.setTemplateId(kTemplateId);
        // The port is shared by the cases, so both answers are set each time; nullopt clears the
        // refusal of the first case.
        _port->refusal = c.refusal;
        _port->layoutJson = c.layout;
        QCoro::waitFor(fresh.learn(QStringLiteral("/forms/b.jpg")));
        EXPECT_EQ(fresh.errorMessage(), c.message) << c.name;
        EXPECT_FALSE(fresh.hasDraft()) << c.name;
        EXPECT_FALSE(fresh.busy()) << c.name;
    }
}

TEST_F(FormDefinitionModelTest, ACancelledPickerLeavesEverythingAsItWas) {
    _port->picked.reset();
    QCoro::waitFor(_model.pickAndLearn());
    // An empty path shows that learn() was not called at all.
    EXPECT_TRUE(_port->learnedFrom.isEmpty());
    EXPECT_FALSE(_model.hasDraft());
    EXPECT_FALSE(_model.busy());
    EXPECT_TRUE(_model.errorMessage().isEmpty());
}

TEST_F(FormDefinitionModelTest, TheCorrectedLayoutIsSavedWithTheTemplateAndShownWhenOpenedAgain) {
    QCoro::waitFor(_model.learn(QStringLiteral("/forms/a.jpg")));
    // The right block, with its frame at 118 mm, becomes the first one and takes questions 1–10.
    // Numbers follow the place in the list, not the block.
    _model.moveDown(0);
    EXPECT_EQ(row(0).detail, QStringLiteral("10 soru × 4 şık · Soru 1–10"));
    EXPECT_DOUBLE_EQ(row(0).frame.x(), 118.0 / 200);
    QSignalSpy messages(&_model, &FormDefinitionModel::messageRequested);
    ASSERT_TRUE(_model.save());
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.front().front().toString(), QStringLiteral("Form düzeni kaydedildi ✓"));
    const ordered_json kept = ordered_json::parse(keptLayout());
    // The first centre of the first saved grid is the right block's, so the new order was written
    // and not only shown.
    EXPECT_EQ(kept["grids"][0]["centresMm"][0][0], 120);
    EXPECT_EQ(kept["registration"], ordered_json({{"k", 1}}));

    // A second model on the same store stands for opening the screen again. It gets its draft
    // without learning, and it has no flat image, since that came with the proposal.
    FormDefinitionModel reopened{_port};
    reopened.setStore(&_store);
    reopened.setTemplateId(kTemplateId);
    ASSERT_TRUE(reopened.hasDraft());
    EXPECT_TRUE(reopened.flatImagePath().isEmpty());
    EXPECT_DOUBLE_EQ(reopened.grids().at(0).frame.x(), 118.0 / 200);
}

TEST_F(FormDefinitionModelTest, SavingIsRefusedWithTheReasonUntilEveryQuestionIsCoveredOnce) {
    QCoro::waitFor(_model.learn(QStringLiteral("/forms/a.jpg")));
    // Without the second block only questions 1–10 are covered.
    _model.setKind(1, static_cast<int>(FormGridKind::ignored));
    EXPECT_EQ(_model.problem(), QStringLiteral("Bu sorular hiçbir blokta yok: 11–20 (sınav 20 soru)."));
    EXPECT_TRUE(row(1).ignored);
    EXPECT_EQ(row(1).title, QStringLiteral("2. blok · Yok Say"));
    EXPECT_FALSE(_model.canSave());
    EXPECT_FALSE(_model.save());
    EXPECT_EQ(_model.errorMessage(), _model.problem());
    // The refused save left the template as it was, without a layout.
    EXPECT_EQ(keptLayout(), "");

    _model.setKind(1, static_cast<int>(FormGridKind::answers));
    // The model takes the number as printed, from 1. Starting at 5, the block covers 5–14 and
    // shares 5–10 with the first one. Questions 15–20 are then open as well, but the overlap is
    // what gets reported.
    _model.setFirstQuestion(1, 5);
    EXPECT_EQ(_model.problem(),
              QStringLiteral("Bu sorular birden çok blokta: 5–10. Blokların ilk sorularını düzeltin."));
    _model.setFirstQuestion(1, 11);
    EXPECT_TRUE(_model.problem().isEmpty());
    // The message of the refused save goes away with the correction, before the next save.
    EXPECT_TRUE(_model.errorMessage().isEmpty());
    EXPECT_TRUE(_model.save());
}

// Leaving asks first exactly while the screen shows a layout the template does not keep: a fresh
// proposal, a correction of the kept one; not the kept one as it is, nor a correction undone.
TEST_F(FormDefinitionModelTest, UnsavedChangesAreThoseTheTemplateDoesNotKeep) {
    EXPECT_FALSE(_model.hasUnsavedChanges()) << "nothing shown";
    QCoro::waitFor(_model.learn(QStringLiteral("/forms/a.jpg")));
    EXPECT_TRUE(_model.hasUnsavedChanges()) << "a proposal not saved yet";
    ASSERT_TRUE(_model.save());
    EXPECT_FALSE(_model.hasUnsavedChanges()) << "saved";

    _model.moveDown(0);
    EXPECT_TRUE(_model.hasUnsavedChanges()) << "a block moved";
    // The block moved down now stands at index 1. Moving it up restores the numbers along with the
    // order, so the draft equals the kept layout again.
    _model.moveUp(1);
    EXPECT_FALSE(_model.hasUnsavedChanges()) << "moved back";
    _model.setFirstQuestion(1, 12);
    EXPECT_TRUE(_model.hasUnsavedChanges()) << "a first question changed";

    // The change to 12 was not saved, so this model starts from the layout kept before it.
    FormDefinitionModel reopened{_port};
    reopened.setStore(&_store);
    reopened.setTemplateId(kTemplateId);
    EXPECT_FALSE(reopened.hasUnsavedChanges()) << "the kept layout, opened again";
    reopened.setKind(0, static_cast<int>(FormGridKind::ignored));
    EXPECT_TRUE(reopened.hasUnsavedChanges()) << "a kind changed";
}

// A grid's shape reads as it is printed: the engine's rows are its symbols, which a booklet row
// prints across; a number grid keeps its digits down and its places across.
TEST_F(FormDefinitionModelTest, AnIdentityGridsShapeReadsAsPrinted) {
    // Each row index is one symbol. With symbolsAcross it moves x instead of y: six rows of one
    // column lie at x = 20, 26, ... 50 on one line and read "1 × 6". Otherwise the rows run down
    // the page and the shape reads as rows × columns.
    const auto grid = [](const char* kind, int rows, int columns, bool symbolsAcross) {
        ordered_json centres = ordered_json::array();
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                centres.push_back(symbolsAcross ? ordered_json{20 + 6 * r, 40 + 6 * c}
                                                : ordered_json{20 + 6 * c, 40 + 6 * r});
        return ordered_json{
            {"kind", kind}, {"rows", rows}, {"columns", columns}, {"radiusMm", 2.0}, {"centresMm", centres}};
    };
    ordered_json layout = ordered_json::parse(layoutOf(20));
    layout["grids"].push_back(grid("booklet", 6, 1, true));
    layout["grids"].push_back(grid("booklet", 4, 1, false));
    layout["grids"].push_back(grid("studentNumber", 10, 9, false));
    _port->layoutJson = layout.dump();
    QCoro::waitFor(_model.learn(QStringLiteral("/forms/a.jpg")));
    ASSERT_EQ(_model.grids().size(), 5);
    EXPECT_EQ(row(2).detail, QStringLiteral("1 × 6"));
    EXPECT_EQ(row(3).detail, QStringLiteral("4 × 1"));
    EXPECT_EQ(row(4).detail, QStringLiteral("10 × 9"));
    EXPECT_EQ(row(0).detail, QStringLiteral("10 soru × 4 şık · Soru 1–10")) << "answer blocks count questions";
}

TEST_F(FormDefinitionModelTest, AFirstQuestionOutsideTheFieldsRangeIsIgnored) {
    QCoro::waitFor(_model.learn(QStringLiteral("/forms/a.jpg")));
    struct Case {
        int typed;
        int shown;
    };
    // The cases build on each other. The refused 0 and -3 leave the 11 from the proposal, and the
    // refused 10000 leaves the 9999 set just before it, so their order must stay.
    const Case cases[] = {{0, 11}, {-3, 11}, {1, 1}, {FormDefinitionModel::kFirstQuestionMax, 9999}, {10000, 9999}};
    for (const Case& c : cases) {
        _model.setFirstQuestion(1, c.typed);
        EXPECT_EQ(row(1).firstQuestionNumber, c.shown) << c.typed;
    }
}

TEST_F(FormDefinitionModelTest, OptionsFollowTheKindsInOrder) {
    const KavrixOptions options = FormDefinitionModel::kindOptions();
    ASSERT_EQ(options.size(), 6);
    // The value is the number that setKind() takes, so it has to match the place in the list.
    for (int i = 0; i < options.size(); ++i) EXPECT_EQ(options[i].value.toInt(), i);
    EXPECT_EQ(options[0].label, QStringLiteral("Cevaplar"));
    EXPECT_EQ(options[5].label, QStringLiteral("Yok Say"));
}

}  // namespace
}  // namespace kavrix
