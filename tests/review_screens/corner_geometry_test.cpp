#include "corner_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace kavrix {
namespace {

using namespace CornerGeometry;

void expectNear(QPointF actual, QPointF expected) {
  EXPECT_NEAR(actual.x(), expected.x(), 1e-12);
  EXPECT_NEAR(actual.y(), expected.y(), 1e-12);
}

TEST(CornerGeometryFlatList, MalformedListsGiveTheDefaultQuad) {
  const std::optional<FlatCornerList> lists[] = {
      std::nullopt, FlatCornerList{}, FlatCornerList(6, 0.5), FlatCornerList(10, 0.5)};
  for (const auto& list : lists) EXPECT_EQ(fromFlatList(list), defaultQuad());
  EXPECT_EQ(defaultQuad(), (CornerList{{0.05, 0.05}, {0.95, 0.05}, {0.95, 0.95}, {0.05, 0.95}}));
}

TEST(CornerGeometryFlatList, EightValuesAreTakenUnclampedAndRoundTrip) {
  const FlatCornerList flat{-0.1, 0.2, 1.3, 0.1, 0.9, 0.8, 0.1, 0.95};
  const CornerList points = fromFlatList(flat);
  EXPECT_EQ(points, (CornerList{{-0.1, 0.2}, {1.3, 0.1}, {0.9, 0.8}, {0.1, 0.95}}));
  EXPECT_EQ(toFlatList(points), flat);
}

TEST(CornerGeometryConvexity, Table) {
  struct Case {
    const char* name;
    CornerList quad;
    bool convex;
  };
  const Case cases[] = {
      {"unit square, clockwise on screen", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, true},
      {"unit square, other winding", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, true},
      {"corners 2 and 3 swapped (bow-tie)", {{0, 0}, {1, 0}, {0, 1}, {1, 1}}, false},
      {"two coincident corners", {{0, 0}, {1, 0}, {1, 0}, {0, 1}}, false},
      {"three corners on a line", {{0, 0}, {0.5, 0}, {1, 0}, {0, 1}}, false},
      {"reflex corner", {{0, 0}, {1, 0}, {0.3, 0.3}, {0, 1}}, false},
      {"three corners", {{0, 0}, {1, 0}, {1, 1}}, false},
      {"five corners", {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0.5}}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(isConvexQuad(c.quad), c.convex) << c.name;
}

TEST(CornerGeometryHitTest, RadiusTiesAndEmptyList) {
  const QRectF rect(0, 0, 1000, 1000);
  const CornerList corners{{0.1, 0.1}, {0.9, 0.1}, {0.9, 0.9}, {0.1, 0.9}};
  EXPECT_EQ(hitTestCorner(corners, {100 + 44, 100}, rect), 0);
  EXPECT_EQ(hitTestCorner(corners, {100 + 44.01, 100}, rect), std::nullopt);
  // Halfway between corners 0 and 1, both exactly 32 pixels away: the lower index wins.
  const QRectF wide(0, 0, 1024, 1024);
  const CornerList close{{0.46875, 0.5}, {0.53125, 0.5}, {0.9, 0.9}, {0.1, 0.9}};
  EXPECT_EQ(hitTestCorner(close, {512, 512}, wide), 0);
  EXPECT_EQ(hitTestCorner({}, {500, 500}, rect), std::nullopt);
}

TEST(CornerGeometryNudge, StepsInImagePixelsClampedToTheImage) {
  expectNear(nudgeCorner({0.999, 0.5}, {10, 0}, {1000, 800}), {1, 0.5});
  expectNear(nudgeCorner({0.5, 0.5}, {-2, 8}, {1000, 800}), {0.498, 0.51});
  expectNear(nudgeCorner({0.001, 0.002}, {-10, -10}, {1000, 800}), {0, 0});
  // No size yet: nothing to step in.
  expectNear(nudgeCorner({0.5, 0.5}, {10, 10}, {0, 0}), {0.5, 0.5});
}

TEST(CornerGeometryFit, Table) {
  struct Case {
    QSizeF image;
    QSizeF canvas;
    QRectF expected;
  };
  const Case cases[] = {
      {{1000, 2000}, {800, 800}, QRectF(QPointF(200, 0), QPointF(600, 800))},
      {{2000, 1000}, {800, 800}, QRectF(QPointF(0, 200), QPointF(800, 600))},
      {{1000, 1000}, {800, 800}, QRectF(0, 0, 800, 800)},
      {{0, 1000}, {800, 600}, QRectF(400, 300, 0, 0)},
      {{1000, 1000}, {800, -1}, QRectF(400, -0.5, 0, 0)},
  };
  for (const Case& c : cases) EXPECT_EQ(fittedImageRect(c.image, c.canvas), c.expected) << c.image.width();
}

TEST(CornerGeometryNormalize, ClampsToTheRectangle) {
  const QRectF rect(QPointF(100, 50), QPointF(300, 450));
  expectNear(toNormalized({20, 10}, rect), {0, 0});
  expectNear(toNormalized({900, 900}, rect), {1, 1});
  expectNear(toNormalized({150, 150}, rect), {0.25, 0.25});
  const QPointF degenerate = toNormalized({5, 5}, QRectF(10, 10, 0, 0));
  EXPECT_FALSE(std::isnan(degenerate.x()) || std::isnan(degenerate.y()));
}

}  // namespace
}  // namespace kavrix
