#include "kept_session_append.h"

#include "session_opening.h"

namespace kavrix {

KeptSessionAppend appendToKeptSession(const QString& folder, const SheetResultList& results)
{
    SessionOpening opening = openKeptSession(folder, nullptr);
    KeptSessionAppend outcome{.added = false, .message = opening.notice.value_or(QString())};
    if (!opening.keeper->keepsResults())
        return outcome;
    QString failure;
    QObject::connect(opening.keeper.get(), &SessionKeeper::writeFailed,
                     [&failure](const QString& message) { failure = message; });
    opening.keeper->keepAddedResults(results);
    outcome.added = failure.isEmpty();
    if (!failure.isEmpty())
        outcome.message = failure;
    return outcome;
}

} // namespace kavrix
