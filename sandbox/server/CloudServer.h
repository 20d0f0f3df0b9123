// The cloud server: accepts SDK connections, checks logins against the store, and routes
// packets between logged-in sessions; packets for the service peer go to its handler. All
// of it runs on one network thread (the io_context's).
#pragma once

#include "PacketOutbox.h"

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class CloudSession;
class Store;

namespace wire {
struct SendMsg;
}

class CloudServer : public PacketOutbox {
public:
    using ServiceReceiver =
        std::function<void(std::uint32_t sender, std::uint16_t senderSub, std::string_view)>;

    CloudServer(asio::io_context& io, Store& store, std::chrono::milliseconds idleTimeout);
    ~CloudServer() override;

    // Binds and starts accepting; false with error set when the address cannot be used.
    bool Listen(const std::string& address, std::uint16_t port, std::string& error);
    std::uint16_t Port() const;
    void SetServiceReceiver(ServiceReceiver receiver) { serviceReceiver_ = std::move(receiver); }
    // Told of every login, after the session's login answer is on its way.
    void SetLoginObserver(std::function<void(std::uint32_t id)> observer) {
        loginObserver_ = std::move(observer);
    }
    // Stops accepting and closes every connection.
    void Stop();

    void SendFromService(std::uint32_t receiver, std::optional<std::uint16_t> sub,
                         std::string_view packet) override;
    bool IsOnline(std::uint32_t id) const override { return online_.count(id) != 0; }

    // For the sessions.
    Store& GetStore() { return store_; }
    std::chrono::milliseconds IdleTimeout() const { return idleTimeout_; }
    // Makes the session reachable under its ID; the result is its sub-number.
    std::uint16_t Register(CloudSession& session);
    void Forget(CloudSession& session);
    void NoteLogin(const CloudSession& session);
    void Route(const CloudSession& from, const wire::SendMsg& send);

private:
    void Accept();
    void DeliverFromService(std::uint32_t receiver, std::optional<std::uint16_t> sub,
                            std::string_view packet);

    asio::io_context& io_;
    Store& store_;
    const std::chrono::milliseconds idleTimeout_;
    asio::ip::tcp::acceptor acceptor_;
    ServiceReceiver serviceReceiver_;
    std::function<void(std::uint32_t)> loginObserver_;
    std::uint64_t nextNumber_ = 1;
    std::unordered_map<CloudSession*, std::shared_ptr<CloudSession>> sessions_;
    std::unordered_map<std::uint32_t, std::vector<CloudSession*>> online_;
};
