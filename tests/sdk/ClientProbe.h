// An SDK client whose status codes and received packets a test can wait for.
#pragma once

#include "SdkClient.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// One packet as the recv callback delivered it, with the payload held in its own string.
struct ReceivedPacket {
    std::uint8_t kind = 0;
    std::int32_t sender = 0;
    std::uint16_t senderSub = 0;
    std::string data;
};

// Short back-off and heartbeat, so reconnection tests do not wait long.
inline vysdk::ClientTiming FastTiming() {
    // A 300 ms heartbeat with a dead link declared after 1500 ms; the back-off starts at 50 ms and
    // is capped at 400 ms.
    vysdk::ClientTiming timing;
    timing.heartbeat = std::chrono::milliseconds(300);
    timing.deadAfter = std::chrono::milliseconds(1500);
    timing.backoffFirst = std::chrono::milliseconds(50);
    timing.backoffMax = std::chrono::milliseconds(400);
    return timing;
}

class ClientProbe {
public:
    // The callbacks capture this, record under mutex_ and notify changed_ so the Wait methods
    // wake. The client is created last, once both callbacks are set.
    explicit ClientProbe(std::uint16_t port, vysdk::ClientTiming timing = FastTiming()) {
        vysdk::ClientCallbacks callbacks;
        callbacks.status = [this](std::int32_t status) {
            std::lock_guard lock(mutex_);
            statuses_.push_back(status);
            changed_.notify_all();
        };
        callbacks.recv = [this](std::uint8_t kind, std::int32_t sender, std::uint16_t sub,
                                const char* data, std::int32_t count) {
            std::lock_guard lock(mutex_);
            packets_.push_back({kind, sender, sub, std::string(data, std::size_t(count))});
            changed_.notify_all();
        };
        client = std::make_unique<vysdk::Client>("127.0.0.1", port, callbacks, timing);
    }

    // The client goes first: its callbacks use the members below.
    ~ClientProbe() { client.reset(); }
    ClientProbe(const ClientProbe&) = delete;
    ClientProbe& operator=(const ClientProbe&) = delete;

    bool Login(std::int32_t id, const std::string& key) {
        // Start runs only if SetLogin returned 0; a non-zero result from either gives false.
        return client->SetLogin(id, key.c_str()) == 0 && client->Start() == 0;
    }

    // Waits until the status codes other than 3, from index `from`, are exactly `expected`.
    bool WaitStatuses(const std::vector<std::int32_t>& expected, std::size_t from = 0,
                      std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
        std::unique_lock lock(mutex_);
        // The comparison is exact, so an extra status such as a second 1 from a reconnect makes a
        // wait for {1} fail.
        return changed_.wait_for(lock, timeout,
                                 [&] { return ConnectionStatuses(from) == expected; });
    }

    // Status 3 is left out. For example, 1,3,3,2,1 gives {1,2,1}, and with from = 1 it gives
    // {2,1}. It takes no lock itself because WaitStatuses calls it while holding mutex_.
    std::vector<std::int32_t> ConnectionStatuses(std::size_t from = 0) const {
        std::vector<std::int32_t> list;
        for (std::size_t i = 0; i < statuses_.size(); ++i) {
            if (statuses_[i] != 3) {
                list.push_back(statuses_[i]);
            }
        }
        // A start index at or past the end gives an empty list.
        if (from >= list.size()) {
            return {};
        }
        return {list.begin() + static_cast<std::ptrdiff_t>(from), list.end()};
    }

    // Returns a copy taken under the lock, so callbacks can keep appending while the caller reads.
    std::vector<std::int32_t> Statuses() {
        std::lock_guard lock(mutex_);
        return statuses_;
    }

    // Counts every status equal to the given one, status 3 included, and waits until there are at
    // least count of them.
    bool WaitStatusCount(std::int32_t status, std::size_t count,
                         std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, timeout, [&] {
            return static_cast<std::size_t>(
                       std::count(statuses_.begin(), statuses_.end(), status)) >= count;
        });
    }

    bool WaitPackets(std::size_t count,
                     std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
        std::unique_lock lock(mutex_);
        // At least count packets satisfy the wait, not exactly count.
        return changed_.wait_for(lock, timeout, [&] { return packets_.size() >= count; });
    }

    std::vector<ReceivedPacket> Packets() {
        std::lock_guard lock(mutex_);
        return packets_;
    }

    // Public so tests can call Send, Stop and Start on the client directly.
    std::unique_ptr<vysdk::Client> client;

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::int32_t> statuses_;
    std::vector<ReceivedPacket> packets_;
};
