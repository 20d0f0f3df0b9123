/*
 * Runs one cloud connection on the Client's own I/O thread. Each attempt is a Link: Connect
 * resolves and connects, ReadMore feeds bytes to the frame reader, and HandleFrame answers the
 * challenge and then passes on packets and acks, while WatchSilence and ScheduleHeartbeat run
 * beside it. LinkFailed ends a link and, while running_, ScheduleRetry starts the next one. Every
 * handler holds its Link and returns once link_ no longer points at it, so dropping link_ silences
 * an old link. Outgoing frames meet in outPending_ under outMutex_, the only state shared with
 * calling threads, and Flush writes them.
 */
#include "SdkClient.h"

#include "VySDK.h"
#include "wire/FrameReader.h"
#include "wire/LoginProof.h"
#include "wire/Messages.h"

#include <array>
#include <asio/connect.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/write.hpp>
#include <cstring>
#include <future>
#include <sys/socket.h>

namespace vysdk {

using asio::ip::tcp;
using Clock = std::chrono::steady_clock;

namespace {
// Beyond this many unwritten bytes SendPack refuses, so a stalled link cannot eat memory.
constexpr std::size_t MaxBacklog = std::size_t{64} << 20;
// Packets closer together than this count as a burst.
constexpr auto BurstGap = std::chrono::microseconds(20);
} // namespace

// Handlers capture it by shared_ptr, so its socket, timers and buffers outlive EndLink until the
// last cancelled handler has run.
struct Client::Link {
    explicit Link(asio::io_context& io)
        : socket(io), resolver(io), silenceTimer(io), heartbeatTimer(io) {}

    tcp::socket socket;
    tcp::resolver resolver;
    asio::steady_timer silenceTimer;
    asio::steady_timer heartbeatTimer;
    wire::FrameReader reader;
    std::array<char, 64 * 1024> readBuffer{};
    // async_write reads from this until its handler runs, so it lives in the Link that the handler
    // keeps alive.
    std::string writing; // the bytes of the write in flight
    // Set once a Challenge is answered; a second Challenge, or a LoginOk or LoginRefused before
    // any Challenge, fails the link.
    bool challenged = false;
    bool loggedIn = false;
    Clock::time_point lastHeard;
    Clock::time_point loginDeadline;
};

// At most ten digits keeps the value far below the uint64 limit, so no overflow check is needed.
// Example: "8100" gives 8100; "0" fails the range check and "12345678901" fails the length check,
// and both give 0.
std::uint32_t ParseReceiver(const char* text) {
    if (text == nullptr) {
        return 0;
    }
    const std::size_t length = std::strlen(text);
    if (length == 0 || length > 10) {
        return 0;
    }
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < length; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return 0;
        }
        value = value * 10 + static_cast<std::uint64_t>(text[i] - '0');
    }
    return value >= 1 && value <= wire::MaxLoginId ? static_cast<std::uint32_t>(value) : 0;
}

// Members start in declaration order, so io_, retryTimer_ and work_ exist before thread_ calls
// io_.run(). The work guard keeps run() from returning while nothing is queued.
Client::Client(std::string host, std::uint16_t port, ClientCallbacks callbacks, ClientTiming timing)
    : host_(std::move(host)), port_(port), callbacks_(std::move(callbacks)), timing_(timing),
      jitter_(std::random_device{}()), retryTimer_(io_), work_(io_.get_executor()),
      thread_([this] { io_.run(); }), ioThreadId_(thread_.get_id()) {}

// The cleanup is posted because link_ and the timers belong to the I/O thread. Resetting work_
// lets run() return once the cancelled handlers finish, and join waits for that. No status is
// reported on this path.
Client::~Client() {
    asio::post(io_, [this] {
        running_ = false;
        CancelRetry();
        EndLink();
    });
    work_.reset();
    thread_.join();
}

int Client::SetLogin(std::int32_t id, const char* key) {
    if (key == nullptr || !wire::IsValidLogin(id, std::string_view(key, ::strnlen(key, 16)))) {
        return ErrArgument;
    }
    // Only stored here: a run keeps the ID and key copied at its Start until the next Start.
    std::lock_guard lock(loginMutex_);
    loginId_ = static_cast<std::uint32_t>(id);
    loginKey_ = key;
    return 0;
}

