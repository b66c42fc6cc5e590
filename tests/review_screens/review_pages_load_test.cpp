/*
 * Creates the review pages from their QML through a real engine and Navigator, and reads their
 * properties to see that the store and the route arguments arrived. Two tests create a page
 * directly by its route. The corner test instead lets the launcher push its page, answers through
 * the page's reply object and waits for the task to deliver that answer.
 */
#include "bootstrap/kavrix_store.h"
#include "corner_adjust_model.h"
#include "corner_adjust_request.h"
#include "navigator.h"

#include "sheet_builder.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

#include <qcoro/qcorotask.h>

#include <gtest/gtest.h>

#include <memory>

namespace kavrix {
namespace {

using testing::openStrip;
using testing::sectionWith;
using testing::sheetWith;

// The pages of the review routes are created from their QML with the store and their arguments,
// as the Navigator opens them; a QML error would leave them uncreated.
class ReviewPagesLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        OmrSheetResult result = sheetWith("r", {});
        result.sections = {sectionWith(0, {0, std::nullopt}), sectionWith(1, {2, 3})};
        // Both sections have two questions, so sheet-wide question 2 is the first of the second
        // section.
        result.suspectStrips = {openStrip(2)};
        _store.addResult(result);
        // Static QML modules are found below the resource root; the engine's navigator
        // singleton, installed for that engine, opens the pages.
        _engine.addImportPath(QStringLiteral("qrc:/"));
        _navigator = Navigator::of(_engine);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // pointer without checking it.
        ASSERT_NE(_navigator, nullptr);
        _navigator->setStore(&_store);
    }

    // The page is created without a parent, so the returned pointer is its owner.
    std::unique_ptr<QObject> create(const QString& route, const QVariantMap& arguments) {
        return std::unique_ptr<QObject>(_navigator->createPage(route, arguments, nullptr));
    }

    KavrixStore _store;
    // Declared after the store so that the engine is destroyed while the store still exists.
    QQmlEngine _engine;
    Navigator* _navigator = nullptr;
};

TEST_F(ReviewPagesLoadTest, TheSheetDetailShowsTheResultOfItsId) {
    // An unknown id must still give a page, with found set to false, rather than no page at all.
    for (const auto& [id, found] : {std::pair{"r", true}, std::pair{"gone", false}}) {
        const std::unique_ptr<QObject> page = create("sheetDetail", {{"resultId", id}});
        ASSERT_NE(page, nullptr);
        auto* detail = page->property("detailModel").value<QObject*>();
        ASSERT_NE(detail, nullptr);
        EXPECT_EQ(detail->property("found").toBool(), found) << id;
    }
}

TEST_F(ReviewPagesLoadTest, TheResultsScreenListsTheStore) {
    const std::unique_ptr<QObject> page = create("results", {});
    ASSERT_NE(page, nullptr);
    auto* results = page->property("resultsModel").value<QObject*>();
    ASSERT_NE(results, nullptr);
    EXPECT_TRUE(results->property("hasResults").toBool());
}

TEST_F(ReviewPagesLoadTest, TheCornerRouteShowsItsPageOnTheWindowStackAndReturnsItsAnswer) {
    std::unique_ptr<QObject> page;
    // Connected before open is called, because the page is pushed during that call and would
    // otherwise be missed. The lambda takes ownership of it.
    QObject::connect(_navigator, &Navigator::pushRequested, [&](QQuickItem* pushed) { page.reset(pushed); });
    const auto launcher = NavigatorCornerAdjustLauncher::forEngine(&_engine);
    ASSERT_NE(launcher, nullptr);
    QCoro::Task<std::optional<CornerAdjustResult>> adjusting =
        launcher->open("/scans/a.jpg", std::vector<double>{0.05, 0.02, 0.95, 0.03, 0.97, 0.96, 0.04, 0.98});
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->property("imagePath").toString(), "/scans/a.jpg");
    auto* model = page->property("model").value<CornerAdjustModel*>();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->paperCorners(), (QList<QPointF>{{0.05, 0.02}, {0.95, 0.03}, {0.97, 0.96}, {0.04, 0.98}}));
    auto* reply = qobject_cast<CornerAdjustReply*>(page->property("reply").value<QObject*>());
    ASSERT_NE(reply, nullptr);
    // Plays the user's confirmation. It has to come before waitFor, since the task is waiting for
    // this reply. The four points return as eight numbers, x before y, in the same order.
    reply->apply({{0.1, 0.1}, {0.9, 0.1}, {0.9, 0.9}, {0.1, 0.9}});
    const std::optional<CornerAdjustResult> answer = QCoro::waitFor(adjusting);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->corners, (std::vector<double>{0.1, 0.1, 0.9, 0.1, 0.9, 0.9, 0.1, 0.9}));
}

}  // namespace
}  // namespace kavrix
