/*
 * Keeps the session in one SQLite file. The constructor checks the file, then either migrates it
 * to the current schema or, if its schema is newer, opens it read-only; load() afterwards reads
 * everything into memory. Each changing method wraps its work in one transaction, so a crash
 * leaves the change whole or absent. Order comes from the growing `seq` column: the highest value
 * is the newest row. Records of a running batch wait in run_journal until addResults() moves them
 * to results.
 */
#include "session_database.h"

#include "kept_result_columns.h"

#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <string_view>

namespace kavrix {

namespace {

using nlohmann::json;

// migrations[n] takes a file from schema n to n + 1.
const std::array<std::string, SessionDatabase::schemaVersion> kMigrations = {
    std::string("CREATE TABLE settings (key TEXT PRIMARY KEY, value TEXT NOT NULL);"
                "CREATE TABLE templates (seq INTEGER PRIMARY KEY AUTOINCREMENT, template_id TEXT NOT NULL, "
                "title TEXT NOT NULL, form_family TEXT NOT NULL, question_count INTEGER NOT NULL, "
                "choice_count INTEGER NOT NULL, paper_label TEXT NOT NULL, answer_key TEXT NOT NULL, "
                "wrong_divisor REAL NOT NULL);"
                "CREATE TABLE results (seq INTEGER PRIMARY KEY AUTOINCREMENT, ") +
        kept_result_columns::firstDefinitions +
        ");"
        "CREATE INDEX results_by_id ON results (id);"
        "CREATE TABLE run_journal (seq INTEGER PRIMARY KEY AUTOINCREMENT, " +
        kept_result_columns::firstDefinitions +
        ");"
        "CREATE INDEX run_journal_by_id ON run_journal (id);",
    // The whole-sheet review reason and the page of a multi-page scan.
    std::string("ALTER TABLE results ADD COLUMN review_reason TEXT;"
                "ALTER TABLE results ADD COLUMN source_page INTEGER;"
                "ALTER TABLE run_journal ADD COLUMN review_reason TEXT;"
                "ALTER TABLE run_journal ADD COLUMN source_page INTEGER;"),
    // Learned form layouts, by template id: built-in templates have no row of their own.
    std::string("CREATE TABLE template_layouts (template_id TEXT PRIMARY KEY, layout TEXT NOT NULL);"),
};

struct FamilyName {
    FormFamily family;
    const char* name;
};
// These words are stored in the templates table, so they must not change once files hold them. A
// new family needs an entry here, or familyName() would store it under the first name.
constexpr FamilyName kFamilyNames[] = {{FormFamily::sekonicTiming, "sekonicTiming"},
                                       {FormFamily::kttTiming, "kttTiming"},
                                       {FormFamily::kttFiducial, "kttFiducial"}};

std::string familyName(FormFamily family) {
    for (const FamilyName& entry : kFamilyNames)
        if (entry.family == family) return entry.name;
    return kFamilyNames[0].name;
}

// An unknown word gives kttFiducial instead of an exception, so the template row is still loaded
// and not counted as unreadable.
FormFamily familyOfName(std::string_view name) {
    for (const FamilyName& entry : kFamilyNames)
        if (name == entry.name) return entry.family;
    return FormFamily::kttFiducial;
}

// Same form as the choice lists of a result: an empty choice is written as null, so 1, none, 4
// gives [1,null,4] and the questions keep their numbers.
std::string keyText(const ChoiceList& key) {
    json array = json::array();
    for (const Choice& choice : key) array.push_back(choice ? json(*choice) : json(nullptr));
    return array.dump();
}

ChoiceList keyOf(const std::string& text) {
    ChoiceList key;
    for (const json& value : json::parse(text)) key.push_back(value.is_null() ? Choice() : Choice(value.get<int>()));
    return key;
}

// Rows are read one by one so that one damaged value costs that row only.
template <typename Read>
void readRows(SqliteStatement& statement, int& unreadable, Read read) {
    // Only JSON errors are caught. An error from SQLite itself leaves the loop and ends the load,
    // since the rows after it could not be relied on either. `read` has to build its value
    // completely before storing it, so that a damaged row adds nothing.
    while (statement.step()) {
        try {
            read(statement);
        } catch (const json::exception&) {
            ++unreadable;
        }
    }
}

// The table name is pasted into the SQL because SQLite cannot bind names; it has to be a fixed
// word from this code. The marks match kept_result_columns::bind() with its default first
// position.
std::string insertInto(const char* table) {
    return std::string("INSERT INTO ") + table + " (" + kept_result_columns::names + ") VALUES (" +
           kept_result_columns::placeholders() + ")";
}

// Columns are selected by name, so a file of a newer schema with extra columns still reads
// correctly.
std::string selectFrom(const char* table, const char* order) {
    return std::string("SELECT ") + kept_result_columns::names + " FROM " + table + " ORDER BY seq " + order;
}

}  // namespace

SessionDatabase::SessionDatabase(const QString& path) {
    const std::string file = path.toStdString();
    _connection = std::make_unique<SqliteConnection>(file, SqliteConnection::Mode::readWrite);
    // Damage shows here: a file that is no database, or pages cut off.
    const std::string check = _connection->scalar("PRAGMA quick_check");
    // quick_check gives the single row "ok" for a sound file and otherwise describes the damage,
    // which goes into the exception.
    if (check != "ok") throw SqliteError(SQLITE_CORRUPT, "quick_check: " + check);
    // A new file has user_version 0, so all migrations run on it.
    _foundVersion = std::stoi(_connection->scalar("PRAGMA user_version"));
    // A newer schema may hold data this code does not know, so the file is opened again read-only,
    // and the return skips the journal mode and the migrations, which would write to it.
    if (_foundVersion > schemaVersion) {
        _connection = std::make_unique<SqliteConnection>(file, SqliteConnection::Mode::readOnly);
        _readOnly = true;
        return;
    }
    // Set before migrating, because SQLite cannot change to WAL inside a transaction.
    _connection->exec("PRAGMA journal_mode=WAL");
    // With WAL, NORMAL keeps every committed change through a crash of the program; only a power
    // loss may take the last ones.
    _connection->exec("PRAGMA synchronous=NORMAL");
    _migrate();
}

// Each step commits together with its new version number, so a crash between steps leaves a file
// that continues where it stopped. A file at version 1 runs kMigrations[1], is marked 2, then runs
// kMigrations[2] and is marked 3. Steps already released must not be edited: files past them never
// run them again.
void SessionDatabase::_migrate() {
    for (int version = _foundVersion; version < schemaVersion; ++version) {
        SqliteTransaction transaction(*_connection);
        _connection->exec(kMigrations[static_cast<std::size_t>(version)]);
        _connection->exec("PRAGMA user_version = " + std::to_string(version + 1));
        transaction.commit();
    }
}

// Templates and results come newest first, the journal in the order it was written. Damaged rows
// from all three add to the one unreadableRows count and stay in the file.
KeptSession SessionDatabase::load() {
    KeptSession session;
    SqliteStatement templates = _connection->prepare(
        "SELECT template_id, title, form_family, question_count, choice_count, paper_label, answer_key, "
        "wrong_divisor FROM templates ORDER BY seq DESC");
    readRows(templates, session.unreadableRows, [&session](const SqliteStatement& row) {
        session.state.addedTemplates.push_back({.templateId = row.text(0),
                                                .templateTitle = row.text(1),
                                                .formFamily = familyOfName(row.text(2)),
                                                .questionCount = static_cast<int>(row.integer(3)),
                                                .choiceCount = static_cast<int>(row.integer(4)),
                                                .paperLabel = row.text(5),
                                                .answerKey = keyOf(row.text(6)),
                                                .wrongDivisor = row.real(7)});
    });

    // Layouts are handed on as plain text without being parsed, so this loop needs no guard
    // against damaged JSON.
    SqliteStatement layouts = _connection->prepare("SELECT template_id, layout FROM template_layouts");
    while (layouts.step()) session.state.templateLayouts[layouts.text(0)] = layouts.text(1);

    SqliteStatement settings = _connection->prepare("SELECT key, value FROM settings");
    while (settings.step())
        session.state.settings[QString::fromStdString(settings.text(0))] = QString::fromStdString(settings.text(1));

    SqliteStatement results = _connection->prepare(selectFrom("results", "DESC"));
    readRows(results, session.unreadableRows, [&session](const SqliteStatement& row) {
        session.state.results.push_back(std::make_shared<const OmrSheetResult>(kept_result_columns::read(row)));
    });

    SqliteStatement journal = _connection->prepare(selectFrom("run_journal", "ASC"));
    readRows(journal, session.unreadableRows, [&session](const SqliteStatement& row) {
        session.unfinishedRunRecords.push_back(kept_result_columns::read(row));
    });
    return session;
}

// Stores the template and makes it the active one in the same transaction, so the setting cannot
// name a template whose insert was lost. template_id is not unique in this table: adding the same
// id again makes a second row.
void SessionDatabase::addTemplate(const ExamTemplate& examTemplate) {
    SqliteTransaction transaction(*_connection);
    _connection
        ->prepare(
            "INSERT INTO templates (template_id, title, form_family, question_count, choice_count, "
            "paper_label, answer_key, wrong_divisor) VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
        .bind(1, examTemplate.templateId)
        .bind(2, examTemplate.templateTitle)
        .bind(3, familyName(examTemplate.formFamily))
        .bind(4, examTemplate.questionCount)
        .bind(5, examTemplate.choiceCount)
        .bind(6, examTemplate.paperLabel)
        .bind(7, keyText(examTemplate.answerKey))
        .bind(8, examTemplate.wrongDivisor)
        .run();
    // _writeSetting() opens no transaction of its own, unlike setSetting(), so this change commits
    // with the insert above.
    _writeSetting(store_settings::activeTemplateId, QString::fromStdString(examTemplate.templateId));
    transaction.commit();
}

// An empty layout removes the row, so load() then has no entry for that template. Otherwise the
// primary key on template_id makes the insert replace the earlier layout.
void SessionDatabase::setTemplateLayout(const std::string& templateId, const std::string& formLayout) {
    SqliteTransaction transaction(*_connection);
    if (formLayout.empty())
        _connection->prepare("DELETE FROM template_layouts WHERE template_id = ?").bind(1, templateId).run();
    else
        _connection->prepare("INSERT OR REPLACE INTO template_layouts (template_id, layout) VALUES (?, ?)")
            .bind(1, templateId)
            .bind(2, formLayout)
            .run();
    transaction.commit();
}

void SessionDatabase::setSetting(const QString& key, const QString& value) {
    SqliteTransaction transaction(*_connection);
    _writeSetting(key, value);
    transaction.commit();
}

// Has to be called inside the caller's transaction. The key is the primary key, so a second write
// replaces the value.
void SessionDatabase::_writeSetting(const QString& key, const QString& value) {
    _connection->prepare("INSERT OR REPLACE INTO settings (key, value) VALUES (?, ?)")
        .bind(1, key.toStdString())
        .bind(2, value.toStdString())
        .run();
}

// Moves a hand-over into the results and takes the same ids out of the journal in one transaction,
// so after a crash a record is in one table or the other and is not offered again once it was
// added.
void SessionDatabase::addResults(const std::vector<OmrSheetResult>& results) {
    SqliteTransaction transaction(*_connection);
    SqliteStatement insert = _connection->prepare(insertInto("results"));
    SqliteStatement unjournal = _connection->prepare("DELETE FROM run_journal WHERE id = ?");
    // The last of the list goes in first, so that the first gets the highest (newest) place.
    for (auto it = results.rbegin(); it != results.rend(); ++it) {
        // For the list A, B, C the inserts run C, B, A, say with seq 11, 12, 13, and load() reads
        // them back by falling seq as A, B, C. SQLite refuses new values on a statement that has
        // run until it is reset, hence the reset after each run.
        kept_result_columns::bind(insert, *it);
        insert.run();
        insert.reset();
        unjournal.bind(1, it->id).run();
        unjournal.reset();
    }
    transaction.commit();
}

// Overwrites the columns of rows that exist, while seq stays untouched, so a corrected result
// keeps its place in the list.
void SessionDatabase::replaceResults(const std::vector<OmrSheetResult>& results) {
    std::string assignments;
    std::string_view names = kept_result_columns::names;
    // "a, b, c" -> "a = ?, b = ?, c = ?"
    for (std::size_t start = 0; start < names.size();) {
        // After the last name find() returns npos, and min() turns that into the end of the text.
        // For "id, booklet" the first end is 2 and the next start 4; then the end is 11 and the
        // start 13, which stops the loop.
        const std::size_t end = std::min(names.find(", ", start), names.size());
        assignments += (assignments.empty() ? "" : ", ") + std::string(names.substr(start, end - start)) + " = ?";
        start = end + 2;
    }
    SqliteTransaction transaction(*_connection);
    // The store finds the first (newest) result with an id; so does this.
    SqliteStatement update = _connection->prepare("UPDATE results SET " + assignments +
                                                  " WHERE seq = (SELECT MAX(seq) FROM results WHERE id = ?)");
    // The id for the WHERE clause is parameter 27, right after the 26 columns. For an unknown id
    // MAX(seq) is NULL, which matches no row, so nothing changes and no error is raised.
    for (const OmrSheetResult& result : results) {
        kept_result_columns::bind(update, result);
        update.bind(kept_result_columns::count + 1, result.id).run();
        update.reset();
    }
    transaction.commit();
}

// Leaves the journal alone. With AUTOINCREMENT the numbers of deleted rows are not given out
// again, so later results still get higher places.
void SessionDatabase::removeAllResults() {
    SqliteTransaction transaction(*_connection);
    _connection->exec("DELETE FROM results");
    transaction.commit();
}

// One transaction per record, so every sheet journaled before a crash can be offered again at the
// next start.
void SessionDatabase::journalRunRecord(const OmrSheetResult& record) {
    SqliteTransaction transaction(*_connection);
    SqliteStatement insert = _connection->prepare(insertInto("run_journal"));
    kept_result_columns::bind(insert, record);
    insert.run();
    transaction.commit();
}

// Ids that are not in the journal delete nothing, and the results table is not touched.
void SessionDatabase::dropRunRecords(const std::vector<std::string>& resultIds) {
    SqliteTransaction transaction(*_connection);
    SqliteStatement remove = _connection->prepare("DELETE FROM run_journal WHERE id = ?");
    for (const std::string& id : resultIds) {
        remove.bind(1, id).run();
        remove.reset();
    }
    transaction.commit();
}

// UNION joins both tables and drops duplicates. The journal has to be included: a list without it,
// given to KeptImages::forgetAllBut(), would delete the images of an unfinished run. Only the id
// column is read, so a row with damaged JSON still counts as kept.
std::vector<std::string> SessionDatabase::keptIds() {
    std::vector<std::string> ids;
    SqliteStatement select = _connection->prepare("SELECT id FROM results UNION SELECT id FROM run_journal");
    while (select.step()) ids.push_back(select.text(0));
    return ids;
}

}  // namespace kavrix
