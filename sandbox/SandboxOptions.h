// What the sandbox runs with: its command-line options and the installation file's values.
#pragma once

#include "InstallSettings.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

struct SandboxOptions {
    std::optional<std::string> address;          // default: the installation file's server address
    std::optional<std::uint16_t> port;           // default: its server port; 0 picks a free port
    std::filesystem::path dataDir;               // the store's folder
    std::filesystem::path installFile;           // read, or written with fresh secrets when missing
    std::string latestVersion;                   // the newest client version; empty: none announced
    std::chrono::milliseconds idleTimeout{5000}; // silence after which a connection is closed
    InstallSettings install;                     // filled from installFile at start
    // What the platform decides; prices in cents.
    std::uint16_t webPort = 16880;     // payment page and SMS outbox on 127.0.0.1; 0: any
    std::size_t pageRecords = 500;     // ID and transaction records per response page
    std::int64_t categoryPrice = 2000; // every category after the free first one
    std::array<std::int64_t, 4> idPrices{100, 200, 500, 1000}; // per ID, by ID type 0 to 3
    std::int64_t rentalSeconds = 5 * 86400;                    // how long rented IDs work
};

enum class SandboxCommand { Serve, AddDeveloper, Help };

struct CommandLine {
    SandboxCommand command = SandboxCommand::Serve;
    SandboxOptions options;
    // add-developer's account details.
    std::string phone, name, organisation, position;
};

// Nothing, with error set, for an unknown option or a bad value.
std::optional<CommandLine> ParseCommandLine(int argc, const char* const* argv, std::string& error);

std::string UsageText();

// $WORKBENCH_SANDBOX_DATA, else $XDG_DATA_HOME/workbench/sandbox, else
// ~/.local/share/workbench/sandbox.
std::filesystem::path DefaultDataDir();
