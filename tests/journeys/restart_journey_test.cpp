#include "journey_test.h"
#include "journey_steps.h"

#include <QDir>
#include <QTemporaryDir>

#include "bootstrap/kavrix_store.h"

namespace kavrix::testing {
namespace {

// The first sample sheet as the engine reads it, before and after question 1 gets an answer.
const QString kReadCounts = QStringLiteral("27 İşaretli · 3 Boş");
const QString kChangedCounts = QStringLiteral("28 İşaretli · 2 Boş");

class RestartJourney : public JourneyTest {
 protected:
  // Closes the window (if one is open) and starts the app again on the same data folder.
  void restart() {
    app.reset();
    app = std::make_unique<JourneyWindow>(QSize(1280, 800), dataDir.path());
  }

  QString subtitle() {
    QQuickItem* line = app->waitFor(QStringLiteral("detailSubtitle"));
    return line ? line->property("text").toString() : QString();
  }

  QTemporaryDir dataDir;
};

TEST_F(RestartJourney, ReadSheetsAndAChangedAnswerAreThereAfterARestartUntilTheSessionIsCleared) {
  ASSERT_TRUE(dataDir.isValid());
  restart();
  ASSERT_TRUE(readSampleFolder(*app));
  app->click(QStringLiteral("scanBack"));
  selectTab(*app, 2);
  app->click(QStringLiteral("resultRow0"));
  ASSERT_TRUE(subtitle().contains(kReadCounts)) << subtitle().toStdString();
  app->click(QStringLiteral("question1/choiceA"));
  ASSERT_TRUE(app->waitUntil([&] { return subtitle().contains(kChangedCounts); })) << subtitle().toStdString();
  const int readCount = app->store().resultCount();
  app.reset();
  // Kept images can go (a cleaned disk); the sheets still open with the inspector's fall-backs.
  QDir images(dataDir.filePath(QStringLiteral("images")));
  ASSERT_FALSE(images.isEmpty(QDir::Dirs | QDir::NoDotAndDotDot));
  ASSERT_TRUE(images.removeRecursively());

  restart();
  selectTab(*app, 2);
  EXPECT_EQ(app->store().resultCount(), readCount);
  app->click(QStringLiteral("resultRow0"));
  EXPECT_TRUE(subtitle().contains(kChangedCounts)) << subtitle().toStdString();

  restart();
  selectTab(*app, 2);
  app->click(QStringLiteral("clearSessionButton"));
  ASSERT_TRUE(app->waitShown(QStringLiteral("Oturumdaki %1 sonuç ve görüntüleri silinecek. Bu işlem geri alınamaz.")
                                 .arg(readCount)));
  app->click(QStringLiteral("clearSessionConfirmButton"));
  EXPECT_TRUE(app->waitShown(QStringLiteral("Henüz okunan kağıt yok")));

  restart();
  selectTab(*app, 2);
  EXPECT_TRUE(app->waitShown(QStringLiteral("Henüz okunan kağıt yok")));
  EXPECT_EQ(app->store().resultCount(), 0);
}

}  // namespace
}  // namespace kavrix::testing
