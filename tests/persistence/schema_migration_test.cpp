/*
 * Checks that a database written with the first schema opens with its rows intact and can then
 * hold the fields added since. The test writes such a file by plain SQL, opens it through the
 * normal store path, compares what was read, and adds data that uses the newer fields. A second
 * opening shows that those fields were really stored. The SQL describes a file already on disk, so
 * it has to stay as it is when the current schema changes.
 */
#include "kept_session_fixture.h"

#include "data_folder.h"
#include "sqlite_connection.h"

#include <QDir>

#include <gtest/gtest.h>

#include <string>

namespace kavrix::testing {
namespace {

// Shared by the results and run_journal tables. Its text closes the parenthesis that each CREATE
// TABLE leaves open, so it must come last in the statement. The same column order in both tables
// is what lets the journal be filled with SELECT * from results. It must also stay above
// kFirstSchemaFile, which is built from it during initialisation.
const std::string kFirstSchemaResultColumns =
    "id TEXT NOT NULL, student_number TEXT NOT NULL, student_name TEXT NOT NULL, booklet TEXT NOT NULL, "
    "correct_count INTEGER NOT NULL, wrong_count INTEGER NOT NULL, blank_count INTEGER NOT NULL, "
    "net_score REAL NOT NULL, processing_ms INTEGER NOT NULL, suspect_strips TEXT NOT NULL, "
    "synced INTEGER NOT NULL, image_path TEXT NOT NULL, flat_image_path TEXT, overlay_image_path TEXT, "
    "sections TEXT NOT NULL, detected_choices TEXT NOT NULL, answer_key TEXT NOT NULL, "
    "choice_count INTEGER NOT NULL, engine_note TEXT NOT NULL, paper_corners TEXT, corners_source TEXT, "
    "tc_kimlik_no TEXT, qr_code TEXT, detected_fields TEXT NOT NULL);";

// What a build of the first schema left on disk: its tables as it created them, one result, one
// journal record of an unfinished run and the active template.
const std::string kFirstSchemaFile =
    "CREATE TABLE settings (key TEXT PRIMARY KEY, value TEXT NOT NULL);"
    "CREATE TABLE templates (seq INTEGER PRIMARY KEY AUTOINCREMENT, template_id TEXT NOT NULL, "
    "title TEXT NOT NULL, form_family TEXT NOT NULL, question_count INTEGER NOT NULL, "
    "choice_count INTEGER NOT NULL, paper_label TEXT NOT NULL, answer_key TEXT NOT NULL, "
    "wrong_divisor REAL NOT NULL);"
    "CREATE TABLE results (seq INTEGER PRIMARY KEY AUTOINCREMENT, " +
    kFirstSchemaResultColumns +
    "CREATE INDEX results_by_id ON results (id);"
    "CREATE TABLE run_journal (seq INTEGER PRIMARY KEY AUTOINCREMENT, " +
    kFirstSchemaResultColumns +
    "CREATE INDEX run_journal_by_id ON run_journal (id);"
    "INSERT INTO settings VALUES ('activeTemplateId', 'lgs-omr97');"
    "INSERT INTO results (id, student_number, student_name, booklet, correct_count, wrong_count, "
    "blank_count, net_score, processing_ms, suspect_strips, synced, image_path, flat_image_path, "
    "overlay_image_path, sections, detected_choices, answer_key, choice_count, engine_note, paper_corners, "
    "corners_source, tc_kimlik_no, qr_code, detected_fields) VALUES ('eski', '20481', 'Çağla Öztürk', 'B', "
    "2, 1, 1, 1.75, 412, '[]', 1, '/srv/taramalar/a.jpg', NULL, NULL, '[]', '[0,null,3,2]', '[0,1,3,2]', "
    "4, '', '[0.01,0.02,0.98,0.015,0.99,0.97,0.02,0.985]', 'auto', NULL, 'KVX|fizik', "
    "'[{\"kind\":\"studentNumber\",\"label\":\"Öğrenci No\",\"value\":\"20481\",\"columns\":5,"
    "\"rows\":10,\"markedCount\":5,\"suspectColumns\":[2]}]');"
    "INSERT INTO run_journal SELECT * FROM results;"
    "UPDATE run_journal SET id = 'yarim';"
    "PRAGMA user_version = 1;";

TEST(SchemaMigrationTest, AFileOfTheFirstSchemaOpensWithItsRowsAndKeepsTheNewFields) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QDir().mkpath(folder.path()));
    {
        // Lives in its own block so that the connection is closed before the store opens the file.
        SqliteConnection connection(data_folder::databasePath(folder.path()).toStdString(),
                                    SqliteConnection::Mode::readWrite);
        connection.exec(kFirstSchemaFile);
    }

    {
        KeptStore opened = openKeptStore(folder.path(), std::make_shared<FakeTokenVault>());
        // Moving to the newer schema must be silent: no notice to the operator, and no row counted
        // as unreadable.
        EXPECT_FALSE(opened.opening.notice.has_value());
        EXPECT_EQ(opened.opening.session.unreadableRows, 0);
        // The id comes from the settings row; the templates table of the old file is empty.
        EXPECT_EQ(opened.store->activeTemplateId(), "lgs-omr97");
        ASSERT_EQ(opened.store->results().size(), 1u);
        const OmrSheetResult& kept = *opened.store->results().front();
        EXPECT_EQ(kept.id, "eski");
        EXPECT_EQ(kept.studentName, "Çağla Öztürk");
        // Stored as [0,null,3,2]: the JSON null must come back as a question without a choice, not
        // as choice 0.
        EXPECT_EQ(kept.detectedChoices, (ChoiceList{0, std::nullopt, 3, 2}));
        // The old tables have no columns for these two, so a row from them must read as having no
        // value.
        EXPECT_EQ(kept.reviewReason, std::nullopt);
        EXPECT_EQ(kept.sourcePage, std::nullopt);
        // Kept before a doubt could be settled: it is still open.
        ASSERT_EQ(kept.detectedFields.size(), 1u);
        // The stored field names column 2 as suspect and has no entry saying whether that was
        // settled.
        EXPECT_FALSE(kept.detectedFields.front().resolved);
        EXPECT_TRUE(kept.hasDoubtfulIdentity());
        ASSERT_EQ(opened.opening.session.unfinishedRunRecords.size(), 1u);
        // The journal row is a copy of the result with only its id changed, which shows that the
        // two tables are read apart.
        EXPECT_EQ(opened.opening.session.unfinishedRunRecords.front().id, "yarim");

        // From here the upgraded file is written to. The result and the journal record carry a
        // review reason and a source page, and the layout belongs to a template that has no row in
        // the file.
        opened.store->addResult(fullResult("yeni"));
        opened.store->setTemplateLayout("lgs-omr97", "{\"grids\":[]}");
        opened.store->journalRunRecord(fullResult("yeni-kayit"));
    }

    const KeptStore reopened = openKeptStore(folder.path(), std::make_shared<FakeTokenVault>());
    // The old result "eski" and the new "yeni".
    EXPECT_EQ(reopened.opening.session.state.results.size(), 2u);
    // New results go to the front, while the journal keeps the order of writing, so its newest
    // record is at the back.
    EXPECT_EQ(*reopened.store->results().front(), fullResult("yeni"));
    EXPECT_EQ(reopened.opening.session.unfinishedRunRecords.back(), fullResult("yeni-kayit"));
    // The active template is still lgs-omr97, the one that was given the layout.
    EXPECT_EQ(reopened.store->activeTemplate().formLayout, "{\"grids\":[]}");
}

}  // namespace
}  // namespace kavrix::testing
