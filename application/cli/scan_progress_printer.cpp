/*
 * Turns each finished record into a log line or a redrawn bar, depending on the style fixed at
 * construction. Call fileDone as records finish and finish after the last one. Two flags carry
 * state between the calls: whether a bar line is still open, and whether the counts have turned
 * into pages.
 */
#include "scan_progress_printer.h"

#include "cli_console.h"
#include "scan_file_status.h"
#include "terminal_text.h"

#include <QString>

#include <cmath>
#include <utility>

namespace kavrix {

namespace {

constexpr int kBarCells = 24;
constexpr double kMillisecondsPerSecond = 1000.0;
constexpr int kSecondsPerMinute = 60;
// Back to the start of the line, then the rest of the old line cleared.
constexpr auto kRedrawStart = "\r";
constexpr auto kClearToEnd = "\x1b[K";

// Rounds up, so 00:00 appears only when no time is left: 61.2 seconds becomes 62 and prints 01:02.
// Minutes are not split into hours, so 3600 seconds prints 60:00.
QString remainingText(double secondsLeft) {
    const auto whole = static_cast<long long>(std::ceil(secondsLeft));
    return QStringLiteral("%1:%2")
        .arg(whole / kSecondsPerMinute, 2, 10, QLatin1Char('0'))
        .arg(whole % kSecondsPerMinute, 2, 10, QLatin1Char('0'));
}

QString barText(int done, int total, const QString& unit, std::chrono::milliseconds elapsed) {
    // Integer division rounds down, so the last cell fills only when `done` reaches `total`: 99 of
    // 100 gives 99 * 24 / 100 = 23 cells. A total of zero gives a full bar instead of a division
    // by zero.
    const int filled = total > 0 ? done * kBarCells / total : kBarCells;
    const QString bar = QString(filled, QChar(0x2588)) + QString(kBarCells - filled, QChar(0x2591));
    const double seconds = static_cast<double>(elapsed.count()) / kMillisecondsPerSecond;
    const double rate = seconds > 0 ? done / seconds : 0;
    // The rate is the average since the start: 30 records in 10 seconds is 3.0 per second, so 60
    // more need 20 seconds. With no time passed or nothing done the rate is zero, and dashes
    // replace the division.
    const QString left = rate > 0 ? remainingText((total - done) / rate) : QStringLiteral("--:--");
    return QStringLiteral("%1 %2/%3 %4 · %5 form/sn · kalan %6")
        .arg(bar)
        .arg(done)
        .arg(total)
        .arg(unit)
        .arg(rate, 0, 'f', 1)
        .arg(left);
}

}  // namespace

ScanProgressPrinter::ScanProgressPrinter(Style style, Output output) : _style(style), _output(std::move(output)) {}

ScanProgressPrinter::Style ScanProgressPrinter::styleForStandardError() {
    return isTerminal(stderr) ? Style::bar : Style::lines;
}

void ScanProgressPrinter::fileDone(const BatchScanFileProgress& record, std::chrono::milliseconds elapsed) {
    if (_style == Style::lines) {
        // Name and status go in through one two-argument call, so a file name that contains "%4"
        // is not taken for the status placeholder.
        _output(QStringLiteral("%1/%2 %3: %4\n")
                    .arg(record.completed)
                    .arg(record.total)
                    .arg(terminalSafe(record.displayName()), scanFileStatus(record)));
        return;
    }
    // A page of a multi-page document: from now on the counts are pages, not files.
    _pagesCounted = _pagesCounted || record.page > 0;
    const QString unit = _pagesCounted ? QStringLiteral("sayfa") : QStringLiteral("dosya");
    _output(QString::fromLatin1(kRedrawStart) + barText(record.completed, record.total, unit, elapsed) +
            QString::fromLatin1(kClearToEnd));
    _barShown = true;
}

void ScanProgressPrinter::finish() {
    // Clearing the flag below makes a second call print nothing.
    if (_barShown) _output(QStringLiteral("\n"));
    _barShown = false;
}

}  // namespace kavrix
