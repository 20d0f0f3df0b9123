// Product categories: the free first one, paid further ones, the list, and names that the
// list could not carry.
#include "ServiceFixture.h"
#include "ServiceRecords.h"
#include "ServiceText.h"

#include <algorithm>

namespace {

using CategoryService = ServiceFixture;

// The entries of response 13's field 1.
std::vector<ProdEntry> Entries(const std::string& fields) {
    // Splits field 1 at each ProdEntrySeparator and reads every piece as one entry. An empty field
    // yields no entries, and a trailing separator adds no empty piece, because the loop stops once
    // start reaches the size. For "a<sep>b" the pieces are "a" and "b".
    std::vector<ProdEntry> entries;
    const std::string list = GetPackField(1, fields);
    std::size_t start = 0;
    while (start < list.size()) {
        // std::min turns npos into the list's size, so the last piece runs to the end of the
        // field.
        const auto end = std::min(list.find(ProdEntrySeparator, start), list.size());
        entries.push_back(ReadProdEntry(std::string_view(list).substr(start, end - start)));
        start = end + 1;
    }
    return entries;
}

TEST_F(CategoryService, FirstIsFreeFurtherOnesArePaidAndTheListShowsBoth) {
    // 灯"Lamp" 'x' <b>&: GBK bytes and quotes come back unchanged.
    const std::string lamp = "\xB5\xC6\"Lamp\" 'x' <b>&";
    // The first category costs nothing. Answer 10 arrives at once with field 1 "1", the name
    // echoed in field 3 and "0" in field 4, where a paid category carries its order number
    // instead.
    const std::string created = client->Ask(9, {{1, lamp}}, 10);
    ASSERT_EQ(GetPackField(1, created), "1");
    EXPECT_EQ(GetPackField(3, created), lamp);
    EXPECT_EQ(GetPackField(4, created), "0");
    const std::string first = GetPackField(2, created);

    const std::string gateway = "\xCD\xF8\xB9\xD8"; // 网关
    // A further category is not created yet. Request 9 is now answered with 11, a payment request
    // with the order in field 1, the name in field 2 and the price in field 4.
    const std::string payRequest = client->Ask(9, {{1, gateway}}, 11);
    const std::string order = GetPackField(1, payRequest);
    ASSERT_FALSE(order.empty());
    EXPECT_NE(GetPackField(2, payRequest).find(gateway), std::string::npos);
    EXPECT_EQ(GetPackField(4, payRequest), "20.00"); // the default price, 2000 cents
    EXPECT_EQ(client->Untaken(10), 0u) << "nothing is created before the payment";

    // Posting the form with the link's own token completes the order. Only then does answer 10
    // arrive, and its field 4 ties it to the order.
    ASSERT_EQ(Pay(payRequest), 200);
    const auto paid = client->Next(10);
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(GetPackField(1, paid[0]), "1");
    EXPECT_EQ(GetPackField(3, paid[0]), gateway);
    EXPECT_EQ(GetPackField(4, paid[0]), order);

    // Field 1 "1" asks for the list with the log flag, which answer 13 echoes in field 2. The free
    // category comes first and the paid one second.
    const std::string logged = client->Ask(12, {{1, "1"}}, 13);
    EXPECT_EQ(GetPackField(2, logged), "1");
    const auto entries = Entries(logged);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(std::to_string(entries[0].Number), first);
    EXPECT_EQ(entries[0].Name, lamp);
    EXPECT_EQ(entries[0].OrderNumber, "0");
    // Only the length of the time is checked, 14 characters.
    EXPECT_EQ(entries[0].Time.size(), 14u);
    EXPECT_EQ(std::to_string(entries[1].Number), GetPackField(2, paid[0]));
    EXPECT_EQ(entries[1].Name, gateway);
    EXPECT_EQ(entries[1].OrderNumber, order);

    // The silent list after login carries no log flag.
    const std::string silent = client->Ask(12, {}, 13);
    EXPECT_EQ(GetPackField(2, silent), "");
    // Both calls return the same entries; only the flag field differs.
    EXPECT_EQ(GetPackField(1, silent), GetPackField(1, logged));
}

TEST_F(CategoryService, NamesTheListCannotCarryAreRefused) {
    struct Case {
        const char* why;
        std::string name;
        const char* logged;
    };
    // Each case must be refused and must log a line that holds both "refused" and the case's own
    // phrase. The 5-second wait leaves time for the log to be written after the answer.
    const Case cases[] = {
        // 剥 (B0 FE in GBK): its trail byte is the list's separator.
        {"trail byte FE", "A\xB0\xFE", "0xFE"},
        {"empty", "", "empty name"},
        {"line break", "a\r\nb", "control character"},
        {"too long", std::string(65, 'x'), "longer than 64"},
    };
    for (const auto& c : cases) {
        const std::string answer = client->Ask(9, {{1, c.name}}, 10);
        // Any value of field 1 other than "1" counts as a refusal here.
        EXPECT_NE(GetPackField(1, answer), "1") << c.why;
        EXPECT_TRUE(sandbox->WaitForLine(
            [&](const std::string& line) {
                return line.find("refused") != std::string::npos &&
                       line.find(c.logged) != std::string::npos;
            },
            std::chrono::seconds(5)))
            << c.why;
    }
    // None of the refused names reached the list.
    EXPECT_EQ(Entries(client->Ask(12, {}, 13)).size(), 0u);
    // Still the free first category after the refusals.
    EXPECT_EQ(GetPackField(4, client->Ask(9, {{1, std::string(64, 'x')}}, 10)), "0");
}

TEST_F(CategoryService, PayingTwiceUnknownOrdersAndForgedFormsChangeNothing) {
    // The free category is used up first, so the next request 9 yields a payment request.
    MakeFreeCategory();
    const std::string payRequest = client->Ask(9, {{1, "Second"}}, 11);
    const auto link = SplitLink(GetPackField(3, payRequest));

    // A token of the right 32-character shape but the wrong value is rejected with 403, and so is
    // an empty token. No answer 10 follows within 300 ms.
    EXPECT_EQ(Pay(payRequest, std::string("0123456789abcdef0123456789abcdef")), 403);
    EXPECT_EQ(Pay(payRequest, std::string()), 403);
    EXPECT_EQ(client->Next(10, 1, std::chrono::milliseconds(300)).size(), 0u);
    auto web = Web();
    // An order number that does not exist gets 404 with the not-found text, even with a valid
    // token from another order.
    const auto unknown = web.Post("/pay/99999999999999999", httplib::Params{{"t", link.token}});
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->status, 404);
    EXPECT_NE(unknown->body.find("订单不存在"), std::string::npos);
    // Without the token the page does not show the order either.
    const auto page = web.Get(link.path.c_str());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 404);

    // The genuine token pays. A second POST with the same token returns 409 and sends no second
    // answer 10.
    ASSERT_EQ(Pay(payRequest), 200);
    ASSERT_EQ(client->Next(10).size(), 1u);
    const auto again = web.Post(link.path.c_str(), httplib::Params{{"t", link.token}});
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 409);
    EXPECT_NE(again->body.find("已经支付"), std::string::npos);
    EXPECT_EQ(client->Next(10, 1, std::chrono::milliseconds(300)).size(), 0u);
    // Two entries remain: the free one and the one paid once.
    EXPECT_EQ(Entries(client->Ask(12, {}, 13)).size(), 2u);
    // One transaction, not two.
    EXPECT_EQ(GetPackField(3, client->Ask(20, {}, 21)), "1");
}

} // namespace
