#include "journey_steps.h"
#include "journey_test.h"

#include <QPointF>
#include <QVariantList>

namespace kavrix::testing {
namespace {

struct ReviewLayout {
    const char* name;
    QSize size;
};

void PrintTo(const ReviewLayout& layout, std::ostream* out) { *out << layout.name; }

// The first sample sheet as the engine reads it: question 1 blank, question 3 a faint second mark.
const QString kFirstRowSuspect = QStringLiteral("Şüpheli Çift İşaret (Soru 3)");
const QString kFirstRowNextSuspect = QStringLiteral("Şüpheli Çift İşaret (Soru 6)");

class SheetReviewJourney : public JourneyTest, public ::testing::WithParamInterface<ReviewLayout> {
protected:
    QString subtitle() {
        QQuickItem* line = _app->waitFor(QStringLiteral("detailSubtitle"));
        return line ? line->property("text").toString() : QString();
    }

    // Drags the top-left corner of the quad a little towards the centre of the page.
    void dragTopLeftCorner() {
        QQuickItem* canvas = _app->waitFor(QStringLiteral("cornerCanvas"));
        ASSERT_NE(canvas, nullptr);
        auto* model = canvas->property("model").value<QObject*>();
        ASSERT_NE(model, nullptr);
        ASSERT_TRUE(_app->waitUntil([&] { return model->property("viewPoints").value<QList<QPointF>>().size() == 4; }));
        const QPointF topLeft = model->property("viewPoints").value<QList<QPointF>>().constFirst();
        _app->drag(canvas, topLeft, topLeft + QPointF(12, 10));
    }
};

TEST_P(SheetReviewJourney, ASampleSheetIsCorrectedAndReadAgain) {
    open(GetParam().size);
    ASSERT_TRUE(readSampleFolder(*_app));
    _app->click(QStringLiteral("scanBack"));
    selectTab(*_app, 2);

    // The suspect of the first row is resolved from its badge; the badge moves to the next one.
    ASSERT_TRUE(_app->waitShown(kFirstRowSuspect));
    EXPECT_EQ(_app->cutTexts(QStringLiteral("pillLabel")), QStringList());
    _app->click(QStringLiteral("resultRow0/resultStatusPill"));
    _app->click(QStringLiteral("suspectResolverSheet/resolveChoiceB"));
    EXPECT_TRUE(_app->waitUntil(
        [&] { return _app->shownTexts(_app->find(QStringLiteral("resultRow0"))).contains(kFirstRowNextSuspect); }));
    EXPECT_FALSE(_app->shownTexts(_app->find(QStringLiteral("resultRow0"))).contains(kFirstRowSuspect));

    // A blank question gets an answer: the counts of the sheet follow.
    _app->click(QStringLiteral("resultRow0"));
    EXPECT_TRUE(subtitle().contains(QStringLiteral("27 İşaretli · 3 Boş"))) << subtitle().toStdString();
    _app->click(QStringLiteral("question1/choiceA"));
    EXPECT_TRUE(_app->waitUntil([&] { return subtitle().contains(QStringLiteral("28 İşaretli · 2 Boş")); }))
        << subtitle().toStdString();

    // The identity is corrected in its dialog.
    _app->click(QStringLiteral("identityEditButton"));
    _app->replaceText(QStringLiteral("nameField"), QStringLiteral("AYŞE KAYA"));
    _app->click(QStringLiteral("identitySave"));
    EXPECT_TRUE(_app->waitShown(QStringLiteral("AYŞE KAYA")));

    // Corners placed by hand, then the sheet is read again with them.
    _app->click(QStringLiteral("cornerButton"));
    dragTopLeftCorner();
    _app->click(QStringLiteral("cornerApply"));
    EXPECT_TRUE(_app->waitShown(QStringLiteral("Manuel köşelerle yeniden okundu ✓"), 30000));
    EXPECT_TRUE(_app->waitUntil([&] { return _app->find(QStringLiteral("rescanSpinner")) == nullptr; }));
    if (isWide(*_app)) {
        EXPECT_TRUE(_app->waitShown(QStringLiteral("Köşeler (Manuel)")));
    }
    // The wider corner button leaves the layer names whole, the bold chosen one too.
    _app->click(QStringLiteral("layerControl/segment1"));
    EXPECT_EQ(_app->cutTexts(QStringLiteral("segmentLabel"), _app->find(QStringLiteral("layerControl")))
                  .join(QLatin1Char('|'))
                  .toStdString(),
              "");
}

INSTANTIATE_TEST_SUITE_P(Layouts, SheetReviewJourney,
                         ::testing::Values(ReviewLayout{"wide", {1280, 800}}, ReviewLayout{"narrow", {420, 800}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kavrix::testing
