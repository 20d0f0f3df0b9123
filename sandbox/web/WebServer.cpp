/*
 * Serves the sandbox's HTTP pages with httplib on a thread of its own. Impl holds the server and
 * its routes. Handlers that read or change orders or SMS records hand that work to the asio
 * network thread through OnNetwork, wait up to ten seconds, and then render the result with the
 * WebPages functions. Listen must bind before Start runs the accept loop. Stop, which the
 * destructor also runs, ends the loop and joins the thread.
 */
#include "WebServer.h"

#include "EventLog.h"
#include "ServicePeer.h"
#include "WebPages.h"

#include <asio/post.hpp>
#include <chrono>
#include <future>
#include <httplib.h>
#include <optional>

namespace {

// Every page is sent with this type, matching the UTF-8 the pages are built in.
constexpr const char* HtmlType = "text/html; charset=utf-8";

// Order numbers are digits; anything else cannot name an order.
constexpr const char* PayPath = R"(/pay/(\d{1,32}))";

} // namespace

struct WebServer::Impl {
    Impl(asio::io_context& network, ServicePeer& service) : io(network), peer(service) {}

    asio::io_context& io;
    ServicePeer& peer;
    httplib::Server server;

    // Runs job on the network thread and waits for its result; nothing when the network
    // thread does not get to it in time (the sandbox is stopping).
    template <class Job> auto OnNetwork(Job job) -> std::optional<decltype(job())> {
        using Result = decltype(job());
        // The task is held by shared_ptr so the posted lambda keeps it alive even after this call
        // has given up waiting.
        auto task = std::make_shared<std::packaged_task<Result()>>(std::move(job));
        auto future = task->get_future();
        asio::post(io, [task] { (*task)(); });
        // On timeout the job stays queued and may still run later, after this request has been
        // answered with 503.
        if (future.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            return std::nullopt;
        }
        // get also rethrows any exception the job threw, which then reaches the exception handler
        // set below.
        return future.get();
    }

    void Routes() {
        server.Get(PayPath, [this](const httplib::Request& request, httplib::Response& response) {
            const std::string number = request.matches[1];
            // An absent t reads as an empty token and is passed on for peer to judge.
            const std::string token = request.get_param_value("t");
            const auto order =
                OnNetwork([this, number, token] { return peer.FindOrder(number, token); });
            // There are two layers of optional: the outer one is empty on timeout (503), and the
            // inner one is empty when FindOrder returns nothing (404).
            if (!order) {
                Busy(response);
            } else if (!*order) {
                response.status = 404;
                response.set_content(MissingOrderPage(), HtmlType);
            } else {
                response.set_content(OrderPage(**order), HtmlType);
            }
        });
        server.Post(PayPath, [this](const httplib::Request& request, httplib::Response& response) {
            const std::string number = request.matches[1];
            const std::string token = request.get_param_value("t");
            const auto outcome =
                OnNetwork([this, number, token] { return peer.Pay(number, token); });
            if (!outcome) {
                Busy(response);
                return;
            }
            // Each outcome gets its own status, so a client can tell them apart without reading
            // the page.
            switch (*outcome) {
            case PayOutcome::Paid:
                response.status = 200;
                break;
            case PayOutcome::AlreadyPaid:
                response.status = 409;
                break;
            case PayOutcome::UnknownOrder:
                response.status = 404;
                break;
            case PayOutcome::BadToken:
                response.status = 403;
                break;
            }
            response.set_content(PayOutcomePage(*outcome, number), HtmlType);
        });
        server.Get("/sms", [this](const httplib::Request&, httplib::Response& response) {
            const auto records = OnNetwork([this] { return peer.SmsOutbox(); });
            if (!records) {
                Busy(response);
                return;
            }
            response.set_content(SmsOutboxPage(*records), HtmlType);
        });
        server.Get("/document.asp",
                   [this](const httplib::Request& request, httplib::Response& response) {
                       // Only ItemID=150 names the price list; any other value, or none, gets a
                       // 404.
                       if (request.get_param_value("ItemID") != "150") {
                           response.status = 404;
                           response.set_content(NotFoundPage(), HtmlType);
                           return;
                       }
                       // peer.Options() is called on this web thread, not through OnNetwork as the
                       // other routes do.
                       response.set_content(PriceListPage(peer.Options()), HtmlType);
                   });
        // An exception from a handler, including one rethrown by OnNetwork's get, is logged with
        // the request path and answered with 500 and the generic page.
        server.set_exception_handler([](const httplib::Request& request,
                                        httplib::Response& response, std::exception_ptr error) {
            std::string what = "unknown error";
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& caught) {
                what = caught.what();
            } catch (...) {
            }
            LogEvent("web request " + request.path + " failed: " + what);
            response.status = 500;
            response.set_content(NotFoundPage(), HtmlType);
        });
        // Handlers that already set a body, such as the missing-order page, keep it; only empty
        // error responses get the generic page.
        server.set_error_handler([](const httplib::Request&, httplib::Response& response) {
            if (response.body.empty()) {
                response.set_content(NotFoundPage(), HtmlType);
            }
        });
    }

    // Used when the network thread did not answer within OnNetwork's ten seconds.
    static void Busy(httplib::Response& response) {
        response.status = 503;
        response.set_content(NotFoundPage(), HtmlType);
    }
};

WebServer::WebServer(asio::io_context& io, ServicePeer& peer)
    : impl_(std::make_unique<Impl>(io, peer)) {
    impl_->Routes();
}

WebServer::~WebServer() {
    Stop();
}

bool WebServer::Listen(std::uint16_t port, std::string& error) {
    // Binding only the loopback address makes the pages reachable from this machine alone.
    const std::string host = "127.0.0.1";
    if (port == 0) {
        // httplib picks a free port and returns it, or a non-positive value when binding fails.
        const int bound = impl_->server.bind_to_any_port(host);
        if (bound > 0) {
            port_ = static_cast<std::uint16_t>(bound);
        }
    } else if (impl_->server.bind_to_port(host, port)) {
        port_ = port;
    }
    // port_ starts at 0 and is set only on success, so 0 here means neither bind worked.
    if (port_ == 0) {
        // The message names the requested port, so a failed free-port bind reads as ":0".
        error = "cannot listen on " + host + ":" + std::to_string(port) + " for web pages";
        return false;
    }
    return true;
}

void WebServer::Start() {
    // listen_after_bind serves on the socket that Listen bound, so Listen must succeed first.
    thread_ = std::thread([this] { impl_->server.listen_after_bind(); });
    // A stop that came before the loop runs would be missed.
    for (int i = 0; i < 500 && !impl_->server.is_running(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void WebServer::Stop() {
    // stop ends the loop that listen_after_bind runs, so the thread returns and can be joined. If
    // Start never ran, only stop runs.
    impl_->server.stop();
    if (thread_.joinable()) {
        thread_.join();
    }
}
