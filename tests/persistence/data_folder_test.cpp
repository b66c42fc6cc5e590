#include "data_folder.h"
#include "session_opening.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kavrix::testing {
namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const QByteArray& value)
        : _name(name), _had(qEnvironmentVariableIsSet(name)), _old(qgetenv(name)) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~ScopedVariable() {
        if (_had)
            qputenv(_name, _old);
        else
            qunsetenv(_name);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* _name;
    bool _had;
    QByteArray _old;
};

TEST(DataFolderTest, KavrixDataDirOverridesThePlatformsFolder) {
    QTemporaryDir portable;
    ASSERT_TRUE(portable.isValid());
    const ScopedVariable variable("KAVRIX_DATA_DIR", (portable.path() + QStringLiteral("/veri/../usb/")).toUtf8());
    EXPECT_EQ(data_folder::location(), portable.path() + QStringLiteral("/usb"));
}

// Without the override the folder is the one the app's own data location names, also when the
// program running is not the window (the headless commands, these tests).
TEST(DataFolderTest, IsTheApplicationsDataLocationOfKavrix) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const ScopedVariable noOverride("KAVRIX_DATA_DIR", QByteArray());
    const ScopedVariable dataHome("XDG_DATA_HOME", (home.path() + QStringLiteral("/share")).toUtf8());
    const QString ownName = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("Kavrix"));
    const QString windowsLocation = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QCoreApplication::setApplicationName(ownName);

    EXPECT_EQ(data_folder::location(), windowsLocation);
    EXPECT_TRUE(data_folder::location().startsWith(home.path()));
}

// The file is created on first start in write-ahead-log mode, at this build's schema version.
TEST(DataFolderTest, TheFirstStartCreatesTheDatabaseWithItsLogAndSchemaVersion) {
    QTemporaryDir parent;
    ASSERT_TRUE(parent.isValid());
    const QString folder = parent.filePath(QStringLiteral("ilk/acilis"));
    {
        const SessionOpening opening = openKeptSession(folder, nullptr);
        EXPECT_FALSE(opening.notice.has_value());
        EXPECT_TRUE(opening.keeper->keepsResults());
    }
    SqliteConnection file(data_folder::databasePath(folder).toStdString(), SqliteConnection::Mode::readOnly);
    EXPECT_EQ(file.scalar("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(file.scalar("PRAGMA user_version"), std::to_string(SessionDatabase::schemaVersion));
}

}  // namespace
}  // namespace kavrix::testing
