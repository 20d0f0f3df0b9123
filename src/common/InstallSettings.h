// The settings of the installation, shared by the client and the sandbox cloud: where the
// cloud server is, the service-account key, the request signature number, the SMS code key
// and the web host of the pricing page. The sandbox writes the file with fresh random secrets
// when none exists; the client only reads it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

struct InstallSettings {
    std::string ServerAddr = "127.0.0.1";
    std::uint16_t ServerPort = 16800;
    std::string ServiceKey;      // 8 characters, the key of the service accounts 8101 to 8109
    std::string SignatureNumber; // 10 decimal digits, no leading zero
    std::string CodeKey;         // 8 decimal digits
    std::string PricingHost = "127.0.0.1:16880"; // host[:port] of the pricing page
};

// $WORKBENCH_INSTALL_FILE, else $XDG_CONFIG_HOME/workbench/installation.ini, else
// ~/.config/workbench/installation.ini.
std::filesystem::path DefaultInstallFilePath();

// The settings of the file, or nothing when it cannot be read or a value has the wrong form.
// error (when given) says what was wrong.
std::optional<InstallSettings> LoadInstallSettings(const std::filesystem::path& path,
                                                   std::string* error = nullptr);

// Writes the file (mode 0600, since it holds secrets), creating its folder. False on failure.
bool SaveInstallSettings(const std::filesystem::path& path, const InstallSettings& settings,
                         std::string* error = nullptr);

// Fresh random secrets of the right forms, the other values at their defaults.
InstallSettings MakeRandomInstallSettings();

// True when every value has its form (see the members).
bool IsWellFormed(const InstallSettings& settings, std::string* error = nullptr);
