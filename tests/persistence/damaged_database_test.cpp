/*
 * Damages a data folder filled by an earlier session and checks how the next opening copes. A file
 * unusable as a whole is moved aside and replaced by a fresh one, a file with a newer schema is
 * read but not written, a bad value costs its row, and an impossible folder leaves a session in
 * memory. The usual path is to write and close a session, alter the file, call openKeptStore(),
 * then look at its notice and store. Some tests open the folder once more to see what really
 * reached the disk.
 */
#include "kept_session_fixture.h"

#include "data_folder.h"
#include "data_folder_lock.h"
#include "sqlite_connection.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace kavrix::testing {
namespace {

// A session of a few results written and closed, as an earlier run of the app leaves it.
void keepEarlierSession(const QString& folder) {
    // Destroyed when the function returns, so the session is closed before a test touches the
    // file. The 40 results are r0 to r39, and tests below rely on that count and on r7 and r8
    // being among them.
    KeptStore earlier = openKeptStore(folder, std::make_shared<FakeTokenVault>());
    for (int i = 0; i < 40; ++i) earlier.store->addResult(fullResult("r" + std::to_string(i)));
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A failed ASSERT leaves this helper, not the test that called it, which carries on with its
    // next line.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QByteArray readBytes(const QString& path) {
    QFile file(path);
    // A file that can't be opened reads as empty, so the caller can't tell it from an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct Damage {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters, digits and underscores.
    const char* name;
    std::function<void(const QString& databasePath)> apply;
};

class DamagedDatabaseTest : public ::testing::TestWithParam<Damage> {
protected:
    QTemporaryDir _folder;
};

TEST_P(DamagedDatabaseTest, IsMovedAsideAndAFreshSessionStartsWithAMessage) {
    ASSERT_TRUE(_folder.isValid());
    keepEarlierSession(_folder.path());
    const QString database = data_folder::databasePath(_folder.path());
    // Read after the damage and before the reopening, which moves the file. The later comparison
    // then shows that the file set aside holds the damaged bytes unchanged.
    const QByteArray damagedBytes = [&] {
        GetParam().apply(database);
        return readBytes(database);
    }();

    KeptStore reopened = openKeptStore(_folder.path(), std::make_shared<FakeTokenVault>());

    ASSERT_TRUE(reopened.opening.notice.has_value());
    EXPECT_TRUE(reopened.opening.notice->contains(QStringLiteral("bozuk"))) << reopened.opening.notice->toStdString();
    const QStringList aside = QDir(_folder.path()).entryList({QStringLiteral("kavrix.db.bozuk-*")}, QDir::Files);
    ASSERT_FALSE(aside.isEmpty());
    EXPECT_TRUE(reopened.opening.notice->contains(aside.front()));
    EXPECT_EQ(readBytes(_folder.filePath(aside.front())), damagedBytes);
    EXPECT_TRUE(reopened.store->results().empty());

    // The fresh database keeps the new session.
    reopened.store->addResult(fullResult("new"));
    // The first store is still open here, so the new result must already be committed when it is
    // added, not written at closing.
    const KeptStore again = openKeptStore(_folder.path(), std::make_shared<FakeTokenVault>());
    EXPECT_FALSE(again.opening.notice.has_value());
    ASSERT_EQ(again.store->results().size(), 1u);
    EXPECT_EQ(again.store->results().front()->id, "new");
}

const Damage kDamages[] = {
    {"truncatedToHalf",
     [](const QString& path) {
         QFile file(path);
         ASSERT_TRUE(file.resize(file.size() / 2));
     }},
    {"notADatabase",
     [](const QString& path) {
         writeBytes(path, QByteArray("Bu bir veritabanı değil, bir not dosyası.\n").repeated(200));
     }},
    // Cut inside its first page: the header is there, the schema is not.
    {"truncatedInsideTheFirstPage",
     [](const QString& path) {
         QFile file(path);
         // SQLite's own header is the first 100 bytes, so it survives whole in the 600 that
         // remain.
         ASSERT_TRUE(file.resize(600));
     }},
    // A disk that lost a stretch of the file: pages of zeros after the first.
    {"pagesZeroedInTheMiddle",
     [](const QString& path) {
         QFile file(path);
         ASSERT_TRUE(file.open(QIODevice::ReadWrite));
         const qint64 size = file.size();
         ASSERT_GT(size, 3 * 4096);
         file.seek(4096);
         // Starts at the second page of 4096 bytes and stops one page before the end. With five
         // pages, 20480 bytes, it writes 12288 zeros over pages 2 to 4; the first and the last
         // page survive.
         file.write(QByteArray(static_cast<int>(size - 2 * 4096), '\0'));
     }},
};

// The name function makes a failure readable, as in
// Files/DamagedDatabaseTest.IsMovedAsideAndAFreshSessionStartsWithAMessage/notADatabase.
INSTANTIATE_TEST_SUITE_P(Files, DamagedDatabaseTest, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

TEST(NewerDatabaseTest, OpensReadOnlyWithItsResultsAndAMessage) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    keepEarlierSession(folder.path());
    const QString database = data_folder::databasePath(folder.path());
    {
        SqliteConnection connection(database.toStdString(), SqliteConnection::Mode::readWrite);
        // The schema version is kept in user_version, so one more than this build's own makes the
        // file look written by a later build. Its tables and rows stay as they were.
        connection.exec("PRAGMA user_version = " + std::to_string(SessionDatabase::schemaVersion + 1));
    }

    KeptStore reopened = openKeptStore(folder.path(), std::make_shared<FakeTokenVault>());
    ASSERT_TRUE(reopened.opening.notice.has_value());
    EXPECT_TRUE(reopened.opening.notice->contains(QStringLiteral("salt okunur")));
    EXPECT_EQ(reopened.store->results().size(), 40u);

    // Nothing of this session goes into the newer file.
    reopened.store->clearResults();
    const KeptStore again = openKeptStore(folder.path(), std::make_shared<FakeTokenVault>());
    EXPECT_EQ(again.store->results().size(), 40u);
    // A newer file is not a damaged one and must stay under its own name.
    EXPECT_TRUE(QDir(folder.path()).entryList({QStringLiteral("kavrix.db.bozuk-*")}).isEmpty());
}

// A single damaged value costs its row only: the others come back and the message counts the lost one.
TEST(DamagedRowTest, IsLeftOutOfTheSessionWithAMessageAndTheOtherRowsComeBack) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    keepEarlierSession(folder.path());
    {
        SqliteConnection connection(data_folder::databasePath(folder.path()).toStdString(),
                                    SqliteConnection::Mode::readWrite);
        // The JSON breaks off after a key, with object and array still open. The statement and the
        // database remain valid, so the fault shows when this row's value is parsed.
        connection.exec("UPDATE results SET suspect_strips = '[{\"questionIndex\":' WHERE id = 'r7'");
    }

