#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kavrix {

// What a headless command accepts: its words, its one positional argument (if any) and its
// options. The parser, the usage line and the help text are all made from it.
struct CliCommandSpec {
    // "scan", "read", "forms print".
    QString words;
    // "KLASÖR", "GÖRSEL"; empty when the command takes none.
    QString positionalName;
    // One line for the general help.
    QString summary;
    QList<QCommandLineOption> options;
};

// "Kavrix scan KLASÖR [seçenekler]".
QString commandUsageLine(const CliCommandSpec& commandSpec);
// One aligned line per option: names, value name and description.
QString optionsHelpText(const QList<QCommandLineOption>& options);
QString commandHelpText(const CliCommandSpec& commandSpec);

// Prints the message, the usage line and where the help is; returns kExitUsage.
int usageError(const CliCommandSpec& commandSpec, const QString& message);

// Parses the command's arguments (program name first, command words left out) into `parser`.
// Absent: go on. Otherwise the exit code to end with: success after the help was shown,
// kExitUsage after a usage error (already printed).
std::optional<int> parseCommandLine(QCommandLineParser& parser, const CliCommandSpec& commandSpec,
                                    const QStringList& arguments);

}  // namespace kavrix
