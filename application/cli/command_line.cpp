#include "command_line.h"

#include "cli_console.h"
#include "cli_exit_code.h"
#include "cli_help.h"
#include "forms_print_command.h"
#include "kavrix_version.h"
#include "layout_learn_command.h"
#include "read_command.h"
#include "scan_command.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <algorithm>
#include <initializer_list>
#include <string_view>

namespace kavrix {

namespace {

constexpr std::string_view kScreenshotsOption = "--screenshots";

bool isAny(std::string_view word, std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), word) != names.end();
}

// The program name, then the arguments after the command's words.
QStringList commandArguments(qsizetype commandWords) {
    QStringList arguments = QCoreApplication::arguments();
    arguments.remove(1, commandWords);
    return arguments;
}

// A headless command says everything the operator needs in Turkish itself; the toolkit's own
// warnings (a missing XDG_RUNTIME_DIR, a painter on a file that cannot be opened) are English
// noise around those lines. A fatal message still ends the program as the toolkit decides.
void dropToolkitMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) writeErr(message + QLatin1Char('\n'));
}

int unknownCommand(const QString& word) {
    writeErr(QStringLiteral("Kavrix: bilinmeyen komut ya da seçenek: %1\n%2").arg(word, generalUsageText()));
    return kExitUsage;
}

int runFormsCommand(int argc, char* argv[]) {
    if (argc < 3 || std::string_view(argv[2]) != "print") {
        return unknownCommand(
            QStringLiteral("forms %1").arg(argc < 3 ? QString() : QString::fromLocal8Bit(argv[2])).trimmed());
    }
    // Forms are drawn with fonts, never on a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    return runFormsPrintCommand(commandArguments(2));
}

int runLayoutCommand(int argc, char* argv[]) {
    if (argc < 3 || std::string_view(argv[2]) != "learn") {
        return unknownCommand(
            QStringLiteral("layout %1").arg(argc < 3 ? QString() : QString::fromLocal8Bit(argv[2])).trimmed());
    }
    QCoreApplication application(argc, argv);
    return runLayoutLearnCommand(commandArguments(2));
}

}  // namespace

std::optional<int> runCommandLine(int argc, char* argv[]) {
    if (argc < 2) return std::nullopt;
    const std::string_view command = argv[1];
    if (command == kScreenshotsOption) return std::nullopt;
    qInstallMessageHandler(dropToolkitMessages);
    if (isAny(command, {"--version", "-v"})) {
        writeOut(QString::fromLatin1(kVersionText) + QLatin1Char('\n'));
        return kExitSuccess;
    }
    if (isAny(command, {"--help", "-h"})) {
        writeOut(generalHelpText());
        return kExitSuccess;
    }
    if (command == "forms") return runFormsCommand(argc, argv);
    if (command == "layout") return runLayoutCommand(argc, argv);
    if (isAny(command, {"scan", "read"})) {
        // Reading needs no display: a core application, so it runs on servers without one.
        QCoreApplication application(argc, argv);
        return command == "scan" ? runScanCommand(commandArguments(1)) : runReadCommand(commandArguments(1));
    }
    return unknownCommand(QString::fromLocal8Bit(argv[1]));
}

}  // namespace kavrix
