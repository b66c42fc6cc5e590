#include "exporters/sekonic_dat_result_exporter.h"

#include <QString>

namespace kavrix {

namespace {

constexpr qsizetype kStudentNumberWidth = 10;
constexpr qsizetype kStudentNameWidth = 24;
constexpr qsizetype kBookletWidth = 2;
constexpr QChar kPadding = u' ';
constexpr char kLineEnd = '\n';

// The text padded with spaces and cut to exactly `width` UTF-16 code units. A character outside the
// Basic Multilingual Plane that the cut would halve is left out whole, so the bytes stay valid UTF-8.
// A line break inside the text becomes a space: it would split the record into two lines.
std::string fixedWidthColumn(const std::string& text, qsizetype width) {
    QString column = QString::fromStdString(text);
    column.replace(u'\r', kPadding).replace(u'\n', kPadding);
    if (column.size() > width) {
        column.truncate(width);
        if (column.back().isHighSurrogate()) column.chop(1);
    }
    return column.leftJustified(width, kPadding).toStdString();
}

std::string datLine(const OmrSheetResult& result) {
    std::string line = fixedWidthColumn(result.studentNumber, kStudentNumberWidth);
    line += fixedWidthColumn(result.studentName, kStudentNameWidth);
    line += fixedWidthColumn(result.booklet, kBookletWidth);
    line += result.answersString();
    line += kLineEnd;
    return line;
}

}  // namespace

std::string SekonicDatResultExporter::exportResults(const SheetResultList& results, const ExamTemplate&) const {
    std::string text;
    for (const SheetResultPtr& result : results) text += datLine(*result);
    return text;
}

}  // namespace kavrix
