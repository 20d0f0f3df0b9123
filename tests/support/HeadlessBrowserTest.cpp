/*
 * Checks on a data: URL page that Click runs the button's handler, changing the page text, and
 * throws for a selector matching nothing.
 */
#include "HeadlessBrowser.h"

#include <gtest/gtest.h>

TEST(HeadlessBrowser, ClicksAButtonThatChangesThePage) {
    HeadlessBrowser browser;
    browser.Open("data:text/html,<button id='pay' "
                 "onclick=\"document.body.innerText='paid'\">Pay</button>");
    EXPECT_EQ(browser.PageText(), "Pay");
    browser.Click("#pay");
    EXPECT_EQ(browser.PageText(), "paid");
    EXPECT_THROW(browser.Click("#missing"), std::runtime_error);
}
