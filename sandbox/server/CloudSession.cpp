/*
 * Drives one client connection on the server's network thread. Start queues a challenge nonce and
 * then keeps three asynchronous loops going: ReadMore for input, WatchIdle for silence, and Flush
 * for output. Each handler holds a shared_ptr to the session, so the object outlives its own
 * Close. Incoming bytes pass through the frame reader to HandleFrame, which accepts a single Login
 * until the session is logged in, and after that only Send and Ping. Output is collected in
 * pending_, and Flush swaps it into writing_ so that only one write is in flight. Close acts once,
 * then unregisters the session from the server.
 */
#include "CloudSession.h"

#include "CloudServer.h"
#include "EventLog.h"
#include "Store.h"
#include "wire/LoginProof.h"

#include <asio/write.hpp>

using asio::ip::tcp;
using Clock = std::chrono::steady_clock;

namespace {
// A session whose unwritten output grows beyond this does not read; it is closed.
constexpr std::size_t MaxBacklog = std::size_t{32} << 20;
} // namespace

// The idle timer takes the socket's executor, so its handler runs where the socket's handlers run.
CloudSession::CloudSession(tcp::socket socket, CloudServer& server, std::uint64_t number)
    : socket_(std::move(socket)), server_(server), number_(number),
      idleTimer_(socket_.get_executor()) {}

// Gives "#7" before login, or "#7 id=1234 sub=2" after it.
std::string CloudSession::Describe() const {
    std::string text = "#" + std::to_string(number_);
    if (loggedIn_) {
        text += " id=" + std::to_string(id_) + " sub=" + std::to_string(sub_);
    }
    return text;
}

// WatchIdle and ReadMore call shared_from_this, so Start may only run on a session already held by
// a shared_ptr. The challenge is queued and flushed before reading, so the client has the nonce it
// must answer with.
void CloudSession::Start() {
    asio::error_code code;
    const auto peer = socket_.remote_endpoint(code);
    LogEvent(
        "connect " + Describe() + " from " +
        (code ? std::string("?") : peer.address().to_string() + ":" + std::to_string(peer.port())));
    socket_.set_option(tcp::no_delay(true), code);
    lastHeard_ = Clock::now();
    nonce_ = wire::MakeNonce();
    wire::AppendChallenge(pending_, nonce_);
    Flush();
    WatchIdle();
    ReadMore();
}

void CloudSession::Close(const std::string& reason) {
    if (closed_) {
        return;
    }
    closed_ = true;
    LogEvent("close " + Describe() + ": " + reason);
    asio::error_code ignored;
    socket_.close(ignored);
    idleTimer_.cancel();
    // Forget drops the server's shared_ptr, and this local reference keeps the object alive until
    // Close returns.
    const auto keepAlive = shared_from_this();
    server_.Forget(*this);
}

void CloudSession::ReadMore() {
    socket_.async_read_some(
        asio::buffer(readBuffer_),
        [self = shared_from_this()](const asio::error_code& error, std::size_t size) {
            if (self->closed_) {
                return;
            }
            if (error) {
                self->Close(error == asio::error::eof ? "peer closed" : error.message());
                return;
            }
            // Every completed read, even a partial frame, counts as hearing from the peer for
            // WatchIdle.
            self->lastHeard_ = Clock::now();
            self->reader_.Append(self->readBuffer_.data(), size);
            self->HandleFrames();
            if (!self->closed_) {
                self->ReadMore();
            }
        });
}

// A connection that says nothing for the idle timeout is closed: a dead client, a client
// that never logs in, or one stuck half-way through a frame.
void CloudSession::WatchIdle() {
    // Waking at lastHeard_ plus the timeout lets reads in between push the check on. With a 30 s
    // timeout and last heard at t=10, the timer fires at 40. If a read came at 25, the check sees
    // 15 s of silence and re-arms for 55.
    idleTimer_.expires_at(lastHeard_ + server_.IdleTimeout());
    idleTimer_.async_wait([self = shared_from_this()](const asio::error_code& error) {
        // An error here includes the cancel done by Close.
        if (error || self->closed_) {
            return;
        }
        if (Clock::now() - self->lastHeard_ >= self->server_.IdleTimeout()) {
            self->Close(self->reader_.HasPartial() ? "idle inside a frame" : "idle");
            return;
        }
        self->WatchIdle();
    });
}

