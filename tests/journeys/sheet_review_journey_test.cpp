#include "journey_test.h"
#include "journey_steps.h"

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
    QQuickItem* line = app->waitFor(QStringLiteral("detailSubtitle"));
    return line ? line->property("text").toString() : QString();
  }

  // Drags the top-left corner of the quad a little towards the centre of the page.
  void dragTopLeftCorner() {
    QQuickItem* canvas = app->waitFor(QStringLiteral("cornerCanvas"));
    ASSERT_NE(canvas, nullptr);
    auto* model = canvas->property("model").value<QObject*>();
    ASSERT_NE(model, nullptr);
    ASSERT_TRUE(app->waitUntil([&] { return model->property("viewPoints").toList().size() == 4; }));
    const QPointF topLeft = model->property("viewPoints").toList().constFirst().toPointF();
    app->drag(canvas, topLeft, topLeft + QPointF(12, 10));
  }
};

TEST_P(SheetReviewJourney, ASampleSheetIsCorrectedAndReadAgain) {
  open(GetParam().size);
  ASSERT_TRUE(readSampleFolder(*app));
  app->click(QStringLiteral("scanBack"));
  selectTab(*app, 2);

  // The suspect of the first row is resolved from its badge; the badge moves to the next one.
  ASSERT_TRUE(app->waitShown(kFirstRowSuspect));
  app->click(QStringLiteral("resultRow0/resultStatusPill"));
  app->click(QStringLiteral("suspectResolverSheet/resolveChoiceB"));
  EXPECT_TRUE(app->waitUntil([&] {
    return app->shownTexts(app->find(QStringLiteral("resultRow0"))).contains(kFirstRowNextSuspect);
  }));
  EXPECT_FALSE(app->shownTexts(app->find(QStringLiteral("resultRow0"))).contains(kFirstRowSuspect));

  // A blank question gets an answer: the counts of the sheet follow.
  app->click(QStringLiteral("resultRow0"));
  EXPECT_TRUE(subtitle().contains(QStringLiteral("27 İşaretli · 3 Boş"))) << subtitle().toStdString();
  app->click(QStringLiteral("question1/choiceA"));
  EXPECT_TRUE(app->waitUntil([&] { return subtitle().contains(QStringLiteral("28 İşaretli · 2 Boş")); }))
      << subtitle().toStdString();

  // The identity is corrected in its dialog.
  app->click(QStringLiteral("identityEditButton"));
  app->replaceText(QStringLiteral("nameField"), QStringLiteral("AYŞE KAYA"));
  app->click(QStringLiteral("identitySave"));
  EXPECT_TRUE(app->waitShown(QStringLiteral("AYŞE KAYA")));

  // Corners placed by hand, then the sheet is read again with them.
  app->click(QStringLiteral("cornerButton"));
  dragTopLeftCorner();
  app->click(QStringLiteral("cornerApply"));
  EXPECT_TRUE(app->waitShown(QStringLiteral("Manuel köşelerle yeniden okundu ✓"), 30000));
  EXPECT_TRUE(app->waitUntil([&] { return app->find(QStringLiteral("rescanSpinner")) == nullptr; }));
  if (isWide(*app)) {
    EXPECT_TRUE(app->waitShown(QStringLiteral("Köşeler (Manuel)")));
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, SheetReviewJourney,
                         ::testing::Values(ReviewLayout{"wide", {1280, 800}}, ReviewLayout{"narrow", {420, 800}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kavrix::testing
