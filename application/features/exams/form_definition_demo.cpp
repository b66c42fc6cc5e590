/*
 * Produces a made-up answer sheet in two forms, a JSON layout and a PNG picture of the page. Both
 * are computed from the same grid table and millimetre constants, so the drawn bubbles sit on the
 * centres the JSON lists. Change the geometry there, not in one of the two functions. The JSON is
 * built on each call, the picture once per process.
 */
#include "form_definition_demo.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include <nlohmann/json.hpp>

namespace kavrix {

namespace {

using nlohmann::ordered_json;

constexpr double kPageWidthMm = 210;
constexpr double kPageHeightMm = 297;
constexpr double kPixelsPerMm = 4;
constexpr double kRadiusMm = 2;
constexpr double kPitchMm = 6;

struct DemoGrid {
    const char* kind;
    const char* name;
    // Counted from zero: the two answer blocks start at 0 and 20. A negative value marks an
    // identity grid, which gets symbols instead of a question number and is drawn without marks.
    int firstQuestion;
    int rows;
    int columns;
    // The centre of the first bubble, not the grid's edge; the circle reaches one radius further
    // out.
    double leftMm;
    double topMm;
};

// The second answer block comes first, as a learning run on a form numbered across may propose.
const DemoGrid kGrids[] = {
    {"studentNumber", "Öğrenci No", -1, 10, 8, 20, 40},
    {"answers", "", 0, 20, 5, 130, 120},
    {"answers", "", 20, 20, 5, 30, 120},
    {"booklet", "Kitapçık", -1, 4, 1, 140, 50},
};

ordered_json layout() {
    ordered_json grids = ordered_json::array();
    for (const DemoGrid& grid : kGrids) {
        // Centres are listed row by row, so a bubble's index is row * columns + column. In the
        // grid that starts at (130, 120), row 2 and column 3 give (148, 132) at index 13.
        ordered_json centres = ordered_json::array();
        for (int row = 0; row < grid.rows; ++row)
            for (int column = 0; column < grid.columns; ++column)
                centres.push_back({grid.leftMm + column * kPitchMm, grid.topMm + row * kPitchMm});
        // ordered_json keeps keys in the order they are added, so the order of these statements is
        // the order in the output.
        ordered_json entry = {{"kind", grid.kind}, {"name", grid.name}};
        if (grid.firstQuestion >= 0) entry["firstQuestion"] = grid.firstQuestion;
        entry["rows"] = grid.rows;
        entry["columns"] = grid.columns;
        entry["radiusMm"] = kRadiusMm;
        entry["centresMm"] = centres;
        // Identity grids: a digit or a letter per row.
        ordered_json symbols = ordered_json::array();
        // The sign test in the loop condition leaves answer grids with an empty array. Ten rows
        // are taken as digits 0 to 9, another count as letters from A, so the four booklet rows
        // become A to D.
        for (int row = 0; grid.firstQuestion < 0 && row < grid.rows; ++row)
            symbols.push_back(std::string(1, static_cast<char>(grid.rows == 10 ? '0' + row : 'A' + row)));
        entry["symbols"] = symbols;
        grids.push_back(entry);
    }
    // The question and choice totals are written out by hand and must agree with kGrids: two
    // answer blocks of 20 rows make 40, and each has five columns.
    return {{"format", "kavrix-form-layout"},
            {"version", 1},
            {"questions", 40},
            {"choices", 5},
            {"pageMm", {kPageWidthMm, kPageHeightMm}},
            {"registration", {{"kind", "cornerSquares"}}},
            {"grids", grids}};
}

QString drawSheet() {
    const QString path = QDir::temp().filePath(QStringLiteral("kavrix-demo-form-definition.png"));
    // Four pixels per millimetre make the page 840 by 1188 pixels; the drawing below scales its
    // millimetres by the same factor.
    QImage image(static_cast<int>(kPageWidthMm * kPixelsPerMm), static_cast<int>(kPageHeightMm * kPixelsPerMm),
                 QImage::Format_RGB32);
    image.fill(QColor(0xFA, 0xF8, 0xF4));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(0x30, 0x30, 0x30));
    QFont font = painter.font();
    font.setPixelSize(40);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRectF(0, 40, image.width(), 60), Qt::AlignHCenter, QStringLiteral("ANSWER SHEET"));
    painter.setBrush(QColor(0x20, 0x20, 0x20));
    // These are top left corners of 6 mm squares placed 8 mm from the page edges: 196 + 6 + 8 =
    // 210 and 283 + 6 + 8 = 297. They are literals, so another page size needs new ones.
    for (const auto& [x, y] : {std::pair{8.0, 8.0}, {196.0, 8.0}, {196.0, 283.0}, {8.0, 283.0}})
        painter.drawRect(QRectF(x * kPixelsPerMm, y * kPixelsPerMm, 6 * kPixelsPerMm, 6 * kPixelsPerMm));
    painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 2));
    for (const DemoGrid& grid : kGrids)
        for (int row = 0; row < grid.rows; ++row)
            for (int column = 0; column < grid.columns; ++column) {
                // Fills exactly one bubble in each answer row, moving three columns per row: rows
                // 0, 1 and 2 mark columns 0, 3 and 1. Since 20 is a multiple of five, both blocks
                // show the same pattern.
                const bool marked = grid.firstQuestion >= 0 && (row * 3 + grid.firstQuestion) % grid.columns == column;
                painter.setBrush(marked ? QBrush(QColor(0x25, 0x25, 0x25)) : QBrush(Qt::NoBrush));
                painter.drawEllipse(QPointF((grid.leftMm + column * kPitchMm) * kPixelsPerMm,
                                            (grid.topMm + row * kPitchMm) * kPixelsPerMm),
                                    kRadiusMm * kPixelsPerMm, kRadiusMm * kPixelsPerMm);
            }
    // Painting is ended before the save, so the image is no longer in use by the painter when it
    // is written.
    painter.end();
    image.save(path);
    return path;
}

}  // namespace

QString FormDefinitionDemo::layoutJson() { return QString::fromStdString(layout().dump()); }

QString FormDefinitionDemo::flatImagePath() {
    // The static is set on the first call, which draws the file. Later calls return the path
    // without looking at the disk, so the picture has to stay in the temporary folder while the
    // process needs it.
    static const QString path = drawSheet();
    return path;
}

}  // namespace kavrix
