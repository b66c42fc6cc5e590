/*
 * Checks that the webhook token stays out of the data folder and comes back only through the
 * vault. Each test runs with a keyring that answers and with one that does not, as the fake vault
 * is told. The first searches the raw bytes of the folder's files while the store is open and
 * after it is closed; the second looks at what the store itself reports before and after
 * reopening.
 */
#include "kept_session_fixture.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace kavrix::testing {
namespace {

const QString kToken = QStringLiteral("tok-7f3a9c-GIZLI-anahtar-51e2");

// Every file of the data folder, the database's log and index included.
QByteArray everyByteOf(const QString& folder) {
    QByteArray bytes;
    for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden)) {
        QFile file(entry.absoluteFilePath());
        // Read as raw bytes and joined, so text is found whatever table or file it ended up in.
        if (file.open(QIODevice::ReadOnly)) bytes += file.readAll();
    }
    return bytes;
}

struct Keyring {
    const char* name;
    bool answers;
};

class TokenSecrecyTest : public ::testing::TestWithParam<Keyring> {};

TEST_P(TokenSecrecyTest, TheTokenNeverReachesTheDataFolder) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The vault outlives the stores opened on it, so what it holds can carry over to the next
    // opening.
    auto vault = std::make_shared<FakeTokenVault>(GetParam().answers);
    {
        KeptStore store = openKeptStore(folder.path(), vault);
        store.store->addResult(fullResult("r1"));
        store.store->updateWebhook(kToken, QStringLiteral("https://okul.example/omr/webhook"));
        // One more write after the token is set, in case a later save takes it along.
        store.store->updateQuestionChoice(2, 0, "r1");
        const QByteArray whileOpen = everyByteOf(folder.path());
        EXPECT_FALSE(whileOpen.contains(kToken.toUtf8()));
        // Shows that the search works: the address saved together with the token is found, so the
        // missing token is not due to unread files.
        EXPECT_TRUE(whileOpen.contains("okul.example"));
    }
    // Closing may move data between the database's files, so the folder is searched again.
    EXPECT_FALSE(everyByteOf(folder.path()).contains(kToken.toUtf8()));
}

TEST_P(TokenSecrecyTest, TheTokenComesBackOnlyFromAKeyringThatAnswers) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    auto vault = std::make_shared<FakeTokenVault>(GetParam().answers);
    {
        KeptStore store = openKeptStore(folder.path(), vault);
        store.store->updateWebhook(kToken, QStringLiteral("https://okul.example/omr/webhook"));
        EXPECT_EQ(store.store->webhookTokenKept(), GetParam().answers);
        // Even when no keyring answers, the token can be used until the store is closed.
        EXPECT_EQ(store.store->webhookToken(), kToken);
    }
    const KeptStore reopened = openKeptStore(folder.path(), vault);
    EXPECT_EQ(reopened.store->webhookTokenKept(), GetParam().answers);
    // Without a keyring the operator's token is gone after the restart, but the address below is
    // still there.
    EXPECT_EQ(reopened.store->webhookToken(), GetParam().answers ? kToken : QString());
    EXPECT_EQ(reopened.store->webhookUrl(), QStringLiteral("https://okul.example/omr/webhook"));
}

const Keyring kKeyrings[] = {{"keyringAnswers", true}, {"noKeyring", false}};

INSTANTIATE_TEST_SUITE_P(Keyrings, TokenSecrecyTest, ::testing::ValuesIn(kKeyrings),
                         [](const ::testing::TestParamInfo<Keyring>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kavrix::testing
