#pragma once

#include "bootstrap/kept_store_state.h"
#include "sqlite_connection.h"

#include <QString>

#include <memory>
#include <string>
#include <vector>

namespace kavrix {

// What was found in the database file at start.
struct KeptSession {
    KeptStoreState state{};
    // Records of a batch run that ended before it handed them over, in file order.
    std::vector<OmrSheetResult> unfinishedRunRecords{};
    // Rows that could not be read back (kept in the file, left out of the session).
    int unreadableRows = 0;
};

// The SQLite file of the session: schema, migrations, and one transaction per change.
class SessionDatabase {
public:
    // The schema this build writes; a file with a higher version came from a newer build.
    static constexpr int schemaVersion = 3;

    // Opens (creating when absent) and brings the schema up to date. Throws SqliteError; one that
    // meansDamagedFile() says the file cannot be used. A newer schema is opened read-only.
    explicit SessionDatabase(const QString& path);

    bool isReadOnly() const { return _readOnly; }
    // The schema version found in the file before any migration.
    int foundSchemaVersion() const { return _foundVersion; }

    KeptSession load();

    // Also makes it the active template, in the same transaction.
    void addTemplate(const ExamTemplate& examTemplate);
    // An empty layout removes the kept one.
    void setTemplateLayout(const std::string& templateId, const std::string& formLayout);
    void setSetting(const QString& key, const QString& value);
    // Newest first, in front of the kept ones; takes their records out of the run journal.
    void addResults(const std::vector<OmrSheetResult>& results);
    void replaceResults(const std::vector<OmrSheetResult>& results);
    void removeAllResults();
    void journalRunRecord(const OmrSheetResult& record);
    void dropRunRecords(const std::vector<std::string>& resultIds);
    // Ids of every kept result and journal record.
    std::vector<std::string> keptIds();

private:
    void _migrate();
    void _writeSetting(const QString& key, const QString& value);

    std::unique_ptr<SqliteConnection> _connection;
    bool _readOnly = false;
    int _foundVersion = 0;
};

}  // namespace kavrix
