/*
 * Checks the command lines given to osascript and zenity and how their output and exit code become
 * a chosen path, no choice or an error. A small shell script takes the place of the dialog
 * program: it writes down its arguments, prints a set answer and exits with a set code. A test
 * builds the script, points a dialog class at its path, waits for the task and then reads the
 * arguments. The last test hides zenity by changing PATH and exercises the fallback dialogs
 * instead.
 */
#include "platform/native_dialogs.h"
#include "platform/apple_script_dialogs.h"
#include "platform/native_dialog_error.h"
#include "platform/zenity_dialogs.h"

#include "wait_for.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "qt_printers.h"

#include <gtest/gtest.h>

#include <functional>

namespace kavrix {
namespace {

// A stand-in dialog program: records its arguments (NUL-separated) and answers as told.
class FakeDialogProgram {
public:
    FakeDialogProgram(const QString& standardOutput, int exitCode) {
        QFile script(path());
        script.open(QIODevice::WriteOnly);
        // The shell's printf takes the answer as its format, so a backslash and `n` in
        // standardOutput come out as a line break, and a percent sign would be read as a
        // directive. The three values are filled in by one arg() call, so text already inserted is
        // not searched for placeholders again. `%s` is left alone because placeholders need a
        // digit.
        script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\0' \"$@\" > '%1'\nprintf '%2'\nexit %3\n")
                         .arg(argumentsPath(), standardOutput, QString::number(exitCode))
                         .toUtf8());
        // Closing comes before the run: it flushes the text, and Linux refuses to execute a file
        // that is still open for writing. The execute permission is set next, as a new file does
        // not have it.
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QString path() const { return _dir.filePath(QStringLiteral("dialog")); }

    QStringList arguments() const {
        QFile file(argumentsPath());
        file.open(QIODevice::ReadOnly);
        // A NUL cannot occur inside a program argument, so spaces, quotes and line breaks survive
        // the split. One NUL follows each argument, which leaves an empty last piece: `-e`, NUL,
        // `x`, NUL splits into `-e`, `x` and an empty string, and the next line drops that.
        QStringList arguments = QString::fromUtf8(file.readAll()).split(QChar(u'\0'));
        arguments.removeLast();
        return arguments;
    }

private:
    QString argumentsPath() const { return _dir.filePath(QStringLiteral("arguments")); }

