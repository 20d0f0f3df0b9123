// The SQLite store: schema steps, accounts, and data kept across reopening.
#include "Store.h"

#include "Migrations.h"
#include "SandboxProcess.h"

#include <gtest/gtest.h>

namespace {

TEST(Store, NewStoreIsAtTheLatestSchemaAndKeepsDataWhenReopened) {
    TempFolder folder;
    NewAccount first;
    {
        // The inner scope closes this Store before the same directory is opened again.
        Store store(folder.Path() / "data");
        EXPECT_EQ(SchemaVersion(store.Db()), LatestSchemaVersion());
        first = store.AddDeveloper({"13800000000", "name", "org", "pos"}, 1700000000);
        const auto second = store.AddDeveloper({}, 1700000001);
        // IDs are handed out in sequence from FirstAssignedIdBase + 1. Each key is eight
        // characters and differs between accounts.
        EXPECT_EQ(first.id, FirstAssignedIdBase + 1);
        EXPECT_EQ(second.id, first.id + 1);
        EXPECT_NE(first.key, second.key);
        EXPECT_EQ(first.key.size(), 8u);
    }
    Store reopened(folder.Path() / "data");
    EXPECT_EQ(SchemaVersion(reopened.Db()), LatestSchemaVersion());
    EXPECT_EQ(reopened.LoginKey(first.id), first.key);
    EXPECT_EQ(reopened.DeveloperRegisteredAt(first.id), 1700000000);
    // first.id + 2 was never assigned, so it has no login key.
    EXPECT_EQ(reopened.LoginKey(first.id + 2), std::nullopt);
}

TEST(Store, ServiceAccountsTakeTheCurrentKeyAndAreNoDevelopers) {
    TempFolder folder;
    Store store(folder.Path());
    // Setting the key twice leaves only the latest one on every ID from FirstServiceAccount to
    // LastServiceAccount.
    store.SetServiceAccounts("AAAAAAAA");
    store.SetServiceAccounts("BBBBBBBB");
    for (std::uint32_t id = FirstServiceAccount; id <= LastServiceAccount; ++id) {
        EXPECT_EQ(store.LoginKey(id), "BBBBBBBB");
        EXPECT_EQ(store.DeveloperRegisteredAt(id), std::nullopt);
    }
    EXPECT_EQ(store.LoginKey(8100), std::nullopt);
    EXPECT_EQ(store.LoginKey(8110), std::nullopt);
    // Developer IDs never fall into the service range.
    EXPECT_GT(store.AddDeveloper({}, 0).id, FirstAssignedIdBase);
}

TEST(Store, TextsAreStoredAsGivenBytes) {
    TempFolder folder;
    Store store(folder.Path());
    // Non-ASCII bytes plus a tail shaped like SQL must come back byte for byte, so texts are bound
    // as parameters and not spliced into the statement.
    const std::string gbk = "\xD5\xC5\xC8\xFD'; DROP TABLE accounts; --";
    const auto account = store.AddDeveloper({"1", gbk, gbk, gbk}, 5);
    auto query = store.Db().Use("SELECT name FROM developers WHERE id = ?1");
    query->Bind(1, std::int64_t{account.id});
    ASSERT_TRUE(query->Step());
    EXPECT_EQ(query->Bytes(0), gbk);
}

} // namespace
