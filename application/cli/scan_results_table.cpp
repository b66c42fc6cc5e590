/*
 * Builds three texts from the same list of records: the table, the summary line and the list of
 * rejected files. The table needs all its cells as text before any line can be laid out, because a
 * column's width depends on every row. A record counts as read when it holds a result. Nothing is
 * printed here; the caller gets strings.
 */
#include "scan_results_table.h"

#include "scan_file_status.h"
#include "scan_result_texts.h"
#include "terminal_text.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace kavrix {

namespace {

constexpr auto kColumnGap = "  ";
constexpr auto kNoValue = "-";
constexpr double kMillisecondsPerSecond = 1000.0;

enum class Align { left, right };

struct Column {
    QString title;
    Align align;
};

// Titles and cells are matched by position alone, so the order here must be the order in rowOf.
// The size of this array also sets the length of Row and of the widths. A new column needs a cell
// at the same place in both returns of rowOf: a missing one still compiles, shifts the cells after
// it and leaves the last one empty.
const std::array<Column, 10> kColumns{{
    {QStringLiteral("Dosya"), Align::left},
    {QStringLiteral("Öğrenci No"), Align::left},
    {QStringLiteral("Ad Soyad"), Align::left},
    {QStringLiteral("Kitapçık"), Align::left},
    {QStringLiteral("İşaretli"), Align::right},
    {QStringLiteral("Boş"), Align::right},
    {QStringLiteral("Doğru"), Align::right},
    {QStringLiteral("Yanlış"), Align::right},
    {QStringLiteral("Net"), Align::right},
    {QStringLiteral("Durum"), Align::left},
}};

using Row = std::array<QString, kColumns.size()>;

// Escaping happens before the widths are measured, so an escape character is counted as the four
// cells of its visible form.
QString shown(const std::string& text) {
    return text.empty() ? QString::fromLatin1(kNoValue) : terminalSafe(QString::fromStdString(text));
}

Row rowOf(const BatchScanFileProgress& record) {
    const QString none = QString::fromLatin1(kNoValue);
    const QString status = scanFileStatus(record);
    const QString name = terminalSafe(record.displayName());
    // Without a result there is nothing to read the middle cells from, so this return must come
    // before the dereference below.
    if (!record.result) return {name, none, none, none, none, none, none, none, none, status};
    const OmrSheetResult& sheet = *record.result;
    // A sheet of another exam was scored against a key that is not its own: no score is shown.
    const bool scored = !sheet.openReviewReason();
    // The marked and blank counts appear for every read sheet; only the three score cells turn
    // into dashes when the sheet is not scored.
    return {name,
            shown(sheet.studentNumber),
            shown(sheet.studentName),
            shown(sheet.booklet),
            QString::number(sheet.markedCount()),
            QString::number(sheet.emptyCount()),
            scored ? QString::number(sheet.correctCount) : none,
            scored ? QString::number(sheet.wrongCount) : none,
            scored ? netScoreText(sheet.netScore) : none,
            status};
}

// Expects widths in terminal cells that are at least as large as the row's own. In the
// right-aligned "Doğru" column, five cells wide, a 7 becomes four blanks and the digit, so units
// line up under each other.
QString lineOf(const Row& row, const std::array<qsizetype, kColumns.size()>& widths) {
    QStringList cells;
    for (std::size_t i = 0; i < row.size(); ++i) {
        const bool last = i + 1 == row.size();
        if (kColumns[i].align == Align::right) {
            cells.append(padStart(row[i], widths[i]));
        } else {
            // The last column is not padded: no trailing blanks.
            cells.append(last ? row[i] : padEnd(row[i], widths[i]));
        }
    }
    return cells.join(QString::fromLatin1(kColumnGap)) + QLatin1Char('\n');
}

}  // namespace

QString scanResultsTable(const std::vector<BatchScanFileProgress>& records) {
    std::vector<Row> rows;
    Row header;
    for (std::size_t i = 0; i < kColumns.size(); ++i) header[i] = kColumns[i].title;
    // The header is measured along with the data rows, so a column is at least as wide as its
    // title, and an empty run still prints the titles.
    rows.push_back(header);
    for (const BatchScanFileProgress& record : records) rows.push_back(rowOf(record));

    std::array<qsizetype, kColumns.size()> widths{};
    for (const Row& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], terminalWidth(row[i]));
    }
    QString table;
    for (const Row& row : rows) table += lineOf(row, widths);
    return table;
}

QString scanSummaryLine(const std::vector<BatchScanFileProgress>& records, std::chrono::milliseconds elapsed) {
    const auto read = std::count_if(records.begin(), records.end(),
                                    [](const BatchScanFileProgress& record) { return record.result.has_value(); });
    const auto rejected = static_cast<qsizetype>(records.size()) - read;
    // A stack's later pages are records of a file already counted.
    const auto files = std::count_if(records.begin(), records.end(),
                                     [](const BatchScanFileProgress& record) { return record.page <= 1; });
    // Pages are named only when the two counts differ; otherwise the second number would repeat
    // the first.
    const QString counted = files == static_cast<qsizetype>(records.size())
                                ? QStringLiteral("%1 dosya").arg(files)
                                : QStringLiteral("%1 dosya · %2 sayfa").arg(files).arg(records.size());
    return QStringLiteral("%1 · %2 okundu · %3 reddedildi · %4 sn\n")
        .arg(counted)
        .arg(read)
        .arg(rejected)
        .arg(static_cast<double>(elapsed.count()) / kMillisecondsPerSecond, 0, 'f', 2);
}

QString rejectedFilesList(const std::vector<BatchScanFileProgress>& records) {
    QString list;
    for (const BatchScanFileProgress& record : records) {
        if (record.result) continue;
        // Both texts are filled in by one call, so a "%2" inside a file name stays as it is.
        list += QStringLiteral("  %1: %2\n").arg(terminalSafe(record.displayName()), rejectionReasonText(record));
    }
    return list.isEmpty() ? list : QStringLiteral("Okunamayan dosyalar:\n") + list;
}

}  // namespace kavrix
