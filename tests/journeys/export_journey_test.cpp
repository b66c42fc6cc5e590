/*
 * Drives the CSV, JSON and DAT exports through the window's own save dialog and then checks the
 * bytes on disk. The fixture reads the sample folder and moves to the results tab, so each test
 * begins by opening the dialog for one format and then types or picks a name. Targets lie in the
 * application's data directory, and a file is checked after the window has shown its message or
 * question.
 */
#include "journey_steps.h"
#include "journey_test.h"

#include <QDir>
#include <QFile>

namespace kavrix::testing {
namespace {

// A file that cannot be opened gives an empty array, so a missing export fails the caller's
// content check. Each call reads the disk again and so sees a replaced file.
QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ExportJourney : public JourneyTest {
protected:
    void SetUp() override {
        open({1280, 800});
        // A fatal failure here makes GoogleTest skip the test body.
        ASSERT_TRUE(readSampleFolder(*_app));
        _app->click(QStringLiteral("scanBack"));
        selectTab(*_app, 2);
    }

    // "Dışa Aktar" → the format's tile → the save dialog.
    void startExport(const QString& format) {
        _app->click(QStringLiteral("resultsExportButton"));
        _app->click(QStringLiteral("exportActionsSheet/exportTile_") + format);
        ASSERT_NE(_app->waitFor(QStringLiteral("fileDialog/fileNameField")), nullptr);
    }

    // A click on the dialog's entry of that name.
    void clickListed(const QString& name) {
        // No upper bound is needed: the first index without an entry fails the assertion, which
        // returns from this helper but not from the calling test.
        for (int i = 0;; ++i) {
            QQuickItem* entry = _app->find(QStringLiteral("fileDialog/fileEntry%1").arg(i));
            ASSERT_NE(entry, nullptr) << name.toStdString() << " is not listed";
            if (_app->shownTexts(entry).contains(name)) {
                _app->click(entry);
                return;
            }
        }
    }

    void typeNameAndSave(const QString& name) {
        _app->replaceText(QStringLiteral("fileDialog/fileNameField"), name);
        _app->click(QStringLiteral("fileDialog/fileDialogAccept"));
    }
};

TEST_F(ExportJourney, ATypedNameSavesTheCsv) {
    const QString target = _app->dataDir() + QStringLiteral("/sonuclar.csv");
    startExport(QStringLiteral("csv"));
    // Typed without an extension; the target checked below ends in .csv.
    typeNameAndSave(_app->dataDir() + QStringLiteral("/sonuclar"));
    EXPECT_TRUE(_app->waitShown(QStringLiteral("Kaydedildi: ") + target));
    EXPECT_TRUE(contentOf(target).startsWith("No,Ogrenci,Kitapcik,Isaretli,Bos,Cevaplar,SureMs\n"));
    // The heading line plus six more.
    EXPECT_EQ(contentOf(target).count('\n'), 7);
}

TEST_F(ExportJourney, ATypedFolderOpensItAndTheJsonIsSavedThere) {
    const QString folder = _app->dataDir() + QStringLiteral("/disari");
    ASSERT_TRUE(QDir().mkpath(folder));
    startExport(QStringLiteral("json"));
    typeNameAndSave(folder);
    // The dialog must have entered the folder before the bare name "paket" is typed, as that name
    // is resolved there.
    EXPECT_TRUE(_app->waitShown(folder));
    typeNameAndSave(QStringLiteral("paket"));
    EXPECT_TRUE(_app->waitShown(QStringLiteral("Kaydedildi: ") + folder + QStringLiteral("/paket.json")));
    EXPECT_TRUE(contentOf(folder + QStringLiteral("/paket.json")).contains("\"sheets\": ["));
}

TEST_F(ExportJourney, AnExistingDatIsReplacedOnlyAfterTheOperatorAgrees) {
    const QString target = _app->dataDir() + QStringLiteral("/optik.dat");
    {
        // The inner scope destroys the QFile, which flushes and closes it before the export looks
        // at the path.
        QFile earlier(target);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("önceki dosya\n");
    }
    startExport(QStringLiteral("dat"));
    typeNameAndSave(target);
    EXPECT_TRUE(_app->waitShown(QStringLiteral("\"optik.dat\" zaten var. Üzerine yazılsın mı?")));
    _app->click(QStringLiteral("fileDialog/overwriteCancel"));
    EXPECT_TRUE(_app->waitGone(QStringLiteral("fileDialog/overwriteQuestion")));
    EXPECT_EQ(contentOf(target), QByteArray("önceki dosya\n"));

    // Picked from the list of its folder instead of typed, the same file is asked about again.
    typeNameAndSave(_app->dataDir());
    EXPECT_TRUE(_app->waitShown(_app->dataDir()));
    clickListed(QStringLiteral("optik.dat"));
    _app->click(QStringLiteral("fileDialog/fileDialogAccept"));
    EXPECT_TRUE(_app->waitShown(QStringLiteral("\"optik.dat\" zaten var. Üzerine yazılsın mı?")));
    // Asking alone must not have touched the file.
    EXPECT_EQ(contentOf(target), QByteArray("önceki dosya\n"));
    _app->click(QStringLiteral("fileDialog/overwriteConfirm"));
    EXPECT_TRUE(_app->waitShown(QStringLiteral("Kaydedildi: ") + target));
    // Six lines against the single one written above, so the old content was replaced.
    EXPECT_EQ(contentOf(target).count('\n'), 6);
    EXPECT_FALSE(contentOf(target).contains("önceki"));
}

}  // namespace
}  // namespace kavrix::testing
