// The sandbox's web server on 127.0.0.1: payment pages (/pay/<order>?t=<token>, paid by a
// POST carrying the token), the SMS outbox (/sms) and the price list
// (/document.asp?ItemID=150). It runs on its own threads; everything that touches the store
// is handed to the network thread, so the store keeps a single user.
#pragma once

#include <asio/io_context.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

class ServicePeer;

class WebServer {
public:
    WebServer(asio::io_context& io, ServicePeer& peer);
    ~WebServer();
    WebServer(const WebServer&) = delete;
    WebServer& operator=(const WebServer&) = delete;

    // Binds 127.0.0.1:port (0: a free port); false with error set when it cannot.
    bool Listen(std::uint16_t port, std::string& error);
    std::uint16_t Port() const { return port_; }
    // Serves on a thread of its own until Stop.
    void Start();
    void Stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::thread thread_;
    std::uint16_t port_ = 0;
};