    // Deletes the script and its record on destruction, so the object must outlive both the dialog
    // run and the call of arguments().
    QTemporaryDir _dir;
};

using DialogCall = std::function<QCoro::Task<std::optional<QString>>(INativeDialogs&)>;

const DialogCall kChooseImage = [](INativeDialogs& d) { return d.chooseImageFile(); };
const DialogCall kChooseFolder = [](INativeDialogs& d) { return d.chooseFolder(QString()); };
// The quote and the backslash tell the two programs apart: inside an AppleScript string both need
// escaping, while zenity gets them as they are, in a plain argument.
const DialogCall kChooseSavePath = [](INativeDialogs& d) {
    return d.chooseSavePath(QStringLiteral("kavrix_a\"b\\c.csv"));
};

struct ArgumentCase {
    const char* name;
    bool appleScript;
    DialogCall call;
    QStringList expected;
};

TEST(NativeDialogs, RunEachDialogWithItsExactArguments) {
    // The folder chosen last time, still there, and one that is gone since.
    QTemporaryDir last;
    const QString lastFolder = last.path() + QStringLiteral("/Sınav \"A\"");
    ASSERT_TRUE(QDir().mkpath(lastFolder));
    // Both lambdas capture by reference, so the folder and its name must live until the loop over
    // the cases has ended.
    const DialogCall chooseFromLast = [&](INativeDialogs& d) { return d.chooseFolder(lastFolder); };
    const DialogCall chooseFromGone = [&](INativeDialogs& d) { return d.chooseFolder(last.path() + "/gone"); };
    const ArgumentCase cases[] = {
        {"osascript image",
         true,
         kChooseImage,
         {"-e",
          "POSIX path of (choose file of type {\"public.image\"} with prompt \"Kavrix - Optik Form Görseli Seçin\")"}},
        {"osascript folder",
         true,
         kChooseFolder,
         {"-e", "POSIX path of (choose folder with prompt \"Kavrix - Optik Form Klasörü Seçin\")"}},
        // The suggested name comes from outside: its quote and backslash are escaped, not interpreted.
        {"osascript save",
         true,
         kChooseSavePath,
         {"-e",
          "POSIX path of (choose file name with prompt \"Kavrix - Dosya Kaydet\" default name "
          "\"kavrix_a\\\"b\\\\c.csv\")"}},
        {"zenity image",
         false,
         kChooseImage,
         {"--file-selection", "--title=Kavrix - Optik Form Görseli Seçin",
          "--file-filter=Görseller | *.jpg *.jpeg *.png *.webp *.tif *.tiff *.JPG *.JPEG *.PNG *.WEBP *.TIF *.TIFF",
          "--file-filter=Tüm dosyalar | *"}},
        {"zenity folder",
         false,
         kChooseFolder,
         {"--file-selection", "--directory", "--title=Kavrix - Optik Form Klasörü Seçin"}},
        {"osascript folder from the last one",
         true,
         chooseFromLast,
         {"-e",
          "POSIX path of (choose folder with prompt \"Kavrix - Optik Form Klasörü Seçin\" default location "
          "POSIX file \"" +
              last.path() + "/Sınav \\\"A\\\"\")"}},
        {"zenity folder from the last one",
         false,
         chooseFromLast,
         {"--file-selection", "--directory", "--title=Kavrix - Optik Form Klasörü Seçin",
          "--filename=" + lastFolder + "/"}},
        {"zenity folder when the last one is gone",
         false,
         chooseFromGone,
         {"--file-selection", "--directory", "--title=Kavrix - Optik Form Klasörü Seçin"}},
        {"zenity save",
         false,
         kChooseSavePath,
         {"--file-selection", "--save", "--confirm-overwrite", "--title=Kavrix - Dosya Kaydet",
          "--filename=kavrix_a\"b\\c.csv"}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // A new program for each case means a new folder, so the arguments read below cannot come
        // from an earlier case.
        FakeDialogProgram program(QStringLiteral("/tmp/chosen\\n"), 0);
        AppleScriptDialogs appleScript(program.path());
        ZenityDialogs zenity(program.path());
        // The cast gives both branches the common base type, which the conditional needs to yield
        // a reference. Both dialogs point at the same script, but one of them is run.
        INativeDialogs& dialogs = testCase.appleScript ? static_cast<INativeDialogs&>(appleScript) : zenity;
        // The script prints a line break after the path; the expected answer has none, so it must
        // have been stripped.
        EXPECT_EQ(testing::waitFor(testCase.call(dialogs)), QStringLiteral("/tmp/chosen"));
        EXPECT_EQ(program.arguments(), testCase.expected);
    }
}

struct AnswerCase {
    const char* name;
    QString standardOutput;
    int exitCode;
    std::optional<QString> expected;
};

TEST(NativeDialogs, ReadTheAnswerOfTheDialogProgram) {
    // White space is removed at the ends only, so the space in `Form 1.jpg` stays. Exit code 1
    // means no choice even though a path was printed, and an answer that is blank after trimming
    // also counts as no choice.
    const AnswerCase cases[] = {
        {"path with surrounding white space", QStringLiteral("  /Users/ayse/Form 1.jpg \\n"), 0,
         QStringLiteral("/Users/ayse/Form 1.jpg")},
        {"cancelled", QStringLiteral("/ignored"), 1, std::nullopt},
        {"empty answer", QStringLiteral(" \\n"), 0, std::nullopt},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        FakeDialogProgram program(testCase.standardOutput, testCase.exitCode);
        AppleScriptDialogs dialogs(program.path());
        EXPECT_EQ(testing::waitFor(dialogs.chooseFolder(QString())), testCase.expected);
    }
}

TEST(NativeDialogs, ADialogProgramThatCannotStartIsAnError) {
    // A program that does not start must throw, so that it cannot be mistaken for a cancelled
    // dialog, which gives an empty optional.
    ZenityDialogs dialogs(QStringLiteral("/nonexistent/zenity"));
    EXPECT_THROW(testing::waitFor(dialogs.chooseImageFile()), NativeDialogError);
}

#ifndef Q_OS_MACOS
// Each method answers with a path of its own, so the result shows which one was called; the save
// path also shows that the suggested name arrived.
class RecordingDialogs : public INativeDialogs {
public:
    QCoro::Task<std::optional<QString>> chooseImageFile() override { co_return QStringLiteral("/qt/image.png"); }
    QCoro::Task<std::optional<QString>> chooseFolder(QString) override { co_return QStringLiteral("/qt/folder"); }
    QCoro::Task<std::optional<QString>> chooseSavePath(QString name) override { co_return "/qt/" + name; }
};

// Linux without zenity: the application's Qt dialogs when installed, else nothing is chosen.
TEST(NativeDialogs, WithoutZenityTheSystemDialogsUseTheFallback) {
    // PATH belongs to the whole process, so the old value is kept and put back at the end. With an
    // empty folder as the entire search path, no zenity can be found.
    const QByteArray savedPath = qgetenv("PATH");
    QTemporaryDir emptyBin;
    qputenv("PATH", QFile::encodeName(emptyBin.path()));

    // This has to come before a fallback is set, as it checks the answer when there is neither
    // zenity nor a fallback.
    EXPECT_EQ(testing::waitFor(systemNativeDialogs().chooseFolder(QString())), std::nullopt);
    setNativeDialogsFallback(std::make_shared<RecordingDialogs>());
    EXPECT_EQ(testing::waitFor(systemNativeDialogs().chooseImageFile()), QStringLiteral("/qt/image.png"));
    EXPECT_EQ(testing::waitFor(systemNativeDialogs().chooseSavePath(QStringLiteral("a.csv"))),
              QStringLiteral("/qt/a.csv"));
    // The fallback outlasts the calls above, so it is removed here; otherwise later tests would
    // start with it in place.
    setNativeDialogsFallback(nullptr);

    qputenv("PATH", savedPath);
}
#endif

}  // namespace
}  // namespace kavrix
