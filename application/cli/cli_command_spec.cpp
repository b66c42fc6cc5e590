/*
 * Turns one command spec into parser setup, usage line, help text and error messages.
 * parseCommandLine adds the help option to the spec's own options, parses, and then settles parse
 * errors, the help request and the number of positional arguments, in that order. An empty return
 * value lets the caller go on with the filled parser; otherwise the text is already printed and
 * the value is the exit code.
 */
#include "cli_command_spec.h"

#include "cli_console.h"
#include "cli_exit_code.h"

#include <algorithm>

namespace kavrix {

namespace {

constexpr qsizetype kOptionIndent = 2;
constexpr qsizetype kDescriptionGap = 2;

const QCommandLineOption& helpOption() {
    // Built on first use and shared, so the parser, the help text and the isSet check agree on the
    // names.
    static const QCommandLineOption option({QStringLiteral("h"), QStringLiteral("help")},
                                           QStringLiteral("Bu yardımı yazar."));
    return option;
}

// One-letter names get one dash, longer ones two: h becomes -h, help becomes --help.
QString dashed(const QString& name) { return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name; }

QString optionNamesText(const QCommandLineOption& option) {
    QStringList names;
    for (const QString& name : option.names()) names.append(dashed(name));
    QString text = names.join(QStringLiteral(", "));
    if (!option.valueName().isEmpty()) text += QLatin1Char(' ') + option.valueName();
    return text;
}

const QCommandLineOption* findOption(const QList<QCommandLineOption>& options, const QString& name) {
    for (const QCommandLineOption& option : options) {
        if (option.names().contains(name)) return &option;
    }
    return nullptr;
}

// The parser words its errors in English; this names the culprit in Turkish instead.
QString parseErrorText(const QCommandLineParser& parser, const QList<QCommandLineOption>& options,
                       const QStringList& arguments) {
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty()) {
        QStringList names;
        for (const QString& name : unknown) names.append(dashed(name));
        return QStringLiteral("Bilinmeyen seçenek: %1").arg(names.join(QStringLiteral(", ")));
    }
    // Looks for a value given to an option that takes none, skipping the program name. For
    // --help=x the body is help=x and the name help; its value name is empty, so the = is the
    // mistake.
    for (const QString& argument : arguments.mid(1)) {
        if (!argument.startsWith(QLatin1Char('-'))) continue;
        const QString body = argument.mid(argument.startsWith(QStringLiteral("--")) ? 2 : 1);
        const QString name = body.section(QLatin1Char('='), 0, 0);
        const QCommandLineOption* option = findOption(options, name);
        if (option && option->valueName().isEmpty() && body.contains(QLatin1Char('='))) {
            return QStringLiteral("%1 bir değer almaz.").arg(dashed(name));
        }
    }
    // An option that needs a value but stands last has nothing after it to take. What matches none
    // of these checks ends in the general message below.
    const QString last = arguments.size() > 1 ? arguments.last() : QString();
    const QCommandLineOption* lastOption = findOption(options, last.mid(last.startsWith(QStringLiteral("--")) ? 2 : 1));
    if (last.startsWith(QLatin1Char('-')) && lastOption && !lastOption->valueName().isEmpty()) {
        return QStringLiteral("%1 için bir %2 gerekli.").arg(last, lastOption->valueName());
    }
    return QStringLiteral("Komut satırı okunamadı.");
}

}  // namespace

QString commandUsageLine(const CliCommandSpec& commandSpec) {
    QString line = QStringLiteral("Kavrix ") + commandSpec.words;
    if (!commandSpec.positionalName.isEmpty()) line += QLatin1Char(' ') + commandSpec.positionalName;
    return line + QStringLiteral(" [seçenekler]");
}

QString optionsHelpText(const QList<QCommandLineOption>& options) {
    qsizetype width = 0;
    // The widest names text sets the column: at 10 characters, every description starts after 2 +
    // 10 + 2 = 14.
    for (const QCommandLineOption& option : options) width = std::max(width, optionNamesText(option).size());
    QString text;
    for (const QCommandLineOption& option : options) {
        text += QString(kOptionIndent, QLatin1Char(' ')) + optionNamesText(option).leftJustified(width) +
                QString(kDescriptionGap, QLatin1Char(' ')) + option.description() + QLatin1Char('\n');
    }
    return text;
}

QString commandHelpText(const CliCommandSpec& commandSpec) {
    // Works on a copy, so the spec itself never gains the help option.
    QList<QCommandLineOption> options = commandSpec.options;
    options.append(helpOption());
    // Passing all three texts to one arg() call fills the places in a single pass, so a %1 inside
    // a summary or description is left alone.
    return QStringLiteral("Kullanım: %1\n%2\n\nSeçenekler:\n%3")
        .arg(commandUsageLine(commandSpec), commandSpec.summary, optionsHelpText(options));
}

int usageError(const CliCommandSpec& commandSpec, const QString& message) {
    writeErr(QStringLiteral("Kavrix: %1\nKullanım: %2\nAyrıntılar için: Kavrix %3 --help\n")
                 .arg(message, commandUsageLine(commandSpec), commandSpec.words));
    return kExitUsage;
}

std::optional<int> parseCommandLine(QCommandLineParser& parser, const CliCommandSpec& commandSpec,
                                    const QStringList& arguments) {
    QList<QCommandLineOption> options = commandSpec.options;
    options.append(helpOption());
    parser.addOptions(options);
    // parse() only reports failure, whereas process() would print its own message and end the
    // program.
    if (!parser.parse(arguments)) return usageError(commandSpec, parseErrorText(parser, options, arguments));
    // Comes before the positional check, so --help works without the argument the command
    // otherwise requires.
    if (parser.isSet(helpOption())) {
        writeOut(commandHelpText(commandSpec));
        return kExitSuccess;
    }
    const qsizetype expected = commandSpec.positionalName.isEmpty() ? 0 : 1;
    const QStringList positional = parser.positionalArguments();
    if (positional.size() < expected)
        return usageError(commandSpec, QStringLiteral("%1 gerekli.").arg(commandSpec.positionalName));
    if (positional.size() > expected) {
        // Names only the surplus: with one argument expected, "a b c" reports "b c".
        return usageError(commandSpec,
                          QStringLiteral("Fazla argüman: %1").arg(positional.mid(expected).join(QLatin1Char(' '))));
    }
    return std::nullopt;
}

}  // namespace kavrix
