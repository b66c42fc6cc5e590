/*
 * Holds the icon table and hands out path data by name. The table is built on the first lookup
 * from literal outlines and from helpers that compute circles and a gear. Each outline starts with
 * an absolute M, so pieces can be joined in any order, but where two of them overlap the odd-even
 * rule leaves a hole. The coordinates assume a grid of 24: changing kGridSize alone would alter
 * the viewBox in KavrixIconPainter and leave the artwork as it is.
 */
#include "kavrix_icons.h"

#include <QHash>
#include <QtMath>

namespace kavrix {

namespace {

// QString::number ignores the locale, so the decimal sign is a point as SVG needs, and 'f' rules
// out exponents. Two decimals keep a hundredth of a grid unit.
QString number(double value) { return QString::number(value, 'f', 2); }

// A full circle as two half arcs (one arc cannot start and end at the same point).
QString circle(double cx, double cy, double r) {
    // Starts at the leftmost point, goes half way round to the rightmost and comes back. %3 serves
    // as both radii, %4 and %5 are the relative steps 2r and -2r, which must add up to zero to
    // close the circle. For circle(12, 12, 10) this gives M2.00 12.00, an arc by 20.00 and an arc
    // by -20.00.
    return QStringLiteral("M%1 %2a%3 %3 0 1 0 %4 0a%3 %3 0 1 0 %5 0z")
        .arg(number(cx - r), number(cy), number(r), number(2 * r), number(-2 * r));
}

// A gear of eight teeth around a round hole.
QString gear() {
    constexpr int kTeeth = 8;
    constexpr double kCentre = 12;
    // Must stay below 12, the distance from the centre to the edge of the grid; 10.5 leaves 1.5
    // units free.
    constexpr double kOuterRadius = 10.5;
    constexpr double kRootRadius = 8;
    constexpr double kHoleRadius = 3.2;
    constexpr double kToothHalfAngle = 0.28;  // radians at the tip
    constexpr double kRootHalfAngle = 0.42;   // radians at the root
    QString data;
    for (int i = 0; i < kTeeth; ++i) {
        // The teeth are 45 degrees apart and the first one points right, at angle 0. In SVG y
        // grows downwards, so larger angles run clockwise.
        const double angle = 2 * M_PI * i / kTeeth;
        const double points[4][2] = {{kRootRadius, angle - kRootHalfAngle},
                                     {kOuterRadius, angle - kToothHalfAngle},
                                     {kOuterRadius, angle + kToothHalfAngle},
                                     {kRootRadius, angle + kRootHalfAngle}};
        for (int p = 0; p < 4; ++p) {
            // Polar to grid coordinates. The first corner has radius 8 and angle -0.42, which
            // gives x = 12 + 7.30 = 19.30 and y = 12 - 3.26 = 8.74.
            const double x = kCentre + points[p][0] * std::cos(points[p][1]);
            const double y = kCentre + points[p][0] * std::sin(points[p][1]);
            // Only the very first corner moves the pen; a later M would start a new outline and
            // break the gear into separate teeth.
            data += (i == 0 && p == 0 ? QStringLiteral("M") : QStringLiteral("L")) + number(x) + ' ' + number(y);
        }
    }
    // z closes the rim back to its first corner before the hole begins as an outline of its own,
    // which the odd-even rule then leaves empty.
    return data + QStringLiteral("z") + circle(kCentre, kCentre, kHoleRadius);
}

QHash<QString, QString> buildTable() {
    // Four corner brackets that leave the middle free, shared by documentScanner, centerFocus and
    // cropFree, so an edit here changes all three. What the first two add inside must keep clear
    // of the brackets, or the overlap would turn into a hole.
    const QString frameCorners =
        QStringLiteral("M3 3h6v2H5v4H3z M15 3h6v6h-2V5h-4z M3 15h2v4h4v2H3z M19 15h2v6h-6v-2h4z");
    // Nesting decides what is filled. In radioChecked the band between radii 10 and 8 lies inside
    // one circle and is painted, the band down to 4.8 lies inside two and stays empty, and the
    // centre lies inside three and is painted again. Numbers may run together as SVG allows: 1.1.9
    // in delete reads as 1.1 and 0.9, so a point removed there would shift the values after it.
    return {
        {QStringLiteral("dashboard"), QStringLiteral("M3 3h8v8H3z M13 3h8v8h-8z M3 13h8v8H3z M13 13h8v8h-8z")},
        {QStringLiteral("assignment"), QStringLiteral("M5 4h4a3 3 0 0 1 6 0h4v18H5z M7 6v14h10V6h-2v2H9V6z "
                                                      "M9 11h6v1.6H9z M9 14.5h6v1.6H9z")},
        {QStringLiteral("barChart"), QStringLiteral("M4 19.5h16v1.8H4z M5 11h3v7H5z M10.5 5h3v13h-3z M16 13h3v5h-3z")},
        {QStringLiteral("settings"), gear()},
        {QStringLiteral("bolt"), QStringLiteral("M13.5 2L4.5 13.5h6.5L9.5 22 19.5 10h-6.5z")},
        {QStringLiteral("camera"),
         QStringLiteral("M2.5 7h4.5l2-3h6l2 3h4.5v13h-19z") + circle(12, 13.2, 4.6) + circle(12, 13.2, 2.6)},
        {QStringLiteral("photoLibrary"),
         QStringLiteral("M6 2h16v16H6z M8 4v12h12V4z M9.5 14.5l3-4 2.2 2.7 1.8-2.2 2.5 3.5z "
                        "M2 6h2v14h14v2H2z")},
        {QStringLiteral("folder"), QStringLiteral("M2 4.5h7.5l2 2.5H22v13H2z")},
        {QStringLiteral("add"), QStringLiteral("M11 4h2v7h7v2h-7v7h-2v-7H4v-2h7z")},
        {QStringLiteral("warning"),
         QStringLiteral("M12 2L1 21h22z M12 6.2L4.6 19h14.8z M11 10h2v5h-2z M11 16h2v2h-2z")},
        {QStringLiteral("documentScanner"),
         frameCorners + QStringLiteral(" M7.5 8h9v1.8h-9z M7.5 11.1h9v1.8h-9z M7.5 14.2h6v1.8h-6z")},
        {QStringLiteral("speed"), QStringLiteral("M2 17a10 10 0 0 1 20 0h-2.2a7.8 7.8 0 0 0-15.6 0z "
                                                 "M10.6 16.2L16.6 9.2 13.3 17.6z") +
                                      circle(12, 17, 1.9)},
        {QStringLiteral("radioChecked"), circle(12, 12, 10) + circle(12, 12, 8) + circle(12, 12, 4.8)},
        {QStringLiteral("centerFocus"), frameCorners + circle(12, 12, 3.2)},
        {QStringLiteral("brokenImage"),
         QStringLiteral("M3 3h18v9l-3-3-4 4-4-4-4 4-3-3z M3 14l3 3 4-4 4 4 4-4 3 3v4H3z")},
        {QStringLiteral("check"), QStringLiteral("M9 16.2L4.8 12l-1.4 1.4L9 19 21 7l-1.4-1.4z")},
        {QStringLiteral("back"), QStringLiteral("M20 11H7.8l5.6-5.6L12 4l-8 8 8 8 1.4-1.4L7.8 13H20z")},
        {QStringLiteral("close"), QStringLiteral("M6.4 5L12 10.6 17.6 5 19 6.4 13.4 12 19 17.6 17.6 19 12 13.4 6.4 19 "
                                                 "5 17.6 10.6 12 5 6.4z")},
        {QStringLiteral("chevronRight"), QStringLiteral("M9 6l1.4-1.4L17.8 12l-7.4 7.4L9 18l6-6z")},
        {QStringLiteral("cloud"),
         QStringLiteral("M6.5 19a4.5 4.5 0 0 1-.4-9A6 6 0 0 1 17.6 8.6 5.2 5.2 0 0 1 17.5 19z")},
        {QStringLiteral("school"), QStringLiteral("M12 3L1 9l11 6 9-4.9V17h2V9z M5 13.2v4L12 21l7-3.8v-4L12 17z")},
        {QStringLiteral("memory"),
         QStringLiteral("M6 6h12v12H6z M8.5 8.5v7h7v-7z M8 2h2v3H8z M14 2h2v3h-2z M8 19h2v3H8z "
                        "M14 19h2v3h-2z M2 8h3v2H2z M2 14h3v2H2z M19 8h3v2h-3z M19 14h3v2h-3z")},
        {QStringLiteral("palette"), circle(12, 12, 10) + circle(7.5, 10.5, 1.6) + circle(11, 6.8, 1.6) +
                                        circle(15.5, 8.5, 1.6) + circle(13.5, 16.5, 2.2)},
        {QStringLiteral("info"),
         circle(12, 12, 10) + circle(12, 12, 8.2) + QStringLiteral(" M11 10.5h2v6.5h-2z") + circle(12, 7.9, 1.25)},
        {QStringLiteral("edit"), QStringLiteral("M3 17.2V21h3.8L17.8 10 14 6.2z "
                                                "M20.7 7a1 1 0 0 0 0-1.4l-2.3-2.3a1 1 0 0 0-1.4 0l-1.8 1.8 3.7 3.7z")},
        // Review screens.
        {QStringLiteral("download"),
         QStringLiteral("M11 3h2v9.2l3.6-3.6 1.4 1.4-6 6-6-6 1.4-1.4 3.6 3.6z M4 18h16v2H4z")},
        {QStringLiteral("send"), QStringLiteral("M2 21l21-9L2 3v7l15 2-15 2z")},
        {QStringLiteral("delete"),
         QStringLiteral("M6 19c0 1.1.9 2 2 2h8c1.1 0 2-.9 2-2V7H6v12z M19 4h-3.5l-1-1h-5l-1 1H5v2h14z")},
        {QStringLiteral("grid"), QStringLiteral("M3 3h8v8H3z M5 5v4h4V5z M13 3h8v8h-8z M15 5v4h4V5z M3 13h8v8H3z "
                                                "M5 15v4h4v-4z M13 13h8v8h-8z M15 15v4h4v-4z")},
        {QStringLiteral("dataObject"), QStringLiteral("M8 3h2v2H8v5a2 2 0 0 1-2 2a2 2 0 0 1 2 2v5h2v2H8a2 2 0 0 1-2-2"
                                                      "v-4a2 2 0 0 0-2-2v-2a2 2 0 0 0 2-2V5a2 2 0 0 1 2-2z M16 3"
                                                      "a2 2 0 0 1 2 2v4a2 2 0 0 0 2 2v2a2 2 0 0 0-2 2v4a2 2 0 0 1-2 2"
                                                      "h-2v-2h2v-5a2 2 0 0 1 2-2a2 2 0 0 1-2-2V5h-2V3z")},
        {QStringLiteral("copy"), QStringLiteral("M8 7h12v15H8z M10 9v11h8V9z M4 2h12v2H6v13H4z")},
        {QStringLiteral("save"), QStringLiteral("M3 3h14l4 4v14H3z M5 5v14h14V7.8L16.2 5H15v4H7V5z M9 5v2h4V5z "
                                                "M12 12a3 3 0 1 0 0 6a3 3 0 1 0 0-6z")},
        {QStringLiteral("crop"), QStringLiteral("M5 1h2v16h16v2h-4v4h-2v-4H5V7H1V5h4z M9 5h10v10h-2V7H9z")},
        {QStringLiteral("expandLess"), QStringLiteral("M7.4 15.4L12 10.8l4.6 4.6L18 14l-6-6-6 6z")},
        {QStringLiteral("expandMore"), QStringLiteral("M7.4 8.6L12 13.2l4.6-4.6L18 10l-6 6-6-6z")},
        // Corner editing, export and the suspect resolver.
        {QStringLiteral("undo"),
         QStringLiteral("M12.5 8c-2.6 0-5 1-6.9 2.6L2 7v9h9l-3.6-3.6c1.4-1.2 3.2-1.9 5.1-1.9 3.5 0 6.5 2.3 "
                        "7.6 5.5l2.4-.8C21 11.5 17.1 8 12.5 8z")},
        {QStringLiteral("fullscreen"),
         QStringLiteral("M2 2h7v2H4v5H2z M15 2h7v7h-2V4h-5z M2 15h2v5h5v2H2z M20 15h2v7h-7v-2h5z")},
        {QStringLiteral("autoFix"),
         QStringLiteral("M2.6 19.8L16.8 5.6l1.6 1.6L4.2 21.4z M19 1l.9 2.1L22 4l-2.1.9L19 7l-.9-2.1L16 4"
                        "l2.1-.9z M9 2l.6 1.4L11 4l-1.4.6L9 6l-.6-1.4L7 4l1.4-.6z M20 11l.6 1.4L22 13"
                        "l-1.4.6L20 15l-.6-1.4L18 13l1.4-.6z")},
        {QStringLiteral("refresh"),
         QStringLiteral("M17.65 6.35A8 8 0 1 0 19.73 14h-2.08A6 6 0 1 1 12 6c1.66 0 3.14.69 4.22 1.78L13 11h7V4z")},
        {QStringLiteral("moreVert"), QStringLiteral("M10 4h4v4h-4z M10 10h4v4h-4z M10 16h4v4h-4z")},
        {QStringLiteral("cloudUpload"),
         QStringLiteral("M6.5 20a4.5 4.5 0 0 1-.4-9A6 6 0 0 1 17.6 9.6 5.2 5.2 0 0 1 17.5 20z "
                        "M12 9l-4 4h3v4h2v-4h3z")},
        // Scanning screens.
        {QStringLiteral("cropFree"), frameCorners},
        {QStringLiteral("portraitCrop"), QStringLiteral("M6 2h12v20H6z M8 4v16h8V4z")},
        {QStringLiteral("factCheck"), QStringLiteral("M2 4h20v16H2z M4 6v12h16V6z M6 8h6v2H6z M6 12h6v2H6z "
                                                     "M13 13.4l1.4-1.4 1.6 1.6 3-3 1.4 1.4-4.4 4.4z")},
        {QStringLiteral("openInNew"),
         QStringLiteral("M4 4h7v2H6v12h12v-5h2v7H4z M13 3h8v8h-2V6.4l-7.3 7.3-1.4-1.4L17.6 5H13z")},
        {QStringLiteral("image"), QStringLiteral("M3 4h18v16H3z M5 6v12h14V6z M6 16l3.5-4.5 2.5 3 3.5-4.5L18 16z "
                                                 "M8.5 7.5a1.5 1.5 0 1 0 0 3a1.5 1.5 0 1 0 0-3z")},
        {QStringLiteral("search"),
         QStringLiteral("M10 3a7 7 0 1 0 0 14a7 7 0 1 0 0-14z M10 5a5 5 0 1 1 0 10a5 5 0 1 1 0-10z "
                        "M15 16.4l1.4-1.4 5.6 5.6-1.4 1.4z")},
        {QStringLiteral("description"),
         QStringLiteral("M5 2h10l5 5v15H5z M7 4v16h11V8h-4V4z M9 11h7v2H9z M9 15h7v2H9z")},
        {QStringLiteral("sparkle"), QStringLiteral("M10 2l2.2 5.8L18 10l-5.8 2.2L10 18l-2.2-5.8L2 10l5.8-2.2z "
                                                   "M18 14l1 2.5 2.5 1-2.5 1L18 21l-1-2.5-2.5-1 2.5-1z")},
        {QStringLiteral("noCamera"),
         QStringLiteral("M2 7h4l2-3h8l2 3h4v14H2z M4 9v10h16V9z M12 10.5a3.5 3.5 0 1 0 0 7a3.5 3.5 0 1 0 0-7z")},
        {QStringLiteral("slash"), QStringLiteral("M3.4 2L22 20.6 20.6 22 2 3.4z")},
    };
}

}  // namespace

QString KavrixIcons::path(const QString& name) {
    // Built on the first call and kept until the program ends; C++ runs the initialisation of a
    // local static once, even when several threads arrive together.
    static const QHash<QString, QString> table = buildTable();
    // value() returns an empty string for a missing key and, unlike operator[], does not insert
    // it, so unknown names do not grow the table. svgDocument() relies on the empty result.
    return table.value(name);
}

}  // namespace kavrix
