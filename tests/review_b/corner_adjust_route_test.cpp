/*
 * Opens the corner adjustment page through the navigator and checks the way in and the way out.
 * Route arguments go in with Navigator::open, the pushed item comes back through pushRequested,
 * and the model is read from that item's "model" property. The outcome is then read from the reply
 * object that travelled with the arguments.
 */
#include "app_root.h"
#include "corner_adjust_model.h"
#include "corner_adjust_request.h"
#include "navigator.h"
#include "review_b_test_application.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace kavrix {
namespace {

class CornerAdjustRouteTest : public testing::ReviewApplicationTest {
 protected:
  // The navigator that QML pages and the route table use.
  Navigator* navigator() {
    // The module's types are known to the engine once something imports it.
    QQmlComponent importer(&root.engine());
    importer.setData("import Kavrix.App\nimport QtQml\nQtObject {}", QUrl());
    std::unique_ptr<QObject> imported(importer.create());
    const int typeId = qmlTypeId("Kavrix.App", 1, 0, "Navigator");
    return root.engine().singletonInstance<Navigator*>(typeId);
  }

  // Opens the "cornerAdjust" page as the sheet detail does and returns its model.
  CornerAdjustModel* openPage(const QVariantList& corners) {
    Navigator* nav = navigator();
    if (!nav) return nullptr;
    // Must be connected before open(), because page is read right after that call returns. The
    // reply serves as context object, so the connection ends with it.
    QObject::connect(nav, &Navigator::pushRequested, &reply, [this](QQuickItem* item) { page = item; });
    nav->open(QStringLiteral("cornerAdjust"),
              {{"imagePath", QStringLiteral("/nonexistent/sheet.jpg")},
               {"paperCorners", corners},
               {"reply", QVariant::fromValue<QObject*>(&reply)}});
    return page ? page->property("model").value<CornerAdjustModel*>() : nullptr;
  }

  AppRoot root;
  CornerAdjustReply reply;
  QPointer<QQuickItem> page;
};

TEST_F(CornerAdjustRouteTest, PageTakesTheRouteArgumentsAndAnswersTheReply) {
  const QVariantList corners{0.1, 0.1, 0.9, 0.1, 0.9, 0.9, 0.1, 0.9};
  CornerAdjustModel* model = openPage(corners);
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->paperCorners(), corners);
  EXPECT_EQ(model->imagePath(), QStringLiteral("/nonexistent/sheet.jpg"));

  // The path names no real file, so the size is given by hand; keys do nothing until a size is
  // known.
  model->setImageSize(QSize(1000, 1000));
  model->handleKey(Qt::Key_Right, Qt::ShiftModifier);
  model->handleKey(Qt::Key_Return, Qt::NoModifier);
  ASSERT_TRUE(reply.isAnswered());
  ASSERT_TRUE(reply.answer() && reply.answer()->corners);
  // Shift+Right moves corner 0 by 10 image pixels: 0.1 + 10 / 1000 = 0.11.
  EXPECT_NEAR(reply.answer()->corners->at(0), 0.11, 1e-12);
}

TEST_F(CornerAdjustRouteTest, MissingCornerListOpensWithTheDefaultQuad) {
  CornerAdjustModel* model = openPage({});
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->corners(), CornerGeometry::defaultQuad());
  model->leave();
  EXPECT_TRUE(reply.isAnswered());
  // Leaving counts as an answer, but one without a value.
  EXPECT_EQ(reply.answer(), std::nullopt);
}

}  // namespace
}  // namespace kavrix
