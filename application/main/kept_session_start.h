#pragma once

#include "session_opening.h"

#include <optional>

namespace kavrix {

class AppRoot;
class KavrixStore;
class Navigator;

// The window's start on a data folder: the kept session goes to the store, the main window
// opens, then the operator reads what the start found. Absent when the window did not load.
std::optional<SessionOpening> startWindowSession(AppRoot& root, const QString& folder,
                                                 std::shared_ptr<IWebhookTokenVault> vault);

// The store takes over the kept session and from then on writes every change; a change that
// cannot be written is reported through the navigator's message bar.
void restoreKeptSession(KavrixStore& store, Navigator& navigator, const SessionOpening& opening);

// Once the window shows: what the start found wrong, or else the unfinished run's records.
void offerStartNotices(KavrixStore& store, Navigator& navigator, SessionOpening& opening);

}  // namespace kavrix