    const KeptStore reopened = openKeptStore(folder.path(), std::make_shared<FakeTokenVault>());
    ASSERT_TRUE(reopened.opening.notice.has_value());
    EXPECT_TRUE(reopened.opening.notice->startsWith(QStringLiteral("1 kayıt okunamadı")))
        << reopened.opening.notice->toStdString();
    EXPECT_EQ(reopened.store->results().size(), 39u);
    EXPECT_EQ(reopened.store->resultById(QStringLiteral("r7")), nullptr);
    // r8 was added after r7, so its return shows that loading goes on past the bad row.
    EXPECT_NE(reopened.store->resultById(QStringLiteral("r8")), nullptr);
}

TEST(UnusableDataFolderTest, LeavesTheSessionUnkeptWithAMessage) {
    QTemporaryDir parent;
    ASSERT_TRUE(parent.isValid());
    // A file where the folder should be.
    const QString folder = parent.filePath(QStringLiteral("dosya"));
    // With a plain file at this path, no directory can be made there and no database opened inside
    // it.
    writeBytes(folder, "x");

    KeptStore store = openKeptStore(folder, std::make_shared<FakeTokenVault>());
    ASSERT_TRUE(store.opening.notice.has_value());
    EXPECT_TRUE(store.opening.notice->contains(QStringLiteral("kaydedilmeyecek")));
    // The keeper exists even when nothing can be kept, and the store goes on working in memory, as
    // the count below shows.
    EXPECT_FALSE(store.opening.keeper->keepsResults());
    store.store->addResult(fullResult("r"));
    EXPECT_EQ(store.store->resultCount(), 1);
    // Nobody else holds it, so the window starts (and says why nothing is kept).
    EXPECT_NE(DataFolderLock::tryTake(folder), nullptr);
}

}  // namespace
}  // namespace kavrix::testing
