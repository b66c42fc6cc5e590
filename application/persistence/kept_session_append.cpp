/*
 * Adds results to the session on disk without the app's window: it opens the session, lets its
 * keeper write, and turns what the keeper reports into one outcome. A notice from the opening
 * stays in front of the final message.
 */
#include "kept_session_append.h"

#include "session_opening.h"

namespace kavrix {

KeptSessionAppend appendToKeptSession(const QString& folder, const SheetResultList& results) {
    SessionOpening opening = openKeptSession(folder, nullptr);
    KeptSessionAppend outcome{.added = false, .message = opening.notice.value_or(QString())};
    if (!opening.keeper->keepsResults()) {
        if (outcome.message.isEmpty())
            outcome.message = QStringLiteral("Uygulamanın oturumu yazılamıyor; sonuçlar eklenmedi.");
        return outcome;
    }
    QString failure;
    // Connected before the write, because the keeper reports failure only by this signal; an empty
    // `failure` afterwards counts as success.
    QObject::connect(opening.keeper.get(), &SessionKeeper::writeFailed,
                     [&failure](const QString& message) { failure = message; });
    opening.keeper->keepAddedResults(results);
    outcome.added = failure.isEmpty();
    const QString done = outcome.added
                             ? QStringLiteral("Sonuçlar uygulamanın oturumuna eklendi: %1 kağıt").arg(results.size())
                             : failure;
    outcome.message = outcome.message.isEmpty() ? done : outcome.message + QLatin1Char('\n') + done;
    return outcome;
}

}  // namespace kavrix
