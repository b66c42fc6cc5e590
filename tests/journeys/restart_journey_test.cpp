#include "journey_steps.h"
#include "journey_test.h"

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
        _app.reset();
        _app = std::make_unique<JourneyWindow>(QSize(1280, 800), _dataDir.path());
    }

    QString subtitle() {
        QQuickItem* line = _app->waitFor(QStringLiteral("detailSubtitle"));
        return line ? line->property("text").toString() : QString();
    }

    QTemporaryDir _dataDir;
};

TEST_F(RestartJourney, ReadSheetsAndAChangedAnswerAreThereAfterARestartUntilTheSessionIsCleared) {
    ASSERT_TRUE(_dataDir.isValid());
    restart();
    ASSERT_TRUE(readSampleFolder(*_app));
    _app->click(QStringLiteral("scanBack"));
    selectTab(*_app, 2);
    _app->click(QStringLiteral("resultRow0"));
    ASSERT_TRUE(subtitle().contains(kReadCounts)) << subtitle().toStdString();
    _app->click(QStringLiteral("question1/choiceA"));
    ASSERT_TRUE(_app->waitUntil([&] { return subtitle().contains(kChangedCounts); })) << subtitle().toStdString();
    const int readCount = _app->store().resultCount();
    _app.reset();
    // Kept images can go (a cleaned disk); the sheets still open with the inspector's fall-backs.
    QDir images(_dataDir.filePath(QStringLiteral("images")));
    ASSERT_FALSE(images.isEmpty(QDir::Dirs | QDir::NoDotAndDotDot));
    ASSERT_TRUE(images.removeRecursively());

    restart();
    selectTab(*_app, 2);
    EXPECT_EQ(_app->store().resultCount(), readCount);
    _app->click(QStringLiteral("resultRow0"));
    EXPECT_TRUE(subtitle().contains(kChangedCounts)) << subtitle().toStdString();

    restart();
    selectTab(*_app, 2);
    _app->click(QStringLiteral("clearSessionButton"));
    ASSERT_TRUE(_app->waitShown(
        QStringLiteral("Oturumdaki %1 sonuç ve görüntüleri silinecek. Bu işlem geri alınamaz.").arg(readCount)));
    _app->click(QStringLiteral("clearSessionConfirmButton"));
    EXPECT_TRUE(_app->waitShown(QStringLiteral("Henüz okunan kağıt yok")));

    restart();
    selectTab(*_app, 2);
    EXPECT_TRUE(_app->waitShown(QStringLiteral("Henüz okunan kağıt yok")));
    EXPECT_EQ(_app->store().resultCount(), 0);
}

}  // namespace
}  // namespace kavrix::testing
