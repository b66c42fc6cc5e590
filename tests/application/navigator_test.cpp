/*
 * Runs the navigator inside a complete app root and checks what opening a route does. A page route
 * creates the page, sets its properties and hands it to the window's stack through pushRequested,
 * while a dialog route opens a popup over the current screen and leaves the stack alone. Going
 * back undoes a push. Each test builds its own root and shows the main window first, because the
 * stack lives in that window.
 */
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QSignalSpy>

#include <functional>
#include <memory>

#include "app_root.h"
#include "navigator.h"

namespace kavrix {
namespace {

// The critical messages Qt logs while `action` runs.
QStringList criticalMessagesDuring(const std::function<void()>& action) {
    // Qt takes a plain function pointer as message handler, so the lambda below can't capture
    // anything; a static pointer is how it reaches the local list.
    static QStringList* recorded = nullptr;
    QStringList messages;
    recorded = &messages;
    // While this handler is installed no message is passed on to the previous one, so critical
    // texts are recorded and the rest are dropped.
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type == QtCriticalMsg) recorded->append(text);
        });
    action();
    // The old handler goes back before the pointer is cleared, since the lambda would otherwise
    // write through a null pointer on the next critical message.
    qInstallMessageHandler(previous);
    recorded = nullptr;
    return messages;
}

class NavigatorTest : public ::testing::Test {
protected:
    NavigatorTest() {
        _root = std::make_unique<AppRoot>();
        _root->showMainWindow();
    }

    std::unique_ptr<AppRoot> _root;
};

TEST_F(NavigatorTest, ARouteOpensItsPageWithTheStoreOnTheStack) {
    Navigator& navigator = _root->navigator();
    // The spy has to exist before open is called, as it records only signals emitted after it is
    // connected.
    QSignalSpy pushed(&navigator, &Navigator::pushRequested);
    navigator.open(QStringLiteral("results"));
    ASSERT_EQ(pushed.count(), 1);
    auto* page = pushed.first().first().value<QQuickItem*>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->property("store").value<QObject*>(), &_root->store());
    // The navigator counts opened pages only, so 0 means the shell alone is showing.
    EXPECT_EQ(navigator.depth(), 1);
    navigator.back();
    EXPECT_EQ(navigator.depth(), 0);
}

#ifdef QT_NO_DEBUG
// A release build logs the unknown route and opens nothing: no blank page the operator is stuck on.
TEST_F(NavigatorTest, AnUnknownRouteIsLoggedAndOpensNothing) {
    Navigator& navigator = _root->navigator();
    QSignalSpy pushed(&navigator, &Navigator::pushRequested);
    const QStringList logged = criticalMessagesDuring([&] { navigator.open(QStringLiteral("noSuchRoute")); });
    EXPECT_EQ(pushed.count(), 0);
    EXPECT_EQ(navigator.depth(), 0);
    // Stops the test here when nothing was logged, because first() on an empty list is not
    // allowed.
    ASSERT_EQ(logged.size(), 1);
    EXPECT_TRUE(logged.first().contains(QStringLiteral("noSuchRoute"))) << logged.first().toStdString();
    EXPECT_EQ(navigator.createPage(QStringLiteral("noSuchRoute"), {}, nullptr), nullptr);
}
#else
TEST_F(NavigatorTest, AnUnknownRouteStopsADebugBuild) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(root->navigator().open(QStringLiteral("noSuchRoute")), "a route that names no page");
}
#endif

TEST_F(NavigatorTest, ARouteToADialogOpensItOverTheScreenInsteadOfPushingIt) {
    Navigator::registerRoute(QStringLiteral("aboutForTest"),
                             {QStringLiteral("KavrixAboutDialog"), QStringLiteral("Hakkında")});
    Navigator& navigator = _root->navigator();
    QSignalSpy pushed(&navigator, &Navigator::pushRequested);
    navigator.open(QStringLiteral("aboutForTest"));
    EXPECT_EQ(pushed.count(), 0);
    EXPECT_EQ(navigator.depth(), 0);
    QObject* dialog = nullptr;
    // The dialog is looked for among the navigator's direct children and by class name, which
    // needs no private Qt header.
    for (QObject* child : navigator.children()) {
        if (child->inherits("QQuickPopup")) dialog = child;
    }
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->property("visible").toBool());
}

TEST_F(NavigatorTest, TheMainWindowShowsTheShellOnTheStoreAndStacksOpenedPagesOverIt) {
    QObject* window = _root->engine().rootObjects().first();
    QObject* stack = nullptr;
    for (QObject* child : window->findChildren<QObject*>()) {
        if (child->inherits("QQuickStackView")) stack = child;
    }
    ASSERT_NE(stack, nullptr);
    // The stack view's own depth includes the shell at the bottom, so it is one more than the
    // navigator's: 1 at rest, 2 with a page open.
    EXPECT_EQ(stack->property("depth").toInt(), 1);
    auto* shell = stack->property("currentItem").value<QObject*>();
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(shell->property("store").value<QObject*>(), &_root->store());
    _root->navigator().open(QStringLiteral("results"));
    EXPECT_EQ(stack->property("depth").toInt(), 2);
    _root->navigator().back();
    EXPECT_EQ(stack->property("depth").toInt(), 1);
}

TEST_F(NavigatorTest, ArgumentsReachThePagePropertiesOfTheirName) {
    QObject* page = _root->navigator().createPage(
        QStringLiteral("results"),
        {{QStringLiteral("title"), QStringLiteral("Özel")}, {QStringLiteral("unknownArgument"), 3}}, nullptr);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->property("title").toString(), QStringLiteral("Özel"));
    // An argument the page doesn't declare is dropped. Setting it blindly would have made a
    // dynamic property, and this lookup would then be valid.
    EXPECT_FALSE(page->property("unknownArgument").isValid());
    // Created directly and never pushed, so the test deletes the page itself.
    delete page;
}

}  // namespace
}  // namespace kavrix
