// The web pages: the payment page clicked in headless Chromium, its escaping, and the price
// list behind the client's pricing link.
#include "HeadlessBrowser.h"
#include "ServiceFixture.h"

namespace {

using PaymentPage = ServiceFixture;

TEST_F(PaymentPage, ClickingPayInABrowserCompletesTheOrder) {
    // The free category is used up first, so the next request 9 returns a payment request.
    MakeFreeCategory();
    // The name mixes markup, quotes and an ampersand, so the page text shows whether they were
    // escaped.
    const std::string name = "<b>\"Lamp\"</b> & 'x'";
    const std::string payRequest = client->Ask(9, {{1, name}}, 11);
    const std::string order = GetPackField(1, payRequest);

    HeadlessBrowser browser;
    // Field 3 of the payment request is the full payment link, token included.
    browser.Open(GetPackField(3, payRequest));
    const std::string page = browser.PageText();
    EXPECT_NE(page.find(order), std::string::npos) << page;
    // 20.00 matches the price that a further category's payment request carries.
    EXPECT_NE(page.find("￥20.00"), std::string::npos) << page;
    // The name shows as typed: escaped, not taken as markup.
    EXPECT_NE(page.find(name), std::string::npos) << page;

    // Clicking the button posts the form, and answer 10 then reaches the logged-in client just as
    // it does with Pay.
    browser.Click("#pay");
    const std::string paid = browser.WaitForText("支付成功");
    EXPECT_NE(paid.find("支付成功"), std::string::npos) << paid;
    const auto created = client->Next(10);
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(GetPackField(3, created[0]), name);
    EXPECT_EQ(GetPackField(4, created[0]), order);

    // Reopened, the page shows the order as paid and offers no button.
    browser.Open(GetPackField(3, payRequest));
    EXPECT_NE(browser.PageText().find("已经支付"), std::string::npos) << browser.PageText();
    // The expected throw shows that the paid page has no #pay element.
    EXPECT_THROW(browser.Click("#pay"), std::runtime_error);
}

TEST_F(PaymentPage, MarkupInDescriptionsIsEscaped) {
    MakeFreeCategory();
    const std::string payRequest = client->Ask(9, {{1, "<script>x</script>"}}, 11);
    const auto link = SplitLink(GetPackField(3, payRequest));
    // The token goes back into the query, since the page answers 404 without it.
    const auto page = Web().Get((link.path + "?t=" + link.token).c_str());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_EQ(page->body.find("<script>"), std::string::npos);
    EXPECT_NE(page->body.find("&lt;script&gt;x&lt;/script&gt;"), std::string::npos);
    // The unpaid order's page still renders the pay button.
    EXPECT_NE(page->body.find("id=\"pay\""), std::string::npos);
}

TEST_F(PaymentPage, PriceListFollowsTheOptions) {
    auto web = Web();
    // ItemID 150 lists all five prices; ItemID 151 gives 404.
    const auto prices = web.Get("/document.asp?ItemID=150");
    ASSERT_TRUE(prices);
    EXPECT_EQ(prices->status, 200);
    for (const char* price : {"￥20.00", "￥1.00", "￥2.00", "￥5.00", "￥10.00"}) {
        EXPECT_NE(prices->body.find(price), std::string::npos) << price;
    }
    const auto other = web.Get("/document.asp?ItemID=151");
    ASSERT_TRUE(other);
    EXPECT_EQ(other->status, 404);
}

} // namespace
