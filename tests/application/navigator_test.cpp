#include <gtest/gtest.h>

#include <QQuickItem>
#include <QSignalSpy>

#include <memory>

#include "app_root.h"
#include "navigator.h"

namespace kavrix {
namespace {

class NavigatorTest : public ::testing::Test {
 protected:
  NavigatorTest() {
    root = std::make_unique<AppRoot>();
    root->showMainWindow();
  }

  std::unique_ptr<AppRoot> root;
};

TEST_F(NavigatorTest, ARouteWithoutItsScreenOpensAPlainPageWithTheRouteTitle) {
  Navigator& navigator = root->navigator();
  QSignalSpy pushed(&navigator, &Navigator::pushRequested);
  navigator.open(QStringLiteral("notBuiltYet"));
  ASSERT_EQ(pushed.count(), 1);
  auto* page = pushed.first().first().value<QQuickItem*>();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->property("title").toString(), QStringLiteral("notBuiltYet"));
  EXPECT_EQ(page->property("store").value<QObject*>(), &root->store());
  EXPECT_EQ(navigator.depth(), 1);
  navigator.back();
  EXPECT_EQ(navigator.depth(), 0);
}

TEST_F(NavigatorTest, ARouteToADialogOpensItOverTheScreenInsteadOfPushingIt) {
  Navigator::registerRoute(QStringLiteral("aboutForTest"), {QStringLiteral("KavrixAboutDialog"), QStringLiteral("Hakkında")});
  Navigator& navigator = root->navigator();
  QSignalSpy pushed(&navigator, &Navigator::pushRequested);
  navigator.open(QStringLiteral("aboutForTest"));
  EXPECT_EQ(pushed.count(), 0);
  EXPECT_EQ(navigator.depth(), 0);
  QObject* dialog = nullptr;
  for (QObject* child : navigator.children()) {
    if (child->inherits("QQuickPopup")) dialog = child;
  }
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->property("visible").toBool());
}

TEST_F(NavigatorTest, TheMainWindowShowsTheShellOnTheStoreAndStacksOpenedPagesOverIt) {
  QObject* window = root->engine().rootObjects().first();
  QObject* stack = nullptr;
  for (QObject* child : window->findChildren<QObject*>()) {
    if (child->inherits("QQuickStackView")) stack = child;
  }
  ASSERT_NE(stack, nullptr);
  EXPECT_EQ(stack->property("depth").toInt(), 1);
  auto* shell = stack->property("currentItem").value<QObject*>();
  ASSERT_NE(shell, nullptr);
  EXPECT_EQ(shell->property("store").value<QObject*>(), &root->store());
  root->navigator().open(QStringLiteral("notBuiltYet"));
  EXPECT_EQ(stack->property("depth").toInt(), 2);
  root->navigator().back();
  EXPECT_EQ(stack->property("depth").toInt(), 1);
}

TEST_F(NavigatorTest, ArgumentsReachThePagePropertiesOfTheirName) {
  QObject* page = root->navigator().createPage(QStringLiteral("notBuiltYet"),
                                               {{QStringLiteral("title"), QStringLiteral("Özel")},
                                                {QStringLiteral("unknownArgument"), 3}},
                                               nullptr);
  ASSERT_NE(page, nullptr);
  // The route title is given to the placeholder before the caller's arguments, which win.
  EXPECT_EQ(page->property("title").toString(), QStringLiteral("Özel"));
  delete page;
}

}  // namespace
}  // namespace kavrix
