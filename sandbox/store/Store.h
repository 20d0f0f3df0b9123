// The sandbox's data: one SQLite file in the data folder. Each family of data keeps its
// functions in a file of its own (Accounts.cpp, ...), on the shared Database.
#pragma once

#include "Database.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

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

struct SmsRecord {
    std::string phone;
    std::string code;
    std::int64_t sentAt = 0;
};

struct Category {
    std::uint32_t number = 0;
    std::string name;        // GBK bytes as the developer sent them
    std::string orderNumber; // "0" when it was free
    std::int64_t createdAt = 0;
};

enum class OrderKind { Category, Ids };

struct Order {
    std::string number; // assigned by AddOrder
    std::uint32_t developerId = 0;
    OrderKind kind = OrderKind::Category;
    std::string token;       // assigned by AddOrder; proves the payment page came with the link
    std::int64_t amount = 0; // cents
    std::string description;
    std::string categoryName;   // a category order: the name to create
    std::uint32_t category = 0; // an ID order: the category, type and count to create
    int idType = 0;
    int idCount = 0;
    std::int64_t createdAt = 0;
    std::optional<std::int64_t> paidAt;
    std::string transactionNumber;
};

struct OwnedId {
    std::uint32_t category = 0;
    std::uint32_t id = 0;
    std::string password;
    int type = 0;
};

struct Rental {
    std::uint32_t category = 0;
    std::int64_t startedAt = 0;
    std::int64_t endsAt = 0;
    std::array<NewAccount, 3> ids;
};

struct Delivery {
    std::int64_t seq = 0;
    std::string packet;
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
    // The first developer registered with this phone number.
    std::optional<NewAccount> DeveloperByPhone(const std::string& phone);
    // count new login accounts of a developer with fresh IDs and random keys; rented ones
    // stop working at expiresAt. Run it inside a transaction.
    std::vector<NewAccount> AddOwnedAccounts(std::uint32_t owner, const char* kind, int count,
                                             std::int64_t now,
                                             std::optional<std::int64_t> expiresAt);

    // SMS codes (SmsCodes.cpp).
    std::optional<std::int64_t> LastSmsSentAt(const std::string& phone);
    // Keeps only the newest keep codes.
    void AddSmsCode(const SmsRecord& record, std::size_t keep);
    // Newest first.
    std::vector<SmsRecord> SmsOutbox();

    // Categories (Categories.cpp).
    std::vector<Category> Categories(std::uint32_t developer);
    // The developer's category with this number; nothing for a number of someone else's.
    std::optional<Category> FindCategory(std::uint32_t developer, std::uint32_t number);
    Category AddCategory(std::uint32_t developer, const std::string& name,
                         const std::string& orderNumber, std::int64_t now);

    // Orders (Orders.cpp).
    // Stores a pending order and returns it with its number and token.
    Order AddOrder(Order order);
    std::optional<Order> FindOrder(const std::string& number);
    void MarkPaid(const std::string& number, std::int64_t now,
                  const std::string& transactionNumber);
    // Paid orders in the order they were paid.
    std::vector<Order> PaidOrders(std::uint32_t developer);

    // Bought IDs and rentals (OwnedIds.cpp).
    // New IDs bought with an order; run it inside a transaction.
    std::vector<NewAccount> AddBoughtIds(std::uint32_t developer, std::uint32_t category, int type,
                                         int count, const std::string& orderNumber,
                                         std::int64_t now);
    std::vector<OwnedId> BoughtIds(std::uint32_t developer);
    // The rental that has not yet ended at now.
    std::optional<Rental> CurrentRental(std::uint32_t developer, std::int64_t now);
    Rental AddRental(std::uint32_t developer, std::uint32_t category, std::int64_t now,
                     std::int64_t seconds);

    // Results waiting for a developer who was offline (Deliveries.cpp), in order.
    void QueueDelivery(std::uint32_t developer, const std::string& packet);
    std::vector<Delivery> Deliveries(std::uint32_t developer);
    void RemoveDelivery(std::int64_t seq);

private:
    static std::filesystem::path PrepareFolder(const std::filesystem::path& dataDir);

    Database db_;
};

// 8 random letters and digits, from the kernel's random source.
std::string MakeAccountKey();
