// What the sandbox runs with: its command-line options and the installation file's values.
#pragma once

#include "InstallSettings.h"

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
