/*
 * Starts the app's root several times over one temporary data folder and checks what a later start
 * finds of an earlier one: results, an edit, the records of an unfinished run, a damaged row, a
 * file that is no database. Leaving a scope ends that start, so the next StartedApp has to read
 * everything back from disk. The folder and the token vault belong to the fixture and outlive the
 * starts of a test. What the start tells the user is read from the dialogs among the navigator's
 * children.
 */
#include "fake_token_vault.h"
#include "wait_for.h"

#include "app_root.h"
#include "batch_folder_scan_model.h"
#include "kept_session_start.h"
#include "results_model.h"

#include "data_folder.h"
#include "sqlite_connection.h"

#include <QFile>
#include <QTemporaryDir>

#include "sources/vision_engine_resolver.h"

#include <gtest/gtest.h>

namespace kavrix::testing {
namespace {

// The app as it starts in the window: its root with the kept session of the data folder.
struct StartedApp {
    explicit StartedApp(const QString& folder, std::shared_ptr<FakeTokenVault> vault)
        : opening(startWindowSession(root, folder, std::move(vault)).value()) {}

    // Must stay above opening: members are initialised in declaration order and
    // startWindowSession() takes a constructed root. On destruction the opening goes first, while
    // the root is still there.
    AppRoot root;
    SessionOpening opening;
};

class AppRestartTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
#ifdef KAVRIX_ENGINE_HOME
        VisionEngineResolver::overrideExecutableDir(QStringLiteral(KAVRIX_ENGINE_HOME));
#endif
    }

    QTemporaryDir _folder;
    // Handed to each start by pointer, so a token written in one start would still be there in the
    // next, as in a real keyring.
    std::shared_ptr<FakeTokenVault> _vault = std::make_shared<FakeTokenVault>();
};

TEST_F(AppRestartTest, ReadSheetsAndAnEditComeBackAfterARestartUntilTheSessionIsCleared) {
    ASSERT_TRUE(_folder.isValid());
    std::string editedId;
    Choice editedChoice;
    std::size_t readCount = 0;
    {
        StartedApp app(_folder.path(), _vault);
        BatchFolderScanModel batch(&app.root.store(), makeBatchScanSourcePort(), 2);
        QCoro::Task<> scanning = batch.scanDirectory(QStringLiteral(KAVRIX_SAMPLES_DIR));
        // Runs the event loop until the scan's coroutine has ended; the results are counted after
        // that.
        QCoro::waitFor(scanning);
        readCount = app.root.store().results().size();
        ASSERT_GT(readCount, 0u);

        const SheetResultPtr first = app.root.store().results().front();
        const ChoiceList choices = first->effectiveChoices();
        ASSERT_FALSE(choices.empty());
        editedId = first->id;
        // The edit has to differ from what was read, or the check after the restart would pass
        // without it: a first answer of 3 becomes 1, anything else becomes 3.
        editedChoice = choices[0] == Choice(3) ? Choice(1) : Choice(3);
        app.root.store().updateQuestionChoice(editedChoice, 0, QString::fromStdString(editedId));
    }
    {
        StartedApp app(_folder.path(), _vault);
        EXPECT_FALSE(app.opening.notice.has_value());
        // A batch that ran to its end must leave nothing in the journal, or the same sheets would
        // be offered again.
        EXPECT_TRUE(app.opening.session.unfinishedRunRecords.empty());
        ASSERT_EQ(app.root.store().results().size(), readCount);
        const SheetResultPtr edited = app.root.store().resultById(QString::fromStdString(editedId));
        ASSERT_NE(edited, nullptr);
        EXPECT_EQ(edited->effectiveChoices()[0], editedChoice);

        ResultsModel results;
        results.setStore(&app.root.store());
        // The start below reads the folder anew, so it comes up empty only if this clearing
        // reached the database and not just the store in memory.
        results.clearSession();
    }
    StartedApp app(_folder.path(), _vault);
    EXPECT_TRUE(app.root.store().results().empty());
}

