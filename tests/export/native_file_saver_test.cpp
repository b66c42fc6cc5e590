/*
 * Tests how the saver cleans the proposed name, treats the dialog's answer and puts the bytes on
 * disk, without opening a dialog. A test sets FakeSaveDialog's answer, calls save, and then looks
 * at the returned path, the proposed name and the contents of a temporary folder. The folder
 * listing includes hidden files, so a companion file left beside the target is noticed. Failures
 * reach the test as FileSaveError through save.
 */
#include "exporters/native_file_saver.h"
#include "exporters/file_save_error.h"

#include "wait_for.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kavrix {
namespace {

// Answers the save dialog with a prepared path (or a cancel) and remembers the proposed name.
class FakeSaveDialog : public INativeDialogs {
public:
    // Unset means that the user cancelled.
    std::optional<QString> answer;
    std::optional<QString> proposedName;

    QCoro::Task<std::optional<QString>> chooseImageFile() override { co_return std::nullopt; }
    QCoro::Task<std::optional<QString>> chooseFolder(QString) override { co_return std::nullopt; }
    QCoro::Task<std::optional<QString>> chooseSavePath(QString suggestedFileName) override {
        // Recorded before answering, so the name can be checked even when the dialog is cancelled.
        proposedName = suggestedFileName;
        co_return answer;
    }
};

// Gives empty bytes for a file that cannot be opened, so an empty result alone does not prove that
// the file exists.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class NativeFileSaverTest : public ::testing::Test {
protected:
    std::optional<QString> save(const QByteArray& bytes, const QString& extension = QStringLiteral("csv"),
                                const QString& suggestedName = QStringLiteral("kavrix_fizik-ktt04")) {
        return testing::waitFor(_saver.saveFile(bytes, extension, suggestedName));
    }

    // Hidden is needed because the companion file's name starts with a dot. The list is sorted by
    // name, which the comparisons rely on.
    QStringList filesInFolder() const { return QDir(_folder.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir _folder;
    // Declared before the saver that uses it, so it is built first and destroyed last.
    FakeSaveDialog _dialog;
    NativeFileSaver _saver{_dialog};
    // \xC3\x96 is "Ö" in UTF-8. The escape ends there only because R is no hex digit; a letter
    // from A to F would be read as part of it.
    const QByteArray _bytes = QByteArrayLiteral("No,Ogrenci\n1,\"\xC3\x96RNEK\"\n");
};

TEST_F(NativeFileSaverTest, ProposesTheNameWithoutCharactersThatChangeTheDialogScript) {
    struct Case {
        const char* what;
        QString extension;
        QString suggestedName;
        QString expectedProposal;
    };
    const Case cases[] = {
        {"the usual export name", "csv", "kavrix_fizik-ktt04", "kavrix_fizik-ktt04.csv"},
        {"leading dot of the extension dropped", ".dat", "kavrix_o'ne\"x", "kavrix_onex.dat"},
        {"backslash removed", "json", "kavrix_a\\\"b", "kavrix_ab.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The answer is still unset, so each save ends as a cancel and only the proposed name
        // counts.
        save(_bytes, c.extension, c.suggestedName);
        EXPECT_EQ(_dialog.proposedName, c.expectedProposal);
    }
}

TEST_F(NativeFileSaverTest, WritesTheBytesToTheTrimmedPathReplacingAnOldFile) {
    const QString target = _folder.filePath(QStringLiteral("sonuclar.csv"));
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // Longer than the 22 new bytes, so writing over it without shortening the file would leave a
    // visible tail.
    old.write("an older and much longer export that must disappear entirely");
    old.close();
    _dialog.answer = target + QStringLiteral("\n");

    EXPECT_EQ(save(_bytes), target);
    EXPECT_EQ(readAll(target), _bytes);
    EXPECT_EQ(filesInFolder(), QStringList{QStringLiteral("sonuclar.csv")});
}

TEST_F(NativeFileSaverTest, CancelledOrBlankAnswerWritesNothing) {
    // The second answer is blank once trimmed and must count as a cancel, not as a path.
    const std::optional<QString> answers[] = {std::nullopt, QStringLiteral(" \n")};
    for (const auto& answer : answers) {
        _dialog.answer = answer;
        EXPECT_EQ(save(_bytes), std::nullopt);
        EXPECT_TRUE(filesInFolder().isEmpty());
    }
}

// A kill between writing and renaming leaves the companion file behind; the next export of the
// same target must take its place, whatever it is, and leave only the target.
TEST_F(NativeFileSaverTest, ReplacesWhatAKilledExportLeftBeside) {
    const QString target = _folder.filePath(QStringLiteral("sonuclar.csv"));
    // Must match the companion name the saver uses: a dot, the target's file name and
    // ".kavrix-part". Otherwise the leftover would stay and the folder check would fail.
    const QString leftover = _folder.filePath(QStringLiteral(".sonuclar.csv.kavrix-part"));
    const QString outside = _folder.filePath(QStringLiteral("outside.txt"));
    enum class Leftover { halfWrittenFile, linkElsewhere };
    for (const Leftover kind : {Leftover::halfWrittenFile, Leftover::linkElsewhere}) {
        SCOPED_TRACE(kind == Leftover::halfWrittenFile ? "half-written file" : "link elsewhere");
        // Clears the previous round; in the first round there is nothing to remove, and the result
        // is ignored.
        QFile::remove(target);
        QFile::remove(outside);
        if (kind == Leftover::halfWrittenFile) {
            QFile half(leftover);
            ASSERT_TRUE(half.open(QIODevice::WriteOnly));
            half.write("No,Ogrenci,Kitapcik,Isaretli,Bos,Cevaplar,SureMs\n1,\"half a line that was never");
        } else {
            // The temporary creates an empty file and closes it at once. The link then points to
            // it, so bytes written through the link would show up there.
            QFile(outside).open(QIODevice::WriteOnly);
            ASSERT_TRUE(QFile::link(outside, leftover));
        }
        _dialog.answer = target;

        EXPECT_EQ(save(_bytes), target);
        EXPECT_EQ(readAll(target), _bytes);
        QStringList expected{QStringLiteral("sonuclar.csv")};
        // Only the link itself may go; the file it points to must remain, and it sorts before
        // "sonuclar.csv".
        if (kind == Leftover::linkElsewhere) expected.prepend(QStringLiteral("outside.txt"));
        EXPECT_EQ(filesInFolder(), expected);
        EXPECT_TRUE(readAll(outside).isEmpty());
    }
}

TEST_F(NativeFileSaverTest, UnwritablePathFailsWithItsName) {
    // The folder "yok" does not exist, so the file cannot be created.
    const QString target = _folder.filePath(QStringLiteral("yok/sonuclar.csv"));
    _dialog.answer = target;

    try {
        save(_bytes);
        // Reached only when save returns normally, which would mean that the failure was
        // swallowed.
        FAIL() << "no failure";
    } catch (const FileSaveError& error) {
        EXPECT_EQ(QString::fromStdString(error.what()), QStringLiteral("Dosya kaydedilemedi: ") + target);
    }
}

}  // namespace
}  // namespace kavrix
