// Headless Chromium driven through ChromeDriver's WebDriver HTTP interface, for tests that
// click through the sandbox's web pages the way a user would.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

class HeadlessBrowser {
public:
    // Starts chromedriver on a free loopback port and opens a browser session with a fresh
    // profile folder. Throws std::runtime_error when either cannot start.
    HeadlessBrowser();
    ~HeadlessBrowser();
    HeadlessBrowser(const HeadlessBrowser&) = delete;
    HeadlessBrowser& operator=(const HeadlessBrowser&) = delete;

    void Open(const std::string& url);
    // Clicks the first element matching the CSS selector; throws when there is none.
    void Click(const std::string& cssSelector);
    // The visible text of the page (document.body.innerText).
    std::string PageText();

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};
