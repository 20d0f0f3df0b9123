/*
 * Starts the sandbox server. It loads or creates the installation settings, opens the store, and
 * connects a ServicePeer to the CloudServer through the service-receiver and login callbacks. It
 * then listens on the cloud and web ports and runs one io_context until SIGINT or SIGTERM stops
 * the server. The log lines written before io.run carry the bound ports, which
 * SandboxProcess::Start reads.
 */
#include "CloudServer.h"
#include "EventLog.h"
#include "SandboxCommands.h"
#include "ServicePeer.h"
#include "Store.h"
#include "WebServer.h"

#include <asio/signal_set.hpp>
#include <csignal>
#include <cstdio>
#include <exception>

namespace {

// The installation file as it is, or a new one with fresh secrets when there is none.
bool LoadOrCreateInstall(SandboxOptions& options) {
    std::error_code code;
    std::string error;
    // If the existence check itself fails, exists returns false, so the code goes on to create the
    // file, and any failure is reported by SaveInstallSettings.
    if (!std::filesystem::exists(options.installFile, code)) {
        options.install = MakeRandomInstallSettings();
        if (!SaveInstallSettings(options.installFile, options.install, &error)) {
            std::fprintf(stderr, "sandbox-cloud: cannot write %s: %s\n",
                         options.installFile.c_str(), error.c_str());
            return false;
        }
        LogEvent("created installation file " + options.installFile.string());
        return true;
    }
    auto loaded = LoadInstallSettings(options.installFile, &error);
    if (!loaded) {
        std::fprintf(stderr, "sandbox-cloud: cannot use %s: %s\n", options.installFile.c_str(),
                     error.c_str());
        return false;
    }
    options.install = *loaded;
    return true;
}

} // namespace

// options is taken by value, so the loaded install settings and the bound web port change only
// this copy.
int RunServer(SandboxOptions options) {
    if (!LoadOrCreateInstall(options)) {
        return 1;
    }
    try {
        Store store(options.dataDir);
        // The installation file's service-account key reaches the store before any connection can
        // be accepted.
        store.SetServiceAccounts(options.install.ServiceKey);

        // The concurrency hint of 1 tells asio that a single thread runs this context, the one
        // inside io.run.
        asio::io_context io(1);
        CloudServer server(io, store, options.idleTimeout);
        ServicePeer peer(store, options, server);
        server.SetServiceReceiver(
            [&peer](std::uint32_t sender, std::uint16_t sub, std::string_view packet) {
                peer.Receive(sender, sub, packet);
            });
        server.SetLoginObserver([&peer](std::uint32_t id) { peer.LoggedIn(id); });
        WebServer web(io, peer);
        // Command-line address and port win over the installation file's; a port of 0 lets the
        // system pick, and server.Port() reports the result.
        const std::string address = options.address.value_or(options.install.ServerAddr);
        const std::uint16_t port = options.port.value_or(options.install.ServerPort);
        std::string error;
        if (!server.Listen(address, port, error)) {
            std::fprintf(stderr, "sandbox-cloud: %s\n", error.c_str());
            return 1;
        }
        if (!web.Listen(options.webPort, error)) {
            std::fprintf(stderr, "sandbox-cloud: %s\n", error.c_str());
            return 1;
        }
        // Payment links name the port actually bound.
        options.webPort = web.Port();
        web.Start();
        asio::signal_set signals(io, SIGINT, SIGTERM);
        signals.async_wait([&server](const asio::error_code& code, int number) {
            if (!code) {
                LogEvent("signal " + std::to_string(number) + ", stopping");
                server.Stop();
            }
        });
        LogEvent("data folder " + options.dataDir.string());
        LogEvent("web pages on 127.0.0.1:" + std::to_string(web.Port()) +
                 " (payment pages, /sms, /document.asp?ItemID=150)");
        LogEvent("listening on " + address + ":" + std::to_string(server.Port()));
        // Blocks while io has work; web.Stop runs only after it returns.
        io.run();
        web.Stop();
        LogEvent("stopped");
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "sandbox-cloud: %s\n", error.what());
        return 1;
    }
}
