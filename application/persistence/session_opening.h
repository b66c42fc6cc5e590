#pragma once

#include "session_database.h"
#include "session_keeper.h"

#include <QString>

#include <memory>
#include <optional>

namespace kavrix {

// The kept session as found at start, and the keeper that goes on writing it.
struct SessionOpening {
    std::shared_ptr<SessionKeeper> keeper;
    KeptSession session;
    // What the operator must read at start: a database that is damaged, newer or unusable.
    std::optional<QString> notice;
};

// Opens the session in the data folder. A damaged database file is moved aside (with its images)
// as "kavrix.db.bozuk-{time}" and a fresh one started; one from a newer build is opened
// read-only; one that cannot be opened at all leaves the session unkept. Never throws.
SessionOpening openKeptSession(const QString& folder, std::shared_ptr<IWebhookTokenVault> vault);

}  // namespace kavrix
