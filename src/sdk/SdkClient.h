// One connection of the messaging SDK to the cloud: login, reconnection with back-off,
// heartbeats, packets out and in. Each instance runs its own I/O thread, on which every
// callback comes; the public functions may be called from any other thread. The C API is a
// single instance of this class.
#pragma once

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/steady_timer.hpp>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>

namespace wire {
struct Frame;
}

namespace vysdk {

struct ClientCallbacks {
    // kind (0), sender ID, sender sub-number, packet bytes (valid only during the call).
    std::function<void(std::uint8_t, std::int32_t, std::uint16_t, const char*, std::int32_t)> recv;
    std::function<void(std::int32_t)> status;
};

struct ClientTiming {
    std::chrono::milliseconds heartbeat{1000};      // a ping this often while logged in
    std::chrono::milliseconds deadAfter{3500};      // silence from the cloud that ends a link
    std::chrono::milliseconds connectTimeout{5000}; // connect and login must finish within
    std::chrono::milliseconds backoffFirst{250};    // first reconnect delay (before jitter)
    std::chrono::milliseconds backoffMax{8000};     // the delay doubles up to this
};

// Results of the public functions other than 0 (done).
enum ClientError : int {
    ErrArgument = 1, // an argument out of range, or StartSDK without an accepted login
    ErrOffline = 2,  // SendPack while not logged in
    ErrBacklog = 3,  // SendPack while too much is still waiting to be written
    ErrThread = 4,   // called on the I/O thread where this is not allowed
};

class Client {
public:
    Client(std::string host, std::uint16_t port, ClientCallbacks callbacks,
           ClientTiming timing = {});
    // Ends the connection and joins the I/O thread; must not be called from a callback.
    ~Client();
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    int SetLogin(std::int32_t id, const char* key);
    // (Re)connects with the last accepted login; a running link is ended first.
    int Start();
    // Ends the link and stops reconnecting. From another thread it returns once the I/O
    // thread has done so (status 2 included); no callback comes after that until Start.
    int Stop();
    int Send(const char* receiver, const char* data, std::int32_t count);

private:
    struct Link;

    void DoStart(std::uint32_t id, const std::string& key);
    void DoStop();
    void Connect();
    void ReadMore(const std::shared_ptr<Link>& link);
    void WatchSilence(const std::shared_ptr<Link>& link);
    void ScheduleHeartbeat(const std::shared_ptr<Link>& link);
    bool HandleFrames(const std::shared_ptr<Link>& link);
    void Flush();
    void EndLink();
    void LinkFailed(const std::shared_ptr<Link>& link);
    void HandleFrame(const std::shared_ptr<Link>& link, const wire::Frame& frame);
    void ScheduleRetry();
    void CancelRetry();
    void Report(std::int32_t status);
    bool OnIoThread() const { return std::this_thread::get_id() == ioThreadId_; }

    const std::string host_;
    const std::uint16_t port_;
    const ClientCallbacks callbacks_;
    const ClientTiming timing_;

    std::mutex loginMutex_;
    std::uint32_t loginId_ = 0;
    std::string loginKey_;

    // Frames waiting for the I/O thread to write them; guarded by outMutex_.
    std::mutex outMutex_;
    std::string outPending_;
    bool flushPosted_ = false;
    bool writeActive_ = false; // an async write of the link is in flight
    bool online_ = false;
    int onlineFd_ = -1; // the logged-in socket; closed only after this is reset
    std::chrono::steady_clock::time_point lastDirectSend_;
    std::uint32_t seq_ = 0;

    // Touched on the I/O thread only.
    std::shared_ptr<Link> link_;
    bool running_ = false;
    std::int32_t lastStatus_ = 0; // the last of 1, 2 and 4 reported
    std::uint32_t runId_ = 0;
    std::string runKey_;
    std::chrono::milliseconds backoff_{};
    std::minstd_rand jitter_;
    std::uint64_t retryGeneration_ = 0;

    asio::io_context io_;
    asio::steady_timer retryTimer_;
    asio::executor_work_guard<asio::io_context::executor_type> work_;
    std::thread thread_;
    std::thread::id ioThreadId_;
};

// The receiver named by decimal ID text, or 0 when the text is no login ID.
std::uint32_t ParseReceiver(const char* text);

} // namespace vysdk
