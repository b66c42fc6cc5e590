/*
 * Exports the results of a sample run through the save dialog and checks the files that reach the
 * disk. The fixture leaves the app on the results tab with a finished run, and each test then
 * picks a format, types a name or path and accepts. Between them the tests cover a missing
 * extension, a typed folder and an existing target.
 */
#include "journey_test.h"
#include "journey_steps.h"

#include <QDir>
#include <QFile>

namespace kavrix::testing {
namespace {

// A file that cannot be opened reads as empty, so the content checks fail instead of crashing.
QByteArray contentOf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ExportJourney : public JourneyTest {
 protected:
  // Results must exist before the export, and the scan view is left before the tab is chosen.
  void SetUp() override {
    open({1280, 800});
    ASSERT_TRUE(readSampleFolder(*app));
    app->click(QStringLiteral("scanBack"));
    selectTab(*app, 2);
  }

  // "Dışa Aktar" → the format's tile → the save dialog.
  void startExport(const QString& format) {
    app->click(QStringLiteral("resultsExportButton"));
    app->click(QStringLiteral("exportActionsSheet/exportTile_") + format);
    ASSERT_NE(app->waitFor(QStringLiteral("fileDialog/fileNameField")), nullptr);
  }

  void typeNameAndSave(const QString& name) {
    app->replaceText(QStringLiteral("fileDialog/fileNameField"), name);
    app->click(QStringLiteral("fileDialog/fileDialogAccept"));
  }
};

TEST_F(ExportJourney, ATypedNameSavesTheCsv) {
  const QString target = app->dataDir() + QStringLiteral("/sonuclar.csv");
  startExport(QStringLiteral("csv"));
  // Typed without an extension; the chosen format is expected to add .csv.
  typeNameAndSave(app->dataDir() + QStringLiteral("/sonuclar"));
  EXPECT_TRUE(app->waitShown(QStringLiteral("Kaydedildi: ") + target));
  EXPECT_TRUE(contentOf(target).startsWith("No,Ogrenci,Kitapcik,Isaretli,Bos,Cevaplar,SureMs\n"));
  // One header line and six result lines.
  EXPECT_EQ(contentOf(target).count('\n'), 7);
}

TEST_F(ExportJourney, ATypedFolderOpensItAndTheJsonIsSavedThere) {
  const QString folder = app->dataDir() + QStringLiteral("/disari");
  ASSERT_TRUE(QDir().mkpath(folder));
  startExport(QStringLiteral("json"));
  // Accepting an existing folder moves the dialog into it, so the next bare name is saved there.
  typeNameAndSave(folder);
  EXPECT_TRUE(app->waitShown(folder));
  typeNameAndSave(QStringLiteral("paket"));
  EXPECT_TRUE(app->waitShown(QStringLiteral("Kaydedildi: ") + folder + QStringLiteral("/paket.json")));
  EXPECT_TRUE(contentOf(folder + QStringLiteral("/paket.json")).contains("\"sheets\": ["));
}

TEST_F(ExportJourney, AnExistingDatIsReplacedOnlyAfterTheOperatorAgrees) {
  const QString target = app->dataDir() + QStringLiteral("/optik.dat");
  {
    // The inner scope closes the file, flushing its text before the app looks at it.
    QFile earlier(target);
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("önceki dosya\n");
  }
  startExport(QStringLiteral("dat"));
  typeNameAndSave(target);
  EXPECT_TRUE(app->waitShown(QStringLiteral("\"optik.dat\" zaten var. Üzerine yazılsın mı?")));
  app->click(QStringLiteral("fileDialog/overwriteCancel"));
  EXPECT_TRUE(app->waitGone(QStringLiteral("fileDialog/overwriteQuestion")));
  EXPECT_EQ(contentOf(target), QByteArray("önceki dosya\n"));

  // Declining closes just the question; the dialog keeps the typed name, so accepting again raises
  // it once more.
  app->click(QStringLiteral("fileDialog/fileDialogAccept"));
  app->click(QStringLiteral("fileDialog/overwriteConfirm"));
  EXPECT_TRUE(app->waitShown(QStringLiteral("Kaydedildi: ") + target));
  // Six lines, with no header as in the CSV.
  EXPECT_EQ(contentOf(target).count('\n'), 6);
  EXPECT_FALSE(contentOf(target).contains("önceki"));
}

}  // namespace
}  // namespace kavrix::testing
