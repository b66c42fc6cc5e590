#pragma once

#include "session_opening.h"

namespace kavrix {

class KavrixStore;
class Navigator;

// The store takes over the kept session and from then on writes every change; a change that
// cannot be written is reported through the navigator's message bar.
void restoreKeptSession(KavrixStore& store, Navigator& navigator, const SessionOpening& opening);

// Once the window shows: what the start found wrong, or else the unfinished run's records.
void offerStartNotices(KavrixStore& store, Navigator& navigator, SessionOpening& opening);

} // namespace kavrix
