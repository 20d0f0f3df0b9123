/*
 * Accepts TCP connections as CloudSessions and routes packets between them. sessions_ owns every
 * open session by shared pointer, while online_ lists the logged-in ones under their account id,
 * each with its own sub number. Packets addressed to ServicePeerId go to the service-receiver
 * callback. SendFromService goes the other way and moves onto the io thread when called from
 * elsewhere.
 */
#include "CloudServer.h"

#include "CloudSession.h"
#include "EventLog.h"
#include "wire/WireFormat.h"

#include <algorithm>
#include <asio/post.hpp>

using asio::ip::tcp;

CloudServer::CloudServer(asio::io_context& io, Store& store, std::chrono::milliseconds idleTimeout)
    : io_(io), store_(store), idleTimeout_(idleTimeout), acceptor_(io) {}

CloudServer::~CloudServer() = default;

bool CloudServer::Listen(const std::string& address, std::uint16_t port, std::string& error) {
    asio::error_code code;
    const auto ip = asio::ip::make_address(address, code);
    if (code) {
        error = "bad listen address " + address + ": " + code.message();
        return false;
    }
    const tcp::endpoint endpoint(ip, port);
    // Each step runs only if the earlier ones succeeded, so one message covers a failed open,
    // reuse, bind or listen.
    acceptor_.open(endpoint.protocol(), code);
    if (!code) {
        // A restarted sandbox takes its port back at once.
        acceptor_.set_option(tcp::acceptor::reuse_address(true), code);
    }
    if (!code) {
        acceptor_.bind(endpoint, code);
    }
    if (!code) {
        acceptor_.listen(asio::socket_base::max_listen_connections, code);
    }
    if (code) {
        error = "cannot listen on " + address + ":" + std::to_string(port) + ": " + code.message();
        return false;
    }
    Accept();
    return true;
}

// The port actually bound, which is the system's choice when Listen was given 0.
std::uint16_t CloudServer::Port() const {
    asio::error_code code;
    return acceptor_.local_endpoint(code).port();
}

void CloudServer::Accept() {
    acceptor_.async_accept([this](const asio::error_code& error, tcp::socket socket) {
        // After Stop closes the acceptor, the pending accept fails with operation_aborted and the
        // loop ends instead of re-arming.
        if (error == asio::error::operation_aborted || !acceptor_.is_open()) {
            return;
        }
        if (!error) {
            auto session = std::make_shared<CloudSession>(std::move(socket), *this, nextNumber_++);
            sessions_[session.get()] = session;
            session->Start();
        } else {
            LogEvent("accept failed: " + error.message());
        }
        // The accept is re-armed after other errors too, so one failed accept does not stop the
        // server.
        Accept();
    });
}

void CloudServer::Stop() {
    asio::error_code ignored;
    acceptor_.close(ignored);
    // Close() removes the session from the map.
    while (!sessions_.empty()) {
        sessions_.begin()->second->Close("server stopping");
    }
}

std::uint16_t CloudServer::Register(CloudSession& session) {
    // Picks the lowest sub number unused by this id's other sessions: with subs 0 and 2 online,
    // the new session gets 1.
    auto& list = online_[session.Id()];
    std::uint16_t sub = 0;
    while (std::any_of(list.begin(), list.end(),
                       [sub](const CloudSession* other) { return other->Sub() == sub; })) {
        ++sub;
    }
    list.push_back(&session);
    return sub;
}

void CloudServer::Forget(CloudSession& session) {
    // Only logged-in sessions are in online_; an id whose last session leaves is erased, so Route
    // and DeliverFromService treat it as offline.
    if (session.LoggedIn()) {
        const auto found = online_.find(session.Id());
        if (found != online_.end()) {
            std::erase(found->second, &session);
            if (found->second.empty()) {
                online_.erase(found);
            }
        }
    }
    // Drops the server's shared pointer to the session.
    sessions_.erase(&session);
}

void CloudServer::NoteLogin(const CloudSession& session) {
    if (loginObserver_) {
        loginObserver_(session.Id());
    }
}

void CloudServer::Route(const CloudSession& from, const wire::SendMsg& send) {
    // Packets for ServicePeerId never reach a session; with no receiver set, they are dropped.
    if (send.receiver == wire::ServicePeerId) {
        if (serviceReceiver_) {
            serviceReceiver_(from.Id(), from.Sub(), send.packet);
        }
        return;
    }
    const auto found = online_.find(send.receiver);
    if (found == online_.end()) {
        return;
    }
    const wire::DeliverMsg deliver{0, from.Id(), from.Sub(), send.packet};
    // Delivering may close a session that is too far behind, which edits the list.
    const auto receivers = found->second;
    for (CloudSession* session : receivers) {
        session->Deliver(deliver);
    }
}

void CloudServer::SendFromService(std::uint32_t receiver, std::optional<std::uint16_t> sub,
                                  std::string_view packet) {
    // The packet is copied before posting, because the view may not outlive this call.
    if (io_.get_executor().running_in_this_thread()) {
        DeliverFromService(receiver, sub, packet);
        return;
    }
    asio::post(io_, [this, receiver, sub, copy = std::string(packet)] {
        DeliverFromService(receiver, sub, copy);
    });
}

void CloudServer::DeliverFromService(std::uint32_t receiver, std::optional<std::uint16_t> sub,
                                     std::string_view packet) {
    const auto found = online_.find(receiver);
    if (found == online_.end()) {
        return;
    }
    const wire::DeliverMsg deliver{0, wire::ServicePeerId, 0, packet};
    const auto receivers = found->second;
    for (CloudSession* session : receivers) {
        // With no sub, every session of the receiver gets the packet; with one, only the session
        // holding that sub gets it.
        if (!sub || session->Sub() == *sub) {
            session->Deliver(deliver);
        }
    }
}
