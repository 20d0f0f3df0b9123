// Timed run of the SDK against a sandbox on loopback: round trip of request 7 to response 8
// (p50, p99), and one-way throughput of 64-byte packets between two clients through the
// cloud. Prints its figures; arguments: [round trips] [packets].
#include "CommClass.h"
#include "SandboxProcess.h"
#include "SdkClient.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Counts what a client receives and when the last packet came.
struct Counter {
    // Guards packets, last and online: the callbacks write them under this lock, and Wait and the
    // timing code in RoundTrips and Throughput read them under it.
    std::mutex mutex;
    std::condition_variable changed;
    // Total packets received since construction, never reset; RoundTrips relies on this to wait
    // for a total of i + 1 after the i-th send.
    std::uint64_t packets = 0;
    Clock::time_point last;
    // Set true on status 1 and false on status 2; any other status leaves it as it is.
    bool online = false;

    // The callbacks capture this, so the Counter must outlive the client that holds them; each
    // Counter here is declared before its client and so is destroyed after it.
    vysdk::ClientCallbacks Callbacks() {
        vysdk::ClientCallbacks callbacks;
        // The arguments are ignored and only arrival is counted, so any packet this client
        // receives advances the count, not just response 8.
        callbacks.recv = [this](std::uint8_t, std::int32_t, std::uint16_t, const char*,
                                std::int32_t) {
            // The stamp is taken before locking, so time spent waiting for the mutex does not add
            // to the measured latency.
            const auto now = Clock::now();
            std::lock_guard lock(mutex);
            ++packets;
            last = now;
            changed.notify_all();
        };
        callbacks.status = [this](std::int32_t status) {
            if (status == 1 || status == 2) {
                std::lock_guard lock(mutex);
                online = status == 1;
                changed.notify_all();
            }
        };
        return callbacks;
    }

    // Returns the predicate's last value: true as soon as it holds, false if it still fails after
    // the timeout (30 s by default); wait_for with a predicate checks it once before sleeping, so
    // a state already reached returns at once.
    template <typename Predicate> bool Wait(Predicate predicate, Clock::duration timeout = 30s) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, timeout, [&] { return predicate(*this); });
    }
};

// Short-circuit order: the login is set before Start, and the wait for online happens only when
// both calls returned 0.
bool LogIn(vysdk::Client& client, Counter& counter, const SandboxAccount& account) {
    return client.SetLogin(account.id, account.key.c_str()) == 0 && client.Start() == 0 &&
           counter.Wait([](Counter& c) { return c.online; });
}

double Percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(fraction * double(values.size() - 1) + 0.5);
    return values[index];
}

int RoundTrips(std::uint16_t port, const SandboxAccount& account, int count) {
    Counter counter;
    vysdk::Client client("127.0.0.1", port, counter.Callbacks());
    if (!LogIn(client, counter, account)) {
        std::fprintf(stderr, "login failed\n");
        return 1;
    }
    TMakePackage package;
    package.Cmd = 7;
    package.AddField(1, "1.0.0.1");
    const std::string request = package.GetPackage();
    std::vector<double> micros;
    // A tenth of count, capped at 1,000: with 20,000 round trips, 1,000 untimed sends come first;
    // with count under 10 there are none.
    const int warmup = std::min(1000, count / 10);
    for (int i = 0; i < warmup + count; ++i) {
        const auto sent = Clock::now();
        if (client.Send("8100", request.data(), std::int32_t(request.size())) != 0 ||
            !counter.Wait([i](Counter& c) { return c.packets == std::uint64_t(i) + 1; }, 5s)) {
            std::fprintf(stderr, "round trip %d failed\n", i);
            return 1;
        }
        // The lock orders this read of last after the callback's write of it.
        std::lock_guard lock(counter.mutex);
        if (i >= warmup) {
            micros.push_back(
                std::chrono::duration<double, std::micro>(counter.last - sent).count());
        }
    }
    std::printf("request 7 -> response 8 round trip, %d samples: p50 %.1f us, p90 %.1f us, "
                "p95 %.1f us, p99 %.1f us, max %.1f us\n",
                count, Percentile(micros, 0.5), Percentile(micros, 0.9), Percentile(micros, 0.95),
                Percentile(micros, 0.99), *std::max_element(micros.begin(), micros.end()));
    return 0;
}

// The sender sends count 64-byte packets addressed to the receiver's account ID as fast as its
// client accepts them; ErrBacklog is retried after a yield and counted.
int Throughput(std::uint16_t port, const SandboxAccount& from, const SandboxAccount& to,
               std::uint64_t count) {
    Counter senderCounter;
    Counter receiverCounter;
    vysdk::Client sender("127.0.0.1", port, senderCounter.Callbacks());
    vysdk::Client receiver("127.0.0.1", port, receiverCounter.Callbacks());
    if (!LogIn(sender, senderCounter, from) || !LogIn(receiver, receiverCounter, to)) {
        std::fprintf(stderr, "login failed\n");
        return 1;
    }
    const std::string target = std::to_string(to.id);
    const std::string packet(64, 'p');
    std::uint64_t backlogWaits = 0;
    // The clock starts before the first send and ends at the last receive stamp, so the rate
    // covers queueing, the trip to the receiver and delivery.
    const auto start = Clock::now();
    for (std::uint64_t i = 0; i < count; ++i) {
        while (sender.Send(target.c_str(), packet.data(), 64) == vysdk::ErrBacklog) {
            ++backlogWaits;
            std::this_thread::yield();
        }
    }
    const auto queued = Clock::now();
    // Waits up to 60 s for every packet; if some never arrive, the figures cover those that did
    // and the return is 1.
    const bool all = receiverCounter.Wait([count](Counter& c) { return c.packets == count; }, 60s);
    std::lock_guard lock(receiverCounter.mutex);
    // Uses the last receive stamp, not the moment the wait returned, so an expired 60 s timeout is
    // not counted into the rate.
    const double seconds = std::chrono::duration<double>(receiverCounter.last - start).count();
    std::printf("one-way 64-byte packets, client -> cloud -> client: %llu of %llu received in "
                "%.3f s = %.0f packets/s (SendPack loop %.3f s, %llu backlog waits)\n",
                static_cast<unsigned long long>(receiverCounter.packets),
                static_cast<unsigned long long>(count), seconds,
                double(receiverCounter.packets) / seconds,
                std::chrono::duration<double>(queued - start).count(),
                static_cast<unsigned long long>(backlogWaits));
    return all ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    // Defaults are 20,000 round trips and 500,000 packets.
    const int roundTrips = argc > 1 ? std::atoi(argv[1]) : 20000;
    const std::uint64_t packets = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 500000;
    TempFolder folder;
    SandboxProcess sandbox(folder.Path());
    std::string error;
    if (!sandbox.Start(0, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    // The first account serves the round trips and sends in the throughput run; the second
    // receives.
    const auto first = sandbox.AddDeveloper();
    const auto second = sandbox.AddDeveloper();
    if (!first || !second) {
        std::fprintf(stderr, "add-developer failed\n");
        return 1;
    }
    const int rtt = RoundTrips(sandbox.Port(), *first, roundTrips);
    const int throughput = Throughput(sandbox.Port(), *first, *second, packets);
    // Returns the round-trip status if it failed, otherwise the throughput one; the throughput run
    // happens even after a failed round-trip run.
    return rtt != 0 ? rtt : throughput;
}
