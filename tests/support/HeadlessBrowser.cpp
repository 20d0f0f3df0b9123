/*
 * Drives a headless Chromium for tests by forking a chromedriver process on a loopback port and
 * sending it WebDriver JSON over HTTP. The constructor picks the port, makes a profile folder,
 * starts the driver, waits for it to answer and opens a session, whose id every later request path
 * carries. Requests are built by string concatenation and answers are read by regex, not by a JSON
 * parser. The destructor undoes these steps.
 */
#include "HeadlessBrowser.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <httplib.h>
#include <netinet/in.h>
#include <regex>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// WebDriver's key for element references in JSON answers.
constexpr const char* ElementKey = "element-6066-11e4-a52e-4f735466cecf";

// Binding to port 0 lets the kernel pick an unused port, which getsockname reads back; the socket
// is then closed so chromedriver can bind that port itself.
int FreeLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof addr;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), size) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &size) != 0) {
        throw std::runtime_error("no free loopback port");
    }
    const int port = ntohs(addr.sin_port);
    ::close(fd);
    return port;
}

// Escapes only double quotes and backslashes, so a"b becomes "a\"b".
std::string JsonString(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out.push_back('\\');
        }
        out.push_back(c);
    }
    return out + "\"";
}

// One UTF-16 code unit as UTF-8; a surrogate half stays as it is, which page texts of ours
// never hold.
void AppendUtf8(std::string& out, unsigned long unit) {
    // Picks one, two or three bytes by range; for example 0x3C stays the single byte < and 0xE9
    // becomes C3 A9.
    if (unit < 0x80) {
        out.push_back(static_cast<char>(unit));
    } else if (unit < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (unit >> 6)));
        out.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (unit >> 12)));
        out.push_back(static_cast<char>(0x80 | ((unit >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
    }
}

// The first string value stored under key in a JSON text, with the common escapes undone.
std::string JsonValue(const std::string& json, const std::string& key) {
    // Captures the quoted text after the key, allowing any backslash-escaped character inside.
    // Returns empty when the key is missing or its value is not a string, which callers treat as
    // failure.
    const std::regex pattern("\"" + key + "\"\\s*:\\s*\"((?:[^\"\\\\]|\\\\.)*)\"");
    std::smatch match;
    if (!std::regex_search(json, match, pattern)) {
        return {};
    }
    std::string raw = match[1], out;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '\\' && i + 5 < raw.size() && raw[i + 1] == 'u') {
            // ChromeDriver writes "<" and other characters as \uXXXX.
            AppendUtf8(out, std::stoul(raw.substr(i + 2, 4), nullptr, 16));
            i += 5;
        } else if (raw[i] == '\\' && i + 1 < raw.size()) {
            const char next = raw[++i];
            out.push_back(next == 'n' ? '\n' : next == 't' ? '\t' : next == 'r' ? '\r' : next);
        } else {
            out.push_back(raw[i]);
        }
    }
    return out;
}

} // namespace

struct HeadlessBrowser::Impl {
    // Pid of the forked chromedriver, or -1 before the fork; the destructor signals it only when
    // positive.
    pid_t driver = -1;
    int port = 0;
    std::string session;
    std::filesystem::path profile;
    std::unique_ptr<httplib::Client> client;

    // Throws on no answer or any status other than 200, putting the driver's answer body in the
    // message.
    std::string Post(const std::string& path, const std::string& body) {
        auto answer = client->Post(path.c_str(), body, "application/json");
        if (!answer || answer->status != 200) {
            throw std::runtime_error("webdriver " + path + " failed: " +
                                     (answer ? answer->body : std::string("no answer")));
        }
        return answer->body;
    }
};

HeadlessBrowser::HeadlessBrowser() : impl(std::make_unique<Impl>()) {
    impl->port = FreeLoopbackPort();
    impl->profile = std::filesystem::temp_directory_path() /
                    ("wb-browser-" + std::to_string(::getpid()) + "-" + std::to_string(impl->port));
    std::filesystem::create_directories(impl->profile);
    // The child replaces itself with chromedriver found on PATH and exits with 127 only if exec
    // fails.
    impl->driver = ::fork();
    if (impl->driver == 0) {
        const std::string portArg = "--port=" + std::to_string(impl->port);
        ::execlp("chromedriver", "chromedriver", portArg.c_str(), "--silent",
                 static_cast<char*>(nullptr));
        ::_exit(127);
    }
    impl->client = std::make_unique<httplib::Client>("127.0.0.1", impl->port);
    impl->client->set_read_timeout(60, 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Polls every 50 ms for up to 20 seconds; any HTTP answer, whatever its status, counts as
    // started.
    while (!impl->client->Get("/status")) {
        if (std::chrono::steady_clock::now() > deadline) {
            throw std::runtime_error("chromedriver did not start");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // The flags keep Chromium off the network beyond loopback and let it run as root.
    const std::string args =
        R"(["--headless","--no-sandbox","--disable-gpu","--disable-dev-shm-usage",)"
        R"("--disable-quic","--no-first-run","--disable-background-networking",)"
        R"("--disable-component-update","--disable-sync","--user-data-dir=)" +
        impl->profile.string() + "\"]";
    const std::string body =
        R"({"capabilities":{"alwaysMatch":{"goog:chromeOptions":{"binary":"/usr/bin/chromium","args":)" +
        args + "}}}}";
    // An empty id means the session request succeeded but carried no sessionId string.
    impl->session = JsonValue(impl->Post("/session", body), "sessionId");
    if (impl->session.empty()) {
        throw std::runtime_error("chromium session did not start");
    }
}

HeadlessBrowser::~HeadlessBrowser() {
    // Ends the session first so Chromium closes, then terminates and reaps chromedriver, then
    // removes the profile folder, ignoring errors.
    if (!impl->session.empty()) {
        impl->client->Delete(("/session/" + impl->session).c_str());
    }
    if (impl->driver > 0) {
        ::kill(impl->driver, SIGTERM);
        ::waitpid(impl->driver, nullptr, 0);
    }
    std::error_code ignored;
    std::filesystem::remove_all(impl->profile, ignored);
}

void HeadlessBrowser::Open(const std::string& url) {
    impl->Post("/session/" + impl->session + "/url", "{\"url\":" + JsonString(url) + "}");
}

void HeadlessBrowser::Click(const std::string& cssSelector) {
    const std::string found =
        impl->Post("/session/" + impl->session + "/element",
                   R"({"using":"css selector","value":)" + JsonString(cssSelector) + "}");
    // A selector matching nothing makes WebDriver answer with an error status, so Post already
    // throws; the empty check covers an answer lacking an element reference.
    const std::string element = JsonValue(found, ElementKey);
    if (element.empty()) {
        throw std::runtime_error("no element " + cssSelector);
    }
    impl->Post("/session/" + impl->session + "/element/" + element + "/click", "{}");
}

std::string HeadlessBrowser::PageText() {
    const std::string answer =
        impl->Post("/session/" + impl->session + "/execute/sync",
                   R"({"script":"return document.body.innerText;","args":[]})");
    return JsonValue(answer, "value");
}

std::string HeadlessBrowser::WaitForText(const std::string& needle,
                                         std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // Reads the page at least once even with a zero timeout, then rereads every 50 ms until needle
    // appears or the deadline passes.
    std::string text = PageText();
    while (text.find(needle) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        text = PageText();
    }
    return text;
}