void CloudSession::HandleFrames() {
    wire::Frame frame;
    // One read can carry several frames, so this loops until more input is needed. closing_ stops
    // it after a refused login, so no later frame is handled.
    while (!closed_ && !closing_) {
        switch (reader_.Next(frame)) {
        case wire::FrameReader::Status::NeedMore:
            return;
        case wire::FrameReader::Status::Bad:
            Close("bad frame header");
            return;
        case wire::FrameReader::Status::Frame:
            // A throwing handler closes only this session, and the loop then ends on closed_.
            try {
                HandleFrame(frame);
            } catch (const std::exception& error) {
                Close(std::string("error: ") + error.what());
            }
            break;
        }
    }
}

void CloudSession::HandleFrame(const wire::Frame& frame) {
    using wire::FrameType;
    if (!loggedIn_) {
        // Each connection gets a single login attempt. A second Login, or any other frame before
        // success, closes it.
        if (frame.type == FrameType::Login && !loginTried_) {
            HandleLogin(frame.body);
        } else {
            Close("unexpected frame before login");
        }
        return;
    }
    switch (frame.type) {
    case FrameType::Send:
        if (const auto send = wire::ReadSend(frame.body)) {
            server_.Route(*this, *send);
            // Route may leave this session closed, so the ack carrying the sender's seq is queued
            // only if it is still open.
            if (!closed_) {
                wire::AppendAck(pending_, send->seq);
                Flush();
            }
            return;
        }
        // A Send body that does not parse, a Ping with a body, or any other frame type falls
        // through to the close below.
        break;
    case FrameType::Ping:
        if (frame.body.empty()) {
            wire::AppendEmptyFrame(pending_, FrameType::Pong);
            Flush();
            return;
        }
        break;
    default:
        break;
    }
    Close("bad frame");
}

void CloudSession::HandleLogin(std::string_view body) {
    loginTried_ = true;
    const auto login = wire::ReadLogin(body);
    if (!login) {
        Close("bad login frame");
        return;
    }
    // The store is asked for a key only for IDs 1 to MaxLoginId, other than the service peer's, so
    // the service peer's ID is always refused.
    const auto key =
        login->id >= 1 && login->id <= wire::MaxLoginId && login->id != wire::ServicePeerId
            ? server_.GetStore().LoginKey(login->id)
            : std::nullopt;
    // On refusal the answer is queued and closing_ is set. Flush then closes the session once
    // pending_ has been written out.
    if (!key || !wire::SameMac(wire::LoginMac(*key, nonce_, login->id), login->mac)) {
        LogEvent("refused " + Describe() + " id=" + std::to_string(login->id));
        wire::AppendEmptyFrame(pending_, wire::FrameType::LoginRefused);
        closing_ = true;
        Flush();
        return;
    }
    id_ = login->id;
    loggedIn_ = true;
    // Register comes first because its result is the sub that goes into the login answer.
    // NoteLogin comes after Flush, so anything the observer delivers queues behind that answer.
    sub_ = server_.Register(*this);
    LogEvent("login " + Describe());
    wire::AppendLoginOk(pending_, sub_);
    Flush();
    server_.NoteLogin(*this);
}

void CloudSession::Deliver(const wire::DeliverMsg& deliver) {
    if (closed_ || closing_) {
        return;
    }
    // The limit counts only output not yet handed to a write, so a client that stops reading is
    // closed once more than 32 MiB waits.
    if (pending_.size() > MaxBacklog) {
        Close("too far behind");
        return;
    }
    wire::AppendDeliver(pending_, deliver);
    Flush();
}

void CloudSession::Flush() {
    // Only one write runs at a time. Output added meanwhile waits in pending_ until the completion
    // handler calls Flush again.
    if (closed_ || writeActive_) {
        return;
    }
    if (pending_.empty()) {
        // An empty pending_ with closing_ set means the refusal has been fully written.
        if (closing_) {
            Close("login refused");
        }
        return;
    }
    // writing_ must stay unchanged until the write completes, because the buffer points into it.
    writing_.swap(pending_);
    writeActive_ = true;
    asio::async_write(socket_, asio::buffer(writing_),
                      [self = shared_from_this()](const asio::error_code& error, std::size_t) {
                          self->writeActive_ = false;
                          self->writing_.clear();
                          if (self->closed_) {
                              return;
                          }
                          if (error) {
                              self->Close(error.message());
                              return;
                          }
                          self->Flush();
                      });
}
