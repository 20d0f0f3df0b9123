// The sandbox's command line.
#include "SandboxOptions.h"

#include <gtest/gtest.h>

namespace {

// Prepends a program name so args mirror argv, and gives ParseCommandLine a throwaway string when
// the caller passes no error pointer.
std::optional<CommandLine> Parse(std::vector<const char*> args, std::string* error = nullptr) {
    args.insert(args.begin(), "sandbox-cloud");
    std::string ignored;
    return ParseCommandLine(int(args.size()), args.data(), error ? *error : ignored);
}

TEST(SandboxOptions, ServeOptionsInBothSpellings) {
    // Mixes the "--name value" and "--name=value" forms in one command line; both must be
    // accepted.
    const auto line =
        Parse({"--address", "0.0.0.0", "--port=0", "--data", "/d", "--install-file=/i.ini",
               "--latest-version", "1.0.2.0", "--idle-timeout-ms", "900"});
    ASSERT_TRUE(line);
    EXPECT_EQ(line->command, SandboxCommand::Serve);
    EXPECT_EQ(line->options.address, "0.0.0.0");
    EXPECT_EQ(line->options.port, 0);
    EXPECT_EQ(line->options.dataDir, "/d");
    EXPECT_EQ(line->options.installFile, "/i.ini");
    EXPECT_EQ(line->options.latestVersion, "1.0.2.0");
    EXPECT_EQ(line->options.idleTimeout, std::chrono::milliseconds(900));

    // With no arguments, address and port stay empty, the install file falls back to
    // DefaultInstallFilePath(), latestVersion is empty and webPort is 16880.
    const auto defaults = Parse({});
    ASSERT_TRUE(defaults);
    EXPECT_FALSE(defaults->options.address);
    EXPECT_FALSE(defaults->options.port);
    EXPECT_EQ(defaults->options.installFile, DefaultInstallFilePath());
    EXPECT_EQ(defaults->options.latestVersion, "");
    EXPECT_EQ(defaults->options.webPort, 16880);
}

TEST(SandboxOptions, PlatformRulesAreOptions) {
    // --id-prices must hold exactly four comma-separated integers, which fill a fixed array of
    // four.
    const auto line = Parse({"--web-port", "0", "--page-records", "3", "--category-price", "1",
                             "--id-prices", "1,2,3,4", "--rental-seconds", "60"});
    ASSERT_TRUE(line);
    EXPECT_EQ(line->options.webPort, 0);
    EXPECT_EQ(line->options.pageRecords, 3u);
    EXPECT_EQ(line->options.categoryPrice, 1);
    EXPECT_EQ(line->options.idPrices, (std::array<std::int64_t, 4>{1, 2, 3, 4}));
    EXPECT_EQ(line->options.rentalSeconds, 60);
}

TEST(SandboxOptions, AddDeveloperTakesAccountDetails) {
    // The leading word "add-developer" selects the command; --data is accepted alongside the
    // account details.
    const auto line = Parse({"add-developer", "--phone", "13800000000", "--name", "N",
                             "--organisation", "O", "--position", "P", "--data", "/d"});
    ASSERT_TRUE(line);
    EXPECT_EQ(line->command, SandboxCommand::AddDeveloper);
    EXPECT_EQ(line->phone, "13800000000");
    EXPECT_EQ(line->name, "N");
    EXPECT_EQ(line->organisation, "O");
    EXPECT_EQ(line->position, "P");
}

TEST(SandboxOptions, BadCommandLinesAreRefusedWithAReason) {
    // Each line must be refused with a non-empty reason. The causes are out-of-range or
    // non-numeric ports, a missing value and an unknown option. Also refused are an idle timeout
    // that is too small, a serve option after add-developer, and an account option without the
    // command. So are zero counts and prices, and --id-prices lists that have the wrong length or
    // empty or non-numeric items.
    const std::vector<std::vector<const char*>> bad = {
        {"--port", "65536"},
        {"--port", "-1"},
        {"--port", "12ab"},
        {"--port"},
        {"--bogus", "1"},
        {"--idle-timeout-ms", "5"},
        {"add-developer", "--port", "1"},
        {"--phone", "1"},
        {"--page-records", "0"},
        {"--category-price", "0"},
        {"--id-prices", "1,2,3"},
        {"--id-prices", "1,2,3,4,5"},
        {"--id-prices", "1,2,,4"},
        {"--id-prices", "1,2,3,x"},
        {"--rental-seconds", "0"},
        {"--web-port", "70000"},
    };
    for (const auto& args : bad) {
        std::string error;
        // args[0] identifies the failing case in the message.
        EXPECT_FALSE(Parse(args, &error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

} // namespace