int Client::Start() {
    std::uint32_t id = 0;
    std::string key;
    {
        std::lock_guard lock(loginMutex_);
        id = loginId_;
        key = loginKey_;
    }
    if (id == 0) {
        return ErrArgument;
    }
    asio::post(io_, [this, id, key] { DoStart(id, key); });
    return 0;
}

int Client::Stop() {
    // From a callback, waiting on a posted handler would block the very thread that must run it,
    // so DoStop runs here directly.
    if (OnIoThread()) {
        DoStop();
        return 0;
    }
    std::promise<void> done;
    asio::post(io_, [this, &done] {
        DoStop();
        done.set_value();
    });
    done.get_future().wait();
    return 0;
}

int Client::Send(const char* receiver, const char* data, std::int32_t count) {
    const std::uint32_t to = ParseReceiver(receiver);
    if (to == 0 || count < 0 || (count > 0 && data == nullptr) ||
        static_cast<std::size_t>(count) > wire::MaxPacketSize) {
        return ErrArgument;
    }
    std::lock_guard lock(outMutex_);
    if (!online_) {
        return ErrOffline;
    }
    if (outPending_.size() > MaxBacklog) {
        return ErrBacklog;
    }
    // A lone packet (nothing queued, none sent just before) is written from this thread,
    // which spares the I/O thread a wake-up; packets in a burst are left to the I/O thread,
    // which writes them in batches. The mutex keeps the socket open meanwhile.
    const auto now = Clock::now();
    // Queued bytes must leave first and must not interleave with a write in flight, and a posted
    // Flush will take the frame anyway. Example: two Sends 5 µs apart; the second falls within
    // BurstGap and goes to the I/O thread.
    const bool lone =
        outPending_.empty() && !writeActive_ && !flushPosted_ && now - lastDirectSend_ > BurstGap;
    wire::AppendSend(outPending_, {++seq_, to, std::string_view(data, std::size_t(count))});
    if (lone) {
        lastDirectSend_ = now;
        // MSG_NOSIGNAL turns a closed peer into an error instead of SIGPIPE. EndLink clears
        // online_ and onlineFd_ under this mutex before closing the socket, so the socket is still
        // open while this runs.
        const ssize_t sent =
            ::send(onlineFd_, outPending_.data(), outPending_.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
        // A short send leaves the rest queued. When nothing goes out, the whole frame waits for
        // the I/O thread, where a broken socket fails its write or read.
        if (sent > 0) {
            outPending_.erase(0, std::size_t(sent));
        }
        if (outPending_.empty()) {
            return 0;
        }
    }
    if (!flushPosted_) {
        flushPosted_ = true;
        asio::post(io_, [this] { Flush(); });
    }
    return 0;
}

void Client::DoStart(std::uint32_t id, const std::string& key) {
    // The old link ends without LinkFailed, so it schedules no retry; OFFLINE is reported only if
    // the old link was online.
    CancelRetry();
    EndLink();
    if (lastStatus_ == VYSDK_STATUS_ONLINE) {
        Report(VYSDK_STATUS_OFFLINE);
    }
    running_ = true;
    runId_ = id;
    runKey_ = key;
    backoff_ = timing_.backoffFirst;
    Connect();
}

void Client::DoStop() {
    // Example: after REFUSED both are false, so nothing is reported. While waiting to retry,
    // OFFLINE was already the last status. During a first connect, OFFLINE is reported even though
    // ONLINE never came.
    const bool active = running_ || link_ != nullptr;
    running_ = false;
    CancelRetry();
    EndLink();
    if (active && lastStatus_ != VYSDK_STATUS_OFFLINE) {
        Report(VYSDK_STATUS_OFFLINE);
    }
}

void Client::Connect() {
    auto link = std::make_shared<Link>(io_);
    link_ = link;
    link->lastHeard = Clock::now();
    link->loginDeadline = link->lastHeard + timing_.connectTimeout;
    WatchSilence(link);
    link->resolver.async_resolve(
        host_, std::to_string(port_),
        [this, link](const asio::error_code& error, const tcp::resolver::results_type& results) {
            if (link != link_) {
                return;
            }
            if (error) {
                LinkFailed(link);
                return;
            }
            asio::async_connect(link->socket, results,
                                [this, link](const asio::error_code& connectError, const auto&) {
                                    if (link != link_) {
                                        return;
                                    }
                                    if (connectError) {
                                        LinkFailed(link);
                                        return;
                                    }
                                    asio::error_code ignored;
                                    link->socket.set_option(tcp::no_delay(true), ignored);
                                    ReadMore(link);
                                });
        });
}

void Client::ReadMore(const std::shared_ptr<Link>& link) {
    link->socket.async_read_some(asio::buffer(link->readBuffer),
                                 [this, link](const asio::error_code& error, std::size_t n) {
                                     if (link != link_) {
                                         return;
                                     }
                                     if (error) {
                                         LinkFailed(link);
                                         return;
                                     }
                                     link->lastHeard = Clock::now();
                                     link->reader.Append(link->readBuffer.data(), n);
                                     if (HandleFrames(link)) {
                                         ReadMore(link);
                                     }
                                 });
}

// Before login the link has until its login deadline; after it, a silent cloud is dead.
void Client::WatchSilence(const std::shared_ptr<Link>& link) {
    // Example: deadAfter 3500 ms and last heard at 1000 ms give due 4500. If bytes came at 3000,
    // the check at 4500 finds 1500 ms of silence and rearms for 6500.
    const auto due = link->loggedIn ? link->lastHeard + timing_.deadAfter : link->loginDeadline;
    link->silenceTimer.expires_at(due);
    link->silenceTimer.async_wait([this, link](const asio::error_code& error) {
        if (error || link != link_) {
            return;
        }
        const auto now = Clock::now();
        if ((link->loggedIn && now - link->lastHeard >= timing_.deadAfter) ||
            (!link->loggedIn && now >= link->loginDeadline)) {
            LinkFailed(link);
            return;
        }
        WatchSilence(link);
    });
}

void Client::ScheduleHeartbeat(const std::shared_ptr<Link>& link) {
    link->heartbeatTimer.expires_after(timing_.heartbeat);
    link->heartbeatTimer.async_wait([this, link](const asio::error_code& error) {
        if (error || link != link_) {
            return;
        }
        {
            std::lock_guard lock(outMutex_);
            wire::AppendEmptyFrame(outPending_, wire::FrameType::Ping);
        }
        Flush();
        ScheduleHeartbeat(link);
    });
}

// False when the link has ended, by a protocol error or by a callback.
bool Client::HandleFrames(const std::shared_ptr<Link>& link) {
    wire::Frame frame;
    for (;;) {
        switch (link->reader.Next(frame)) {
        case wire::FrameReader::Status::NeedMore:
            return true;
        case wire::FrameReader::Status::Bad:
            LinkFailed(link);
            return false;
        case wire::FrameReader::Status::Frame:
            HandleFrame(link, frame);
            // HandleFrame, or a callback it ran such as recv calling StopSDK, may have ended the
            // link; the remaining bytes are dropped with it.
            if (link != link_) {
                return false;
            }
            break;
        }
    }
}

void Client::HandleFrame(const std::shared_ptr<Link>& link, const wire::Frame& frame) {
    using wire::FrameType;
    // Only a Challenge, then LoginOk or LoginRefused, is accepted here. Anything else fails the
    // link and, while running, leads to a retry.
    if (!link->loggedIn) {
        if (frame.type == FrameType::Challenge && !link->challenged) {
            const auto nonce = wire::ReadChallenge(frame.body);
            if (!nonce) {
                LinkFailed(link);
                return;
            }
            link->challenged = true;
            {
                std::lock_guard lock(outMutex_);
                wire::AppendLogin(outPending_, {runId_, wire::LoginMac(runKey_, *nonce, runId_)});
            }
            Flush();
        } else if (frame.type == FrameType::LoginOk && link->challenged &&
                   wire::ReadLoginOk(frame.body)) {
            link->loggedIn = true;
            backoff_ = timing_.backoffFirst;
            {
                std::lock_guard lock(outMutex_);
                // Set before Report, so a status callback can call SendPack straight away.
                online_ = true;
                onlineFd_ = link->socket.native_handle();
            }
            WatchSilence(link);
            ScheduleHeartbeat(link);
            Report(VYSDK_STATUS_ONLINE);
        } else if (frame.type == FrameType::LoginRefused && link->challenged) {
            // Bypassing LinkFailed with running_ false means no retry follows. REFUSED becomes the
            // last status, so a later Stop reports nothing.
            running_ = false;
            EndLink();
            Report(VYSDK_STATUS_REFUSED);
        } else {
            LinkFailed(link);
        }
        return;
    }
    switch (frame.type) {
    case FrameType::Deliver:
        if (const auto deliver = wire::ReadDeliver(frame.body)) {
            if (callbacks_.recv) {
                callbacks_.recv(deliver->kind, static_cast<std::int32_t>(deliver->sender),
                                deliver->senderSub, deliver->packet.data(),
                                static_cast<std::int32_t>(deliver->packet.size()));
            }
            return;
        }
        break;
    case FrameType::Ack:
        // Any well-formed Ack reports SENT; its sequence number is not matched to a sent frame.
        if (wire::ReadAck(frame.body)) {
            Report(VYSDK_STATUS_SENT);
            return;
        }
        break;
    case FrameType::Pong:
        if (frame.body.empty()) {
            return;
        }
        break;
    default:
        break;
    }
    LinkFailed(link);
}

void Client::Flush() {
    const auto link = link_;
    {
        std::lock_guard lock(outMutex_);
        // Cleared first, so a Send after this unlock posts a fresh Flush if it queues. That Flush
        // returns while writeActive_ holds, and the completion below drains the queue.
        flushPosted_ = false;
        if (!link || writeActive_ || outPending_.empty()) {
            return;
        }
        // The swap moves all pending bytes at once and gives outPending_ the emptied buffer of the
        // last write, reusing its capacity.
        link->writing.swap(outPending_);
        writeActive_ = true;
    }
    asio::async_write(link->socket, asio::buffer(link->writing),
                      [this, link](const asio::error_code& error, std::size_t) {
                          // A stale link leaves writeActive_ alone: EndLink already reset it, and
                          // it may now describe a newer link.
                          if (link != link_) {
                              return;
                          }
                          {
                              std::lock_guard lock(outMutex_);
                              writeActive_ = false;
                          }
                          link->writing.clear();
                          if (error) {
                              LinkFailed(link);
                              return;
                          }
                          Flush();
                      });
}

void Client::EndLink() {
    const auto link = std::move(link_);
    link_.reset();
    {
        std::lock_guard lock(outMutex_);
        // These are reset under outMutex_ before the socket closes, so Send's direct path sees the
        // link offline rather than a closed descriptor. Unwritten frames are dropped without a
        // status.
        online_ = false;
        onlineFd_ = -1;
        writeActive_ = false;
        outPending_.clear();
    }
    if (!link) {
        return;
    }
    asio::error_code ignored;
    link->socket.close(ignored);
    link->resolver.cancel();
    link->silenceTimer.cancel();
    link->heartbeatTimer.cancel();
}

void Client::LinkFailed(const std::shared_ptr<Link>& link) {
    // A read and a write failing on the same link therefore give one OFFLINE and one retry.
    if (link != link_) {
        return;
    }
    EndLink();
    if (lastStatus_ != VYSDK_STATUS_OFFLINE) {
        Report(VYSDK_STATUS_OFFLINE);
    }
    if (running_) {
        ScheduleRetry();
    }
}

// A random delay between half and all of the current back-off, which then doubles up to
// its cap, so that many clients dropped at once do not return in step.
void Client::ScheduleRetry() {
    // Example: 250 ms gives a delay of 125 to 250 ms and a next back-off of 500. The default cap
    // of 8000 ms gives 4000 to 8000 on every later try. Both bounds are inclusive.
    std::uniform_int_distribution<long> pick(backoff_.count() / 2, backoff_.count());
    retryTimer_.expires_after(std::chrono::milliseconds(pick(jitter_)));
    backoff_ = std::min(backoff_ * 2, timing_.backoffMax);
    // The generation stops a handler whose wait finished just before CancelRetry, which cancel()
    // can no longer abort.
    retryTimer_.async_wait([this, generation = retryGeneration_](const asio::error_code& error) {
        if (error || generation != retryGeneration_ || !running_ || link_) {
            return;
        }
        Connect();
    });
}

void Client::CancelRetry() {
    ++retryGeneration_;
    retryTimer_.cancel();
}

void Client::Report(std::int32_t status) {
    // SENT is not stored, so lastStatus_ keeps the last of ONLINE, OFFLINE and REFUSED for the
    // checks above.
    if (status != VYSDK_STATUS_SENT) {
        lastStatus_ = status;
    }
    if (callbacks_.status) {
        callbacks_.status(status);
    }
}

} // namespace vysdk
