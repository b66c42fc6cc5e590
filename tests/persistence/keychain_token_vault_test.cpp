#include "keychain_token_vault.h"

#include <QDirIterator>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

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
    QEventLoop loop;
    std::optional<bool> written;
    vault.write(QString::fromUtf8(kToken), [&](bool kept) {
        written = kept;
        loop.quit();
    });
    if (!written) loop.exec();
    ASSERT_TRUE(written.has_value());
    EXPECT_FALSE(*written);

    std::optional<bool> readKept;
    std::optional<QString> readToken;
    vault.read([&](bool kept, std::optional<QString> token) {
        readKept = kept;
        readToken = token;
        loop.quit();
    });
    if (!readKept) loop.exec();
    EXPECT_FALSE(readKept.value_or(true));
    EXPECT_FALSE(readToken.has_value());
    EXPECT_FALSE(anyFileContains(home.path(), kToken));
}

}  // namespace
}  // namespace kavrix::testing
