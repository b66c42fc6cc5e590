/*
 * Composes the general usage and help texts from the command specs. The usage block has one
 * aligned line per command and a few fixed lines for the application itself; the full help puts
 * the version before that block and a section with each command's options after it.
 */
#include "cli_help.h"

#include "forms_print_command.h"
#include "kavrix_version.h"
#include "layout_learn_command.h"
#include "read_command.h"
#include "scan_command.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <vector>

namespace kavrix {

namespace {

struct UsageLine {
    QString command;
    QString meaning;
};

constexpr qsizetype kIndent = 2;
constexpr qsizetype kGap = 2;

// The order here is the order of the usage lines and of the help sections; the array size has to
// grow with a new command.
std::array<const CliCommandSpec*, 4> commandSpecs() {
    return {&scanCommandSpec(), &readCommandSpec(), &formsPrintCommandSpec(), &layoutLearnCommandSpec()};
}

// A summary may span several lines, but only one fits the aligned column.
QString firstLine(const QString& text) { return text.section(QLatin1Char('\n'), 0, 0); }

QString usageLines() {
    std::vector<UsageLine> lines{{QStringLiteral("Kavrix"), QStringLiteral("Masaüstü uygulamasını açar.")}};
    for (const CliCommandSpec* commandSpec : commandSpecs())
        lines.push_back({commandUsageLine(*commandSpec), firstLine(commandSpec->summary)});
    lines.push_back(
        {QStringLiteral("Kavrix --screenshots KLASÖR"), QStringLiteral("Her ekranın resmini KLASÖR içine yazar.")});
    lines.push_back({QStringLiteral("Kavrix --version"), QStringLiteral("Sürümü yazar.")});
    lines.push_back({QStringLiteral("Kavrix --help"), QStringLiteral("Bu yardımı yazar.")});
    qsizetype width = 0;
    // Measured after the fixed lines are added, so they share the column too.
    for (const UsageLine& line : lines) width = std::max(width, line.command.size());
    QString text;
    for (const UsageLine& line : lines) {
        text += QString(kIndent, QLatin1Char(' ')) + line.command.leftJustified(width) +
                QString(kGap, QLatin1Char(' ')) + line.meaning + QLatin1Char('\n');
    }
    return text;
}

}  // namespace

QString generalUsageText() { return QStringLiteral("Kullanım:\n") + usageLines(); }

QString generalHelpText() {
    QString text =
        QStringLiteral("Kavrix %1 — optik form okuma\n\n").arg(QString::fromLatin1(kVersionText)) + generalUsageText();
    for (const CliCommandSpec* commandSpec : commandSpecs()) {
        // Takes the spec's options as they stand, without the help option that commandHelpText
        // appends.
        text += QStringLiteral("\n%1\n%2\n\nSeçenekler:\n%3")
                    .arg(commandUsageLine(*commandSpec), commandSpec->summary, optionsHelpText(commandSpec->options));
    }
    return text;
}

}  // namespace kavrix
