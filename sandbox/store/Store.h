// The sandbox's data: one SQLite file in the data folder. Each family of data keeps its
// functions in a file of its own (Accounts.cpp, ...), on the shared Database.
#pragma once

#include "Database.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

inline constexpr std::uint32_t FirstServiceAccount = 8101;
inline constexpr std::uint32_t LastServiceAccount = 8109;
// IDs handed out by the sandbox start above this.
inline constexpr std::uint32_t FirstAssignedIdBase = 100000;

struct DeveloperInfo {
    std::string phone;
    std::string name;
    std::string organisation;
    std::string position;
};

struct NewAccount {
    std::uint32_t id = 0;
    std::string key;
};

class Store {
public:
    // Creates the folder (0700) and the file as needed and brings the schema up to date.
    explicit Store(const std::filesystem::path& dataDir);

    Database& Db() { return db_; }

    // Accounts (Accounts.cpp).
    // The key of a login ID, or nothing for an unknown ID.
    std::optional<std::string> LoginKey(std::uint32_t id);
    // Creates or updates the service accounts with this key.
    void SetServiceAccounts(const std::string& key);
    // A new developer with a fresh ID and a random key; now is the time in Unix seconds.
    NewAccount AddDeveloper(const DeveloperInfo& info, std::int64_t now);
    // Registration time (Unix seconds) of a developer, nothing for other IDs.
    std::optional<std::int64_t> DeveloperRegisteredAt(std::uint32_t id);

private:
    static std::filesystem::path PrepareFolder(const std::filesystem::path& dataDir);

    Database db_;
};

// 8 random letters and digits, from the kernel's random source.
std::string MakeAccountKey();