// The dialog the start opened over the window, found by a property only it has.
QObject* startDialog(Navigator& navigator, const char* property) {
    // Searches direct children and returns the first match. inherits() compares class names, so
    // the popup's type needs no header here, and indexOfProperty() gives -1 for a property the
    // class does not declare.
    for (QObject* child : navigator.children())
        if (child->inherits("QQuickPopup") && child->metaObject()->indexOfProperty(property) >= 0) return child;
    return nullptr;
}

TEST_F(AppRestartTest, AnUnfinishedRunIsOfferedBackAtStartAndAddedWhenAccepted) {
    ASSERT_TRUE(_folder.isValid());
    {
        StartedApp app(_folder.path(), _vault);
        // Journaled but not added as results, which is the state a run cut short leaves behind.
        for (const char* id : {"f1", "f2"}) {
            OmrSheetResult record;
            record.id = id;
            record.studentName = id;
            app.root.store().journalRunRecord(record);
        }
    }
    StartedApp app(_folder.path(), _vault);
    QObject* dialog = startDialog(app.root.navigator(), "offer");
    ASSERT_NE(dialog, nullptr);
    QObject* offer = dialog->property("offer").value<QObject*>();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->property("message").toString(),
              QStringLiteral("Yarım kalan tarama bulundu: 2 kağıt. Sonuçlara eklensin mi?"));

    // Called by name, so accept has to be a slot or invokable. Within one thread it has run by the
    // time invokeMethod() returns, and the store can be checked at once.
    QMetaObject::invokeMethod(offer, "accept");
    EXPECT_EQ(app.root.store().resultCount(), 2);
    EXPECT_EQ(app.root.store().results().front()->id, "f1");
}

TEST_F(AppRestartTest, AnUnfinishedRunIsOfferedAlsoBesideTheNoticeOfADamagedRow) {
    ASSERT_TRUE(_folder.isValid());
    {
        StartedApp app(_folder.path(), _vault);
        OmrSheetResult kept;
        kept.id = "r1";
        app.root.store().addResult(kept);
        OmrSheetResult record;
        record.id = "f1";
        app.root.store().journalRunRecord(record);
    }
    {
        SqliteConnection connection(data_folder::databasePath(_folder.path()).toStdString(),
                                    SqliteConnection::Mode::readWrite);
        // A lone '[' is an array that is never closed, so this value can't be parsed while the
        // file stays a sound SQLite database. The damage therefore concerns one row, not the whole
        // file.
        connection.exec("UPDATE results SET sections = '[' WHERE id = 'r1'");
    }

    StartedApp app(_folder.path(), _vault);
    QObject* notice = startDialog(app.root.navigator(), "message");
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->property("message").toString().contains(QStringLiteral("1 kayıt okunamadı")));
    // The two dialogs are told apart by property: the notice has its own message, while this one
    // holds an offer object that carries the text.
    QObject* dialog = startDialog(app.root.navigator(), "offer");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->property("offer").value<QObject*>()->property("message").toString(),
              QStringLiteral("Yarım kalan tarama bulundu: 1 kağıt. Sonuçlara eklensin mi?"));
}

TEST_F(AppRestartTest, ADamagedDatabaseIsNamedInADialogAtStart) {
    ASSERT_TRUE(_folder.isValid());
    QFile file(data_folder::databasePath(_folder.path()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 11 bytes repeated 100 times give 1100 bytes of plain text without the SQLite header at the
    // front.
    file.write(QByteArray("bozuk veri ").repeated(100));
    file.close();

    StartedApp app(_folder.path(), _vault);
    QObject* dialog = startDialog(app.root.navigator(), "message");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->property("message").toString().contains(QStringLiteral("kavrix.db.bozuk-")));
}

}  // namespace
}  // namespace kavrix::testing
