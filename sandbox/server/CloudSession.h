// One connection to the cloud server: challenge, login, then packets both ways and
// heartbeats. Runs on the server's network thread only.
#pragma once

#include "wire/FrameReader.h"
#include "wire/Messages.h"

#include <array>
#include <asio/ip/tcp.hpp>
#include <asio/steady_timer.hpp>
#include <chrono>
#include <memory>
#include <string>

class CloudServer;

// Owned through shared_ptr: the server's session map holds one, and so does every pending
// asynchronous handler.
class CloudSession : public std::enable_shared_from_this<CloudSession> {
public:
    CloudSession(asio::ip::tcp::socket socket, CloudServer& server, std::uint64_t number);

    void Start();
    void Close(const std::string& reason);
    void Deliver(const wire::DeliverMsg& deliver);

    bool LoggedIn() const { return loggedIn_; }
    std::uint32_t Id() const { return id_; }
    std::uint16_t Sub() const { return sub_; }
    std::uint64_t Number() const { return number_; }

private:
    void ReadMore();
    void WatchIdle();
    void HandleFrames();
    void HandleFrame(const wire::Frame& frame);
    void HandleLogin(std::string_view body);
    void Flush();
    std::string Describe() const;

    asio::ip::tcp::socket socket_;
    CloudServer& server_;
    // Connection counter given by the server, shown as "#n" in log lines.
    const std::uint64_t number_;
    asio::steady_timer idleTimer_;
    // Time of the last completed read; the idle check measures silence from here.
    std::chrono::steady_clock::time_point lastHeard_;
    wire::FrameReader reader_;
    std::array<char, 64 * 1024> readBuffer_{};
    // Output queued while a write is in flight; Flush moves it into writing_.
    std::string pending_;
    std::string writing_;
    bool writeActive_ = false;
    // Challenge sent by Start; a login MAC must cover it.
    wire::Nonce nonce_{};
    // Set by the first Login frame, whether or not it succeeds.
    bool loginTried_ = false;
    bool loggedIn_ = false;
    bool closing_ = false; // refused: close once the answer is written
    bool closed_ = false;
    std::uint32_t id_ = 0;
    // Assigned by CloudServer::Register at login; 0 before that.
    std::uint16_t sub_ = 0;
};
