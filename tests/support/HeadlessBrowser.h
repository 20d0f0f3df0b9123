// Headless Chromium driven through ChromeDriver's WebDriver HTTP interface, for tests that
// click through the sandbox's web pages the way a user would.
#pragma once

#include <chrono>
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
    // The page text once it holds needle, or the last text read when timeout has passed. A
    // click that submits a form may return before the next page has loaded.
    std::string WaitForText(const std::string& needle,
                            std::chrono::milliseconds timeout = std::chrono::seconds(10));

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};
