/*
 * Turns the sandbox's command line into a CommandLine: an optional leading command word, then
 * options as "--name value" or "--name=value", each range-checked through ParseNumber or
 * ParsePrices. Serve-only options count as unknown under add-developer, and the four account-text
 * options work only there. Defaults come from SandboxOptions' initialisers and from DefaultDataDir
 * and DefaultInstallFilePath, and a repeated option keeps its last value.
 */
#include "SandboxOptions.h"

#include <charconv>
#include <cstdlib>
#include <map>
#include <string_view>

namespace {

// Accepts only a whole string of decimal digits no larger than max. from_chars on an unsigned type
// rejects signs, a trailing character leaves ptr short of end, and overflow sets ec. With max
// 65535, "65536" fails, "80x" fails and "" fails.
bool ParseNumber(std::string_view text, unsigned long long max, unsigned long long& value) {
    const auto* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    return !text.empty() && result.ec == std::errc() && result.ptr == end && value <= max;
}

// A price above this many cents (one million yuan) is a typing error.
constexpr unsigned long long MaxPrice = 100000000;

// Four prices separated by commas, each at least one cent.
bool ParsePrices(std::string_view text, std::array<std::int64_t, 4>& prices) {
    // The prices go into a local array first, so a bad list leaves the caller's prices untouched.
    std::array<std::int64_t, 4> parsed{};
    for (std::size_t i = 0; i < parsed.size(); ++i) {
        const auto comma = text.find(',');
        // The first three prices must be followed by a comma and the last must not: "1,2,3" fails
        // at the third (no comma, yet not last), and "1,2,3,4,5" fails at the fourth (a comma, yet
        // last).
        if ((comma == std::string_view::npos) != (i + 1 == parsed.size())) {
            return false;
        }
        unsigned long long number = 0;
        if (!ParseNumber(text.substr(0, comma), MaxPrice, number) || number < 1) {
            return false;
        }
        parsed[i] = static_cast<std::int64_t>(number);
        // Drops the number and its comma; at the last price the whole remaining text is dropped.
        text.remove_prefix(comma == std::string_view::npos ? text.size() : comma + 1);
    }
    prices = parsed;
    return true;
}

} // namespace

std::filesystem::path DefaultDataDir() {
    if (const char* data = std::getenv("WORKBENCH_SANDBOX_DATA"); data != nullptr && *data != 0) {
        return data;
    }
    std::filesystem::path base;
    // XDG_DATA_HOME is used only when it is an absolute path; a relative or empty value falls
    // through to HOME, then to /tmp.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/') {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        base = std::filesystem::path(home) / ".local" / "share";
    } else {
        base = "/tmp";
    }
    return base / "workbench" / "sandbox";
}

std::string UsageText() {
    return "usage: sandbox-cloud [serve] [options]\n"
           "       sandbox-cloud add-developer [--data DIR] [--phone P] [--name N]\n"
           "                     [--organisation O] [--position P]\n"
           "options:\n"
           "  --address ADDR         listen address (default: the installation file's)\n"
           "  --port N               listen port (default: the installation file's; 0: any)\n"
           "  --data DIR             data folder (default: $WORKBENCH_SANDBOX_DATA or\n"
           "                         ~/.local/share/workbench/sandbox)\n"
           "  --install-file PATH    installation file (default: $WORKBENCH_INSTALL_FILE or\n"
           "                         ~/.config/workbench/installation.ini)\n"
           "  --latest-version V     newest client version to announce (default: none)\n"
           "  --idle-timeout-ms N    close connections silent this long (default 5000)\n"
           "  --web-port N           payment page and SMS outbox port on 127.0.0.1\n"
           "                         (default 16880; 0: any)\n"
           "  --page-records N       ID and transaction records per response page (default 500)\n"
           "  --category-price C     price in cents of each category after the first\n"
           "                         (default 2000)\n"
           "  --id-prices A,P,G,S    price in cents of one application, single-product,\n"
           "                         gateway and service ID (default 100,200,500,1000)\n"
           "  --rental-seconds N     how long rented IDs work (default 432000, 5 days)\n";
}

