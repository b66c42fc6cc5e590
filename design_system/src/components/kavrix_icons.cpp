/*
 * Turns an icon name into SVG path data. The first lookup builds one hash of all the icons, and
 * later lookups read the same table. Entries combine literal strings with computed shapes; the
 * circle and gear helpers return closed subpaths that begin with an absolute move, so they can be
 * appended to other path data by plain concatenation. Under the odd-even rule each further outline
 * around a point flips it between painted and empty, so an entry cuts a hole by adding an outline
 * and fills it again by adding another.
 */
#include "kavrix_icons.h"

#include <QHash>
#include <QtMath>

namespace kavrix {

namespace {

// QString::number ignores the user's locale, so the decimal sign is a point even where a comma is
// usual; a comma would act as a separator in path data.
QString number(double value) { return QString::number(value, 'f', 2); }

// A full circle as two half arcs (one arc cannot start and end at the same point).
QString circle(double cx, double cy, double r) {
  // Starts at the leftmost point, goes 2r to the right and comes back. circle(12, 13.2, 4.6)
  // starts at 7.40 13.20 and reaches x = 16.60. Both arcs have the same sweep flag, which puts the
  // two halves on opposite sides of the diameter.
  return QStringLiteral("M%1 %2a%3 %3 0 1 0 %4 0a%3 %3 0 1 0 %5 0z")
      .arg(number(cx - r), number(cy), number(r), number(2 * r), number(-2 * r));
}

// A gear of eight teeth around a round hole.
QString gear() {
  constexpr int kTeeth = 8;
  constexpr double kCentre = 12;
  constexpr double kOuterRadius = 10.5;
  constexpr double kRootRadius = 8;
  constexpr double kHoleRadius = 3.2;
  constexpr double kToothHalfAngle = 0.28;   // radians at the tip
  constexpr double kRootHalfAngle = 0.42;    // radians at the root
  QString data;
  for (int i = 0; i < kTeeth; ++i) {
    // The teeth are 45 degrees apart, and the first one points to the right.
    const double angle = 2 * M_PI * i / kTeeth;
    // Radius and angle of the four corners in drawing order: root, tip, tip, root. The line from
    // the last corner to the next tooth's first one forms the gap. The tips reach 10.5 from the
    // centre at 12, so the gear stays between 1.5 and 22.5 on the grid.
    const double points[4][2] = {{kRootRadius, angle - kRootHalfAngle},
                                 {kOuterRadius, angle - kToothHalfAngle},
                                 {kOuterRadius, angle + kToothHalfAngle},
                                 {kRootRadius, angle + kRootHalfAngle}};
    for (int p = 0; p < 4; ++p) {
      // For the second corner of the first tooth, x = 12 + 10.5 cos(-0.28) = 22.09 and y = 12 +
      // 10.5 sin(-0.28) = 9.10.
      const double x = kCentre + points[p][0] * std::cos(points[p][1]);
      const double y = kCentre + points[p][0] * std::sin(points[p][1]);
      // Only the very first corner is a move. Another "M" would start a new subpath and break the
      // gear into separate teeth.
      data += (i == 0 && p == 0 ? QStringLiteral("M") : QStringLiteral("L")) + number(x) + ' ' +
              number(y);
    }
  }
  // The rim has to be closed before the circle, which lies inside it and so becomes the hole.
  return data + QStringLiteral("z") + circle(kCentre, kCentre, kHoleRadius);
}

QHash<QString, QString> buildTable() {
  // Four corner brackets, shared by the two icons that show a frame around something.
  const QString frameCorners = QStringLiteral(
      "M3 3h6v2H5v4H3z M15 3h6v6h-2V5h-4z M3 15h2v4h4v2H3z M19 15h2v6h-6v-2h4z");
  // Concentric circles show the fill rule at work: "radioChecked" has radii 10, 8 and 4.8, which
  // paints the ring from 8 to 10, leaves 4.8 to 8 empty and paints the dot. A new icon must wind
  // its outlines around each other with the same count in mind.
  return {
      {QStringLiteral("dashboard"),
       QStringLiteral("M3 3h8v8H3z M13 3h8v8h-8z M3 13h8v8H3z M13 13h8v8h-8z")},
      {QStringLiteral("assignment"),
       QStringLiteral("M5 4h4a3 3 0 0 1 6 0h4v18H5z M7 6v14h10V6h-2v2H9V6z "
                      "M9 11h6v1.6H9z M9 14.5h6v1.6H9z")},
      {QStringLiteral("barChart"),
       QStringLiteral("M4 19.5h16v1.8H4z M5 11h3v7H5z M10.5 5h3v13h-3z M16 13h3v5h-3z")},
      {QStringLiteral("settings"), gear()},
      {QStringLiteral("bolt"), QStringLiteral("M13.5 2L4.5 13.5h6.5L9.5 22 19.5 10h-6.5z")},
      {QStringLiteral("camera"),
       QStringLiteral("M2.5 7h4.5l2-3h6l2 3h4.5v13h-19z") + circle(12, 13.2, 4.6) +
           circle(12, 13.2, 2.6)},
      {QStringLiteral("photoLibrary"),
       QStringLiteral("M6 2h16v16H6z M8 4v12h12V4z M9.5 14.5l3-4 2.2 2.7 1.8-2.2 2.5 3.5z "
                      "M2 6h2v14h14v2H2z")},
      {QStringLiteral("folder"), QStringLiteral("M2 4.5h7.5l2 2.5H22v13H2z")},
      {QStringLiteral("add"),
       QStringLiteral("M11 4h2v7h7v2h-7v7h-2v-7H4v-2h7z")},
      {QStringLiteral("warning"),
       QStringLiteral("M12 2L1 21h22z M12 6.2L4.6 19h14.8z M11 10h2v5h-2z M11 16h2v2h-2z")},
      {QStringLiteral("documentScanner"),
       frameCorners + QStringLiteral(" M7.5 8h9v1.8h-9z M7.5 11.1h9v1.8h-9z M7.5 14.2h6v1.8h-6z")},
      {QStringLiteral("speed"),
       QStringLiteral("M2 17a10 10 0 0 1 20 0h-2.2a7.8 7.8 0 0 0-15.6 0z "
                      "M10.6 16.2L16.6 9.2 13.3 17.6z") +
           circle(12, 17, 1.9)},
      {QStringLiteral("radioChecked"),
       circle(12, 12, 10) + circle(12, 12, 8) + circle(12, 12, 4.8)},
      {QStringLiteral("centerFocus"), frameCorners + circle(12, 12, 3.2)},
      {QStringLiteral("brokenImage"),
       QStringLiteral("M3 3h18v9l-3-3-4 4-4-4-4 4-3-3z M3 14l3 3 4-4 4 4 4-4 3 3v4H3z")},
      {QStringLiteral("check"), QStringLiteral("M9 16.2L4.8 12l-1.4 1.4L9 19 21 7l-1.4-1.4z")},
      {QStringLiteral("back"),
       QStringLiteral("M20 11H7.8l5.6-5.6L12 4l-8 8 8 8 1.4-1.4L7.8 13H20z")},
      {QStringLiteral("close"),
       QStringLiteral("M6.4 5L12 10.6 17.6 5 19 6.4 13.4 12 19 17.6 17.6 19 12 13.4 6.4 19 "
                      "5 17.6 10.6 12 5 6.4z")},
      {QStringLiteral("chevronRight"), QStringLiteral("M9 6l1.4-1.4L17.8 12l-7.4 7.4L9 18l6-6z")},
      {QStringLiteral("cloud"),
       QStringLiteral("M6.5 19a4.5 4.5 0 0 1-.4-9A6 6 0 0 1 17.6 8.6 5.2 5.2 0 0 1 17.5 19z")},
      {QStringLiteral("school"),
       QStringLiteral("M12 3L1 9l11 6 9-4.9V17h2V9z M5 13.2v4L12 21l7-3.8v-4L12 17z")},
      {QStringLiteral("memory"),
       QStringLiteral("M6 6h12v12H6z M8.5 8.5v7h7v-7z M8 2h2v3H8z M14 2h2v3h-2z M8 19h2v3H8z "
                      "M14 19h2v3h-2z M2 8h3v2H2z M2 14h3v2H2z M19 8h3v2h-3z M19 14h3v2h-3z")},
      {QStringLiteral("palette"),
       circle(12, 12, 10) + circle(7.5, 10.5, 1.6) + circle(11, 6.8, 1.6) +
           circle(15.5, 8.5, 1.6) + circle(13.5, 16.5, 2.2)},
      {QStringLiteral("info"),
       circle(12, 12, 10) + circle(12, 12, 8.2) + QStringLiteral(" M11 10.5h2v6.5h-2z") +
           circle(12, 7.9, 1.25)},
      {QStringLiteral("edit"),
       QStringLiteral("M3 17.2V21h3.8L17.8 10 14 6.2z "
                      "M20.7 7a1 1 0 0 0 0-1.4l-2.3-2.3a1 1 0 0 0-1.4 0l-1.8 1.8 3.7 3.7z")},
  };
}

}  // namespace

QString KavrixIcons::path(const QString& name) {
  // Initialised once, on the first call. Names are matched exactly, including upper and lower
  // case.
  static const QHash<QString, QString> table = buildTable();
  return table.value(name);
}

}  // namespace kavrix
