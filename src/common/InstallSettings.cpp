/*
 * Reads, checks, writes and generates the installation settings file, a key=value text with
 * comment and section lines. Loading collects every key=value line into a map, copies the known
 * keys over the struct's defaults and then requires IsWellFormed, so a file lacking any secret
 * fails. Saving writes the whole text to a ".tmp" sibling created with owner-only access and
 * renames it over the target.
 */
#include "InstallSettings.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <sys/stat.h>

namespace {

// False for the empty string, so a missing or blank value never counts as digits.
bool AllDigits(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

void SetError(std::string* error, const std::string& text) {
    if (error != nullptr) {
        *error = text;
    }
}

// Strips only spaces, tabs and CR, which also removes the CR that CRLF files leave after getline;
// an all-blank line becomes empty.
std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// std::random_device reads the kernel's random source, fit for secrets.
std::string RandomText(std::random_device& random, const char* alphabet, std::size_t length) {
    // Each character is drawn uniformly and independently from alphabet, repeats allowed; pick's
    // range ends at chars.size() - 1, so alphabet must not be empty.
    const std::string chars(alphabet);
    std::uniform_int_distribution<std::size_t> pick(0, chars.size() - 1);
    std::string text;
    for (std::size_t i = 0; i < length; ++i) {
        text.push_back(chars[pick(random)]);
    }
    return text;
}

} // namespace

std::filesystem::path DefaultInstallFilePath() {
    if (const char* explicitPath = std::getenv("WORKBENCH_INSTALL_FILE");
        explicitPath != nullptr && *explicitPath != '\0') {
        return explicitPath;
    }
    std::filesystem::path config;
    // XDG_CONFIG_HOME is used only when it is an absolute path; a relative or empty value falls
    // through to HOME, and /tmp is the last resort.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && *xdg == '/') {
        config = xdg;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        config = std::filesystem::path(home) / ".config";
    } else {
        config = "/tmp";
    }
    return config / "workbench" / "installation.ini";
}

// Rules are checked in a fixed order and only the first failure is reported; e.g. signature
// "0123456789" has 10 digits but fails for its leading zero.
bool IsWellFormed(const InstallSettings& settings, std::string* error) {
    if (settings.ServerAddr.empty()) {
        SetError(error, "server address is empty");
        return false;
    }
    if (settings.ServerPort == 0) {
        SetError(error, "server port is 0");
        return false;
    }
    if (settings.ServiceKey.size() != 8) {
        SetError(error, "service key must have 8 characters");
        return false;
    }
    if (settings.SignatureNumber.size() != 10 || !AllDigits(settings.SignatureNumber) ||
        settings.SignatureNumber[0] == '0') {
        SetError(error, "signature number must have 10 digits without a leading zero");
        return false;
    }
    if (settings.CodeKey.size() != 8 || !AllDigits(settings.CodeKey)) {
        SetError(error, "code key must have 8 digits");
        return false;
    }
    if (settings.PricingHost.empty()) {
        SetError(error, "pricing host is empty");
        return false;
    }
    return true;
}

std::optional<InstallSettings> LoadInstallSettings(const std::filesystem::path& path,
                                                   std::string* error) {
    std::ifstream in(path);
    if (!in) {
        SetError(error, "cannot read " + path.string());
        return std::nullopt;
    }
    std::map<std::string, std::string> values;
    std::string line;
    while (std::getline(in, line)) {
        line = Trim(line);
        // Section headers are skipped without effect, so a key counts the same in any section;
        // lines without "=" are ignored.
        if (line.empty() || line[0] == '#' || line[0] == ';' || line[0] == '[') {
            continue;
        }
        const auto equals = line.find('=');
        if (equals != std::string::npos) {
            // A repeated key keeps its last value.
            values[Trim(line.substr(0, equals))] = Trim(line.substr(equals + 1));
        }
    }
    InstallSettings settings;
    auto take = [&values](const char* key, std::string& target) {
        if (auto found = values.find(key); found != values.end()) {
            target = found->second;
        }
    };
    take("address", settings.ServerAddr);
    take("service_key", settings.ServiceKey);
    take("signature_number", settings.SignatureNumber);
    take("code_key", settings.CodeKey);
    take("pricing_host", settings.PricingHost);
    if (auto port = values.find("port"); port != values.end()) {
        // The size test comes before std::stoul, so at most five digits are ever converted and
        // nothing overflows; "070000" fails on size, an empty value on AllDigits. Port 0 passes
        // here and is rejected by IsWellFormed.
        if (!AllDigits(port->second) || port->second.size() > 5 ||
            std::stoul(port->second) > 65535) {
            SetError(error, "port is not a number from 1 to 65535");
            return std::nullopt;
        }
        settings.ServerPort = static_cast<std::uint16_t>(std::stoul(port->second));
    }
    if (!IsWellFormed(settings, error)) {
        return std::nullopt;
    }
    return settings;
}

bool SaveInstallSettings(const std::filesystem::path& path, const InstallSettings& settings,
                         std::string* error) {
    std::error_code ec;
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), ec);
    }
    std::ostringstream text;
    text << "# Installation settings of the developer workbench and its sandbox cloud.\n"
         << "[cloud]\n"
         << "address=" << settings.ServerAddr << "\n"
         << "port=" << settings.ServerPort << "\n"
         << "service_key=" << settings.ServiceKey << "\n"
         << "signature_number=" << settings.SignatureNumber << "\n"
         << "code_key=" << settings.CodeKey << "\n"
         << "pricing_host=" << settings.PricingHost << "\n";
    const std::filesystem::path temporary = path.string() + ".tmp";
    {
        // Created with no access for others before any secret is written.
        const mode_t old = ::umask(077);
        std::ofstream out(temporary, std::ios::trunc);
        ::umask(old);
        out << text.str();
        if (!out.flush()) {
            SetError(error, "cannot write " + temporary.string());
            return false;
        }
    }
    // Also narrows a .tmp file that already existed, whose mode the truncating open leaves as it
    // was.
    std::filesystem::permissions(
        temporary, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, ec);
    // Renaming over the target replaces it in one step, so a reader sees either the old file or
    // the complete new one.
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        SetError(error, "cannot write " + path.string() + ": " + ec.message());
        return false;
    }
    return true;
}

InstallSettings MakeRandomInstallSettings() {
    std::random_device random;
    InstallSettings settings;
    // The key alphabet leaves out I, O, l, 0 and 1.
    settings.ServiceKey =
        RandomText(random, "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789", 8);
    // The first digit is drawn from 1 to 9, which keeps the no-leading-zero rule of IsWellFormed.
    settings.SignatureNumber =
        RandomText(random, "123456789", 1) + RandomText(random, "0123456789", 9);
    settings.CodeKey = RandomText(random, "0123456789", 8);
    return settings;
}
