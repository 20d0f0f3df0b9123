// Buying IDs: the order, the paid result in pages, the list of bought IDs, the transaction
// records, and results that wait for a developer who is offline or a sandbox that restarts.
#include "ServiceFixture.h"
#include "ServiceRecords.h"

#include <algorithm>
#include <set>

namespace {

using PurchaseService = ServiceFixture;

// Page count and index tags of a paged response, and the records' tag.
struct Paging {
    std::uint16_t count, index, records;
};

// Reassembles the pages, checking that each names the same count and its own index.
std::string Reassemble(const std::vector<std::string>& pages, Paging tags) {
    std::string records;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        EXPECT_EQ(GetPackField(tags.count, pages[i]), std::to_string(pages.size()));
        EXPECT_EQ(GetPackField(tags.index, pages[i]), std::to_string(i));
        records += GetPackField(tags.records, pages[i]);
    }
    return records;
}

// The IDs of a paid purchase of count IDs, from the pages of response 18.
std::vector<NewIDRec> PurchasedIds(ServiceClient& client, std::size_t pages) {
    const auto got = client.Next(18, pages);
    EXPECT_EQ(got.size(), pages);
    return ReadRecords<NewIDRec>(Reassemble(got, {6, 7, 8}));
}

TEST_F(PurchaseService, PaidPurchaseArrivesInPagesAndTheIdsWork) {
    const std::string category = MakeFreeCategory();
    const std::string payRequest = client->Ask(17, {{1, category}, {2, "2"}, {3, "7"}}, 11);
    EXPECT_EQ(GetPackField(4, payRequest), "35.00"); // 7 gateway IDs at 500 cents
    ASSERT_EQ(Pay(payRequest), 200);

    const auto pages = client->Next(18, 3);
    ASSERT_EQ(pages.size(), 3u); // 7 records, 3 a page
    for (const auto& page : pages) {
        EXPECT_EQ(GetPackField(1, page), "1");
    }
    EXPECT_EQ(GetPackField(2, pages[0]), category + ".Lamp");
    EXPECT_EQ(GetPackField(3, pages[0]), IDTypeName(2));
    EXPECT_EQ(GetPackField(4, pages[0]), "7");
    EXPECT_EQ(GetPackField(5, pages[0]), GetPackField(1, payRequest));
    const auto ids = ReadRecords<NewIDRec>(Reassemble(pages, {6, 7, 8}));
    ASSERT_EQ(ids.size(), 7u);
    std::set<std::int32_t> unique;
    for (const auto& id : ids) {
        unique.insert(id.ID.Get());
    }
    EXPECT_EQ(unique.size(), 7u);

    // Two of them log in and talk.
    const auto key = [](const NewIDRec& rec) {
        return std::string(rec.Password.data(), 8);
    };
    ServiceClient a(sandbox->Port(), ids[0].ID.Get(), key(ids[0]));
    ServiceClient b(sandbox->Port(), ids[6].ID.Get(), key(ids[6]));
    ASSERT_TRUE(a.LoggedIn());
    ASSERT_TRUE(b.LoggedIn());
    b.Probe().client->Send(std::to_string(ids[0].ID.Get()).c_str(), "ping", 4);
    ASSERT_TRUE(a.Probe().WaitPackets(1));
    EXPECT_EQ(a.Probe().Packets()[0].data, "ping");

    // The list: one application ID more, then every ID with its type and category.
    ASSERT_EQ(Pay(client->Ask(17, {{1, category}, {2, "0"}, {3, "1"}}, 11)), 200);
    ASSERT_EQ(PurchasedIds(*client, 1).size(), 1u);
    client->Send(19, {});
    const auto listPages = client->Next(20, 3);
    ASSERT_EQ(listPages.size(), 3u);
    EXPECT_EQ(GetPackField(1, listPages[0]), "1");
    EXPECT_EQ(GetPackField(2, listPages[0]), "0");
    EXPECT_EQ(GetPackField(3, listPages[0]), "7");
    EXPECT_EQ(GetPackField(4, listPages[0]), "0");
    EXPECT_EQ(GetPackField(5, listPages[0]), "8");
    const auto listed = ReadRecords<IDListRec>(Reassemble(listPages, {6, 7, 8}));
    ASSERT_EQ(listed.size(), 8u);
    for (const auto& rec : listed) {
        EXPECT_EQ(std::to_string(rec.Category.Get()), category);
        EXPECT_EQ(rec.Type, unique.count(rec.ID.Get()) != 0 ? 2 : 0);
    }

    // Two paid orders, one page of transaction records.
    const auto trades = client->Ask(20, {}, 21);
    EXPECT_EQ(GetPackField(1, trades), "1");
    EXPECT_EQ(GetPackField(2, trades), "0");
    EXPECT_EQ(GetPackField(3, trades), "2");
    const std::string records = GetPackField(4, trades);
    const auto first = records.substr(0, records.find(TradeRecordSeparator));
    std::vector<std::string> fields;
    for (std::size_t at = 0; at <= first.size();) {
        const auto end = std::min(first.find(TradeFieldSeparator, at), first.size());
        fields.push_back(first.substr(at, end - at));
        at = end + 1;
    }
    ASSERT_EQ(fields.size(), 5u);
    EXPECT_EQ(fields[0].size(), 14u);
    EXPECT_EQ(fields[1], "3500");
    EXPECT_EQ(fields[2], GetPackField(1, payRequest));
    EXPECT_FALSE(fields[3].empty());
    EXPECT_EQ(fields[4], GetPackField(2, payRequest));
}

