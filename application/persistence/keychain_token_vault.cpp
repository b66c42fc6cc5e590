/*
 * Reads, writes and deletes one keyring entry without blocking. Both methods prepare a QtKeychain
 * job and hand it to startJob(), which lets the job's answer and a timer compete for the callback.
 * Both arrive through the event loop, so the calling thread needs a running one.
 */
#include "keychain_token_vault.h"

#include <QTimer>

#include <qt6keychain/keychain.h>

#include <memory>

namespace kavrix {

namespace {

const QString kTokenKey = QStringLiteral("webhook-token");
// A keyring that answers at all answers within this; a session without a desktop may never answer.
constexpr int kAnswerTimeoutMs = 5000;

// Calls `done` once: with the job's answer, or as unanswered when the time runs out first.
template <typename Done, typename OnAnswer>
void startJob(QKeychain::Job* job, Done done, OnAnswer onAnswer, std::function<void(Done&)> onTimeout) {
    // Shared by both lambdas: whichever comes first uses the callback and empties the optional, so
    // the later one finds nothing to call. The timer is not cancelled when the job answers.
    auto pending = std::make_shared<std::optional<Done>>(std::move(done));
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    QObject::connect(job, &QKeychain::Job::finished, job, [pending, onAnswer](QKeychain::Job* finished) {
        if (*pending) onAnswer(**pending, finished);
        pending->reset();
    });
    QTimer::singleShot(kAnswerTimeoutMs, [pending, onTimeout] {
        if (*pending) onTimeout(**pending);
        pending->reset();
    });
    job->start();
}

// A missing entry is still an answer from a working keyring: read() then reports true with no
// token.
bool keyringAnswered(QKeychain::Error error) {
    return error == QKeychain::NoError || error == QKeychain::EntryNotFound;
}

}  // namespace

KeychainTokenVault::KeychainTokenVault(QString service) : _service(std::move(service)) {}

void KeychainTokenVault::read(ReadDone done) {
    auto* job = new QKeychain::ReadPasswordJob(_service);
    job->setKey(kTokenKey);
    startJob<ReadDone>(
        job, std::move(done),
        [job](ReadDone& answer, QKeychain::Job* finished) {
            const QKeychain::Error error = finished->error();
            answer(keyringAnswered(error),
                   error == QKeychain::NoError ? std::optional<QString>(job->textData()) : std::nullopt);
        },
        [](ReadDone& answer) { answer(false, std::nullopt); });
}

void KeychainTokenVault::write(const QString& token, WriteDone done) {
    QKeychain::Job* job = nullptr;
    // An empty token deletes the entry. Deleting one that does not exist ends in EntryNotFound,
    // which keyringAnswered() accepts, so clearing twice also succeeds.
    if (token.isEmpty()) {
        job = new QKeychain::DeletePasswordJob(_service);
    } else {
        auto* writing = new QKeychain::WritePasswordJob(_service);
        writing->setTextData(token);
        job = writing;
    }
    job->setKey(kTokenKey);
    startJob<WriteDone>(
        job, std::move(done),
        [](WriteDone& answer, QKeychain::Job* finished) { answer(keyringAnswered(finished->error())); },
        [](WriteDone& answer) { answer(false); });
}

}  // namespace kavrix
