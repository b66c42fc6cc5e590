#include "keychain_token_vault.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kavrix::testing {
namespace {

const QByteArray kToken = "tok-keyring-4d1f-GIZLI";

// Every file under the folder, so that a token written in the clear anywhere in it shows.
bool anyFileContains(const QString& folder, const QByteArray& bytes) {
    QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(bytes)) return true;
    }
    return false;
}

// The vault answers through the event loop (or at once): these wait for its answer.
bool writeAndWait(KeychainTokenVault& vault, const QString& token) {
    QEventLoop loop;
    std::optional<bool> written;
    vault.write(token, [&](bool kept) {
        written = kept;
        loop.quit();
    });
    if (!written) loop.exec();
    return written.value();
}

struct ReadAnswer {
    bool kept = false;
    std::optional<QString> token;
};

ReadAnswer readAndWait(KeychainTokenVault& vault) {
    QEventLoop loop;
    std::optional<ReadAnswer> answer;
    vault.read([&](bool kept, std::optional<QString> token) {
        answer = ReadAnswer{kept, std::move(token)};
        loop.quit();
    });
    if (!answer) loop.exec();
    return answer.value();
}

// With the home and settings folders in a temporary folder and no session bus, no keyring can
// answer here: the vault must say so and must not fall back to a file.
TEST(KeychainTokenVaultTest, WithoutAKeyringTheTokenIsNotKeptAndNoFileHoldsIt) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");

    KeychainTokenVault vault(QStringLiteral("Kavrix test"));
    EXPECT_FALSE(writeAndWait(vault, QString::fromUtf8(kToken)));
    const ReadAnswer answer = readAndWait(vault);
    EXPECT_FALSE(answer.kept);
    EXPECT_FALSE(answer.token.has_value());
    EXPECT_FALSE(anyFileContains(home.path(), kToken));
}

// Runs only in a session whose keyring answers (a desktop, or a private session bus with a
// Secret Service started for the test); elsewhere it is skipped and says why.
TEST(KeychainTokenVaultTest, AKeyringThatAnswersGivesTheTokenToTheNextStartUntilItIsCleared) {
    const QString service = QStringLiteral("Kavrix test %1").arg(QCoreApplication::applicationPid());
    KeychainTokenVault first(service);
    if (!writeAndWait(first, QString::fromUtf8(kToken))) GTEST_SKIP() << "no keyring answers in this session";

    KeychainTokenVault next(service);
    const ReadAnswer kept = readAndWait(next);
    EXPECT_TRUE(kept.kept);
    EXPECT_EQ(kept.token, QString::fromUtf8(kToken));

    EXPECT_TRUE(writeAndWait(next, QString()));
    KeychainTokenVault afterClearing(service);
    const ReadAnswer cleared = readAndWait(afterClearing);
    EXPECT_TRUE(cleared.kept);
    EXPECT_FALSE(cleared.token.has_value());
}

}  // namespace
}  // namespace kavrix::testing