std::optional<CommandLine> ParseCommandLine(int argc, const char* const* argv, std::string& error) {
    CommandLine line;
    line.options.dataDir = DefaultDataDir();
    line.options.installFile = DefaultInstallFilePath();
    // An argv[1] that is neither command word is read as the first option, under the default serve
    // command.
    int first = 1;
    if (argc > 1) {
        const std::string_view command = argv[1];
        if (command == "serve") {
            first = 2;
        } else if (command == "add-developer") {
            line.command = SandboxCommand::AddDeveloper;
            first = 2;
        }
    }
    const bool serve = line.command == SandboxCommand::Serve;
    const bool add = line.command == SandboxCommand::AddDeveloper;
    // The map points into line, so the strings it fills are the ones returned; lookups by name
    // compare contents.
    std::map<std::string_view, std::string*> addTexts = {{"--phone", &line.phone},
                                                         {"--name", &line.name},
                                                         {"--organisation", &line.organisation},
                                                         {"--position", &line.position}};
    for (int i = first; i < argc; ++i) {
        std::string_view name = argv[i];
        // Help ends the scan as soon as it is seen, so later options go unchecked. It is matched
        // before the split on '=', so "--help=x" becomes the unknown option "--help".
        if (name == "--help" || name == "-h") {
            line.command = SandboxCommand::Help;
            return line;
        }
        std::string_view value;
        if (const auto equals = name.find('='); equals != std::string_view::npos) {
            value = name.substr(equals + 1);
            name = name.substr(0, equals);
        } else if (i + 1 < argc) {
            value = argv[++i];
        } else {
            error = "missing value for " + std::string(name);
            return std::nullopt;
        }
        unsigned long long number = 0;
        if (name == "--data") {
            line.options.dataDir = std::string(value);
        } else if (name == "--install-file") {
            line.options.installFile = std::string(value);
        } else if (serve && name == "--address") {
            line.options.address = std::string(value);
        } else if (serve && name == "--port") {
            if (!ParseNumber(value, 65535, number)) {
                error = "bad port " + std::string(value);
                return std::nullopt;
            }
            line.options.port = static_cast<std::uint16_t>(number);
        } else if (serve && name == "--latest-version") {
            line.options.latestVersion = std::string(value);
        } else if (serve && name == "--idle-timeout-ms") {
            // Timeouts from 100 ms to one hour are accepted.
            if (!ParseNumber(value, 3600000, number) || number < 100) {
                error = "bad idle timeout " + std::string(value);
                return std::nullopt;
            }
            line.options.idleTimeout = std::chrono::milliseconds(number);
        } else if (serve && name == "--web-port") {
            if (!ParseNumber(value, 65535, number)) {
                error = "bad web port " + std::string(value);
                return std::nullopt;
            }
            line.options.webPort = static_cast<std::uint16_t>(number);
        } else if (serve && name == "--page-records") {
            // From 1 to 100000 records per page.
            if (!ParseNumber(value, 100000, number) || number < 1) {
                error = "bad page size " + std::string(value);
                return std::nullopt;
            }
            line.options.pageRecords = static_cast<std::size_t>(number);
        } else if (serve && name == "--category-price") {
            if (!ParseNumber(value, MaxPrice, number) || number < 1) {
                error = "bad category price " + std::string(value);
                return std::nullopt;
            }
            line.options.categoryPrice = static_cast<std::int64_t>(number);
        } else if (serve && name == "--id-prices") {
            if (!ParsePrices(value, line.options.idPrices)) {
                error = "bad ID prices " + std::string(value);
                return std::nullopt;
            }
        } else if (serve && name == "--rental-seconds") {
            // Up to 3650 days, 315360000 seconds.
            if (!ParseNumber(value, 3650ull * 86400, number) || number < 1) {
                error = "bad rental time " + std::string(value);
                return std::nullopt;
            }
            line.options.rentalSeconds = static_cast<std::int64_t>(number);
        } else if (add && addTexts.count(name) != 0) {
            *addTexts[name] = std::string(value);
        } else {
            // Also reached by a serve-only option under add-developer, and by an account option
            // under serve.
            error = "unknown option " + std::string(name);
            return std::nullopt;
        }
    }
    return line;
}
