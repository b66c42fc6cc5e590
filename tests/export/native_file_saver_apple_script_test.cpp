/*
 * Runs a save through NativeFileSaver, AppleScriptDialogs and a real child process, with only the
 * dialog program replaced. The fixture writes a shell script into a temporary folder, and the
 * dialogs object gets its path. The script leaves its arguments in a file there, so a test can
 * check what was asked as well as what was saved. Its exit status decides between an answer and a
 * cancel.
 */
#include "exporters/native_file_saver.h"
#include "platform/apple_script_dialogs.h"

#include "wait_for.h"

#include <QCoroTask>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kavrix {
namespace {

// The whole path from the saver to the dialog program, with a shell script standing in for osascript:
// it records its arguments and answers like the real dialog.
class NativeFileSaverAppleScriptTest : public ::testing::Test {
protected:
    // The stand-in prints `answer` and exits with `exitCode`.
    QString writeFakeOsascript(const QString& answer, int exitCode) {
        const QString program = _folder.filePath(QStringLiteral("osascript"));
        QFile script(program);
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        // The answer and the path land between single quotes in the script, so neither may contain
        // one. Each argument is followed by a line "--", which keeps arguments apart even if they
        // hold line breaks.
        script.write(QStringLiteral("#!/bin/sh\n"
                                    "for argument in \"$@\"; do printf '%s\\n--\\n' \"$argument\"; done > '%1'\n"
                                    "printf '%s\\n' '%2'\n"
                                    "exit %3\n")
                         .arg(argumentsFile(), answer)
                         .arg(exitCode)
                         .toUtf8());
        // Closing flushes the text to disk, and Linux refuses to run a file that is still open for
        // writing.
        script.close();
        // The script is started as a program, so its owner needs the execute permission.
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return program;
    }

    QString argumentsFile() const { return _folder.filePath(QStringLiteral("arguments.txt")); }

    QStringList receivedArguments() const {
        QFile file(argumentsFile());
        // No arguments file means that the script never ran, which shows as an empty list.
        if (!file.open(QIODevice::ReadOnly)) return {};
        QStringList arguments = QString::fromUtf8(file.readAll()).split(QStringLiteral("\n--\n"));
        // The separator also follows the last argument, so the split ends with an empty piece that
        // is no argument.
        arguments.removeLast();
        return arguments;
    }

    QTemporaryDir _folder;
    const QByteArray _bytes = QByteArrayLiteral("1234      ABC\n");
};

TEST_F(NativeFileSaverAppleScriptTest, AsksOsascriptWithTheCleanedNameAndWritesTheAnswer) {
    const QString target = _folder.filePath(QStringLiteral("sonuc.dat"));
    AppleScriptDialogs dialogs(writeFakeOsascript(target, 0));
    NativeFileSaver saver(dialogs);

    // The leading dot of ".dat" must not be doubled, and the quotes and backslash must vanish:
    // o'ne"x\y becomes onexy.
    const auto saved =
        testing::waitFor(saver.saveFile(_bytes, QStringLiteral(".dat"), QStringLiteral("kavrix_o'ne\"x\\y")));

    const QStringList expectedArguments = {
        QStringLiteral("-e"),
        QStringLiteral(
            "POSIX path of (choose file name with prompt \"Kavrix - Dosya Kaydet\" default name \"kavrix_onexy.dat\")"),
    };
    EXPECT_EQ(receivedArguments(), expectedArguments);
    // The script prints a line feed after the path, which must be gone from the returned path.
    EXPECT_EQ(saved, target);
    QFile written(target);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), _bytes);
}

TEST_F(NativeFileSaverAppleScriptTest, CancelledDialogWritesNothing) {
    const QString target = _folder.filePath(QStringLiteral("sonuc.dat"));
    // osascript reports a cancel with a non-zero exit status, whatever it printed.
    AppleScriptDialogs dialogs(writeFakeOsascript(target, 1));
    NativeFileSaver saver(dialogs);

    EXPECT_EQ(testing::waitFor(saver.saveFile(_bytes, QStringLiteral("dat"), QStringLiteral("kavrix_x"))),
              std::nullopt);
    // The script did print this usable path, so a saver that looked only at the output would have
    // created the file.
    EXPECT_FALSE(QFile::exists(target));
}

}  // namespace
}  // namespace kavrix
