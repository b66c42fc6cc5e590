/*
 * Plays the remote service for store tests, so that a test decides when a delivery ends and how.
 * The factory notes the address and token and makes a connector; its sendResults notes what was
 * sent and then waits for release(). One mutex guards the notes and the answer, and the getters
 * return copies taken under it. The factory and the connectors point back to the probe, which must
 * outlive them.
 */
#pragma once

#include "bootstrap/remote_connector_factory.h"

#include <condition_variable>
#include <mutex>

namespace kavrix::testing {

// Shared by the test and the connectors it makes: every send blocks on a worker until the test
// releases it with the answer the service gives.
class RemoteServiceProbe {
public:
    struct Sent {
        SheetResultList results;
        ExamTemplate examTemplate;
    };

    RemoteConnectorFactory factory() {
        return [this](const std::string& url, const std::string& token) -> std::unique_ptr<IRemoteServiceConnector> {
            const std::lock_guard lock(_mutex);
            _addresses.push_back({url, token});
            return std::make_unique<Connector>(*this);
        };
    }

    void release(bool accepted) {
        {
            const std::lock_guard lock(_mutex);
            _answer = accepted;
        }
        // Notified after the lock is gone, so a woken sender can take the mutex at once.
        _released.notify_all();
    }

    std::vector<Sent> sent() const {
        const std::lock_guard lock(_mutex);
        return _sent;
    }

    std::vector<std::pair<std::string, std::string>> addresses() const {
        const std::lock_guard lock(_mutex);
        return _addresses;
    }

private:
    class Connector : public IRemoteServiceConnector {
    public:
        explicit Connector(RemoteServiceProbe& probe) : _probe(probe) {}

        bool sendResults(const SheetResultList& results, const ExamTemplate& activeTemplate) override {
            std::unique_lock lock(_probe._mutex);
            // Noted before the wait, so a test can see a delivery that is still under way.
            _probe._sent.push_back({results, activeTemplate});
            // Waiting gives up the mutex, which lets release() and the getters in. The condition
            // also covers an answer given before the send began: the wait then returns at once.
            _probe._released.wait(lock, [this] { return _probe._answer.has_value(); });
            return *_probe._answer;
        }

    private:
        RemoteServiceProbe& _probe;
    };

    mutable std::mutex _mutex;
    std::condition_variable _released;
    // Empty until the first release and not reset afterwards, so later sends return the latest
    // answer without blocking.
    std::optional<bool> _answer;
    std::vector<Sent> _sent;
    std::vector<std::pair<std::string, std::string>> _addresses;
};

}  // namespace kavrix::testing
