#include "journey_steps.h"
#include "journey_test.h"

#include <QRectF>

namespace kavrix::testing {
namespace {

QRectF sceneRect(const QQuickItem* item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); }

void collectTexts(QQuickItem* item, QList<QQuickItem*>& texts) {
    if (!item->isVisible()) return;
    if (item->inherits("QQuickText") && !item->property("text").toString().isEmpty()) texts.append(item);
    for (QQuickItem* child : item->childItems()) collectTexts(child, texts);
}

// The texts of the card that its status badge covers, and whether the badge lies outside it.
QStringList coveredByBadge(QQuickItem* card, QQuickItem* badge) {
    QStringList covered;
    const QRectF badgeRect = sceneRect(badge);
    if (!sceneRect(card).contains(badgeRect)) covered.append(QStringLiteral("(outside the card)"));
    QList<QQuickItem*> texts;
    collectTexts(card, texts);
    for (QQuickItem* text : texts) {
        const bool inBadge = badge->isAncestorOf(text);
        if (!inBadge && sceneRect(text).intersects(badgeRect)) covered.append(text->property("text").toString());
    }
    return covered;
}

class ResultCardsJourney : public JourneyTest {
protected:
    // Every card on the screen shows its badge whole and clear of its name and chips.
    void expectBadgesClear() {
        int checked = 0;
        for (int i = 0;; ++i) {
            QQuickItem* card = _app->find(QStringLiteral("resultRow%1").arg(i));
            if (!card) break;
            QQuickItem* badge = _app->find(QStringLiteral("resultRow%1/resultStatusPill").arg(i));
            if (!badge) continue;
            ++checked;
            const QStringList covered = coveredByBadge(card, badge);
            EXPECT_TRUE(covered.isEmpty())
                << "card " << i << " covers: " << covered.join(QLatin1Char('|')).toStdString();
        }
        EXPECT_GT(checked, 0);
        EXPECT_EQ(_app->cutTexts(QStringLiteral("pillLabel")).join(QLatin1Char('|')).toStdString(), "");
    }
};

// A window made narrow after the results were shown wide puts every badge on a line of its own,
// below chips that now wrap, without leaving the card at its wide height.
TEST_F(ResultCardsJourney, NarrowingTheWindowMovesEveryBadgeBelowItsChips) {
    open({1280, 800});
    ASSERT_TRUE(readSampleFolder(*_app));
    _app->click(QStringLiteral("scanBack"));
    selectTab(*_app, 2);
    ASSERT_NE(_app->waitFor(QStringLiteral("resultRow0/resultStatusPill")), nullptr);
    expectBadgesClear();
    _app->resize({420, 800});
    ASSERT_NE(_app->waitFor(QStringLiteral("resultRow0/resultStatusPill")), nullptr);
    expectBadgesClear();
    _app->resize({1280, 800});
    ASSERT_NE(_app->waitFor(QStringLiteral("resultRow0/resultStatusPill")), nullptr);
    expectBadgesClear();
}

// The same for cards made while the results were hidden, the window narrowed on another tab.
TEST_F(ResultCardsJourney, CardsMadeWhileHiddenFitTheWidthTheyAreShownAt) {
    open({1280, 800});
    selectTab(*_app, 2);
    ASSERT_TRUE(_app->waitShown(QStringLiteral("Henüz okunan kağıt yok")));
    selectTab(*_app, 0);
    ASSERT_TRUE(readSampleFolder(*_app));
    _app->resize({900, 800});
    _app->click(QStringLiteral("scanBack"));
    _app->resize({420, 800});
    selectTab(*_app, 2);
    ASSERT_NE(_app->waitFor(QStringLiteral("resultRow0/resultStatusPill")), nullptr);
    expectBadgesClear();
}

}  // namespace
}  // namespace kavrix::testing