TEST_F(PurchaseService, BadPurchasesFailWithoutAnOrder) {
    const std::string category = MakeFreeCategory();
    const auto other = sandbox->AddDeveloper();
    ASSERT_TRUE(other);
    ServiceClient stranger(sandbox->Port(), other->id, other->key);
    ASSERT_TRUE(stranger.LoggedIn());
    struct Case {
        const char* why;
        ServiceClient* who;
        std::string category, type, count;
    };
    const Case cases[] = {
        {"someone else's category", &stranger, category, "0", "1"},
        {"no category", client.get(), "", "0", "1"},
        {"type 4", client.get(), category, "4", "1"},
        {"count 0", client.get(), category, "0", "0"},
        {"count 10001", client.get(), category, "0", "10001"},
        {"count not a number", client.get(), category, "0", "ten"},
    };
    for (const auto& c : cases) {
        const std::string answer = c.who->Ask(17, {{1, c.category}, {2, c.type}, {3, c.count}}, 18);
        EXPECT_EQ(GetPackField(1, answer), "0") << c.why;
    }
    EXPECT_EQ(client->Untaken(11), 0u);
    EXPECT_EQ(stranger.Untaken(11), 0u);
    EXPECT_EQ(GetPackField(3, client->Ask(20, {}, 21)), "0");
    // Nothing bought: one empty page with zero counts.
    const auto list = client->Ask(19, {}, 20);
    EXPECT_EQ(GetPackField(5, list), "0");
    EXPECT_EQ(GetPackField(6, list), "1");
    EXPECT_EQ(GetPackField(8, list), "");
}

TEST_F(PurchaseService, ResultsWaitForTheNextLoginAndSurviveARestart) {
    const std::string category = MakeFreeCategory();
    const std::string categoryOrder = client->Ask(9, {{1, "Later"}}, 11);
    const std::string idOrder = client->Ask(17, {{1, category}, {2, "3"}, {3, "4"}}, 11);
    client.reset(); // offline

    ASSERT_EQ(Pay(idOrder), 200);
    ASSERT_EQ(Pay(categoryOrder), 200);
    ASSERT_TRUE(Restart());

    // Delivered at login without a request, in the order they were paid.
    const auto ids = PurchasedIds(*client, 2);
    EXPECT_EQ(ids.size(), 4u);
    const auto created = client->Next(10);
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(GetPackField(4, created[0]), GetPackField(1, categoryOrder));
    const auto packets = client->Probe().Packets();
    ASSERT_GE(packets.size(), 3u);
    EXPECT_EQ(GetPackCmd(packets[0].data), 18);
    EXPECT_EQ(GetPackCmd(packets[2].data), 10);

    // Once only: the next login brings nothing.
    ASSERT_TRUE(Connect());
    EXPECT_EQ(client->Next(18, 1, std::chrono::milliseconds(500)).size(), 0u);
    // And everything is still there after another restart.
    ASSERT_TRUE(Restart());
    const auto list = client->Ask(19, {}, 20);
    EXPECT_EQ(GetPackField(4, list), "4");
    EXPECT_EQ(GetPackField(3, client->Ask(20, {}, 21)), "2");
    EXPECT_NE(GetPackField(1, client->Ask(12, {}, 13)).find("Later"), std::string::npos);
}

} // namespace
