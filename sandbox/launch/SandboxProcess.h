// Runs sandbox-cloud as a child process for tests and benchmarks: on a free loopback port
// (or a given one), with its own data folder and installation file, reading its log lines.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

struct SandboxAccount {
    std::int32_t id = 0;
    std::string key;
};

class SandboxProcess {
public:
    // dataDir and installFile live in folder; extraArgs go to the server as they are (after
    // "--web-port 0", which they may override).
    explicit SandboxProcess(std::filesystem::path folder, std::vector<std::string> extraArgs = {});
    // Kills a running child.
    ~SandboxProcess();
    SandboxProcess(const SandboxProcess&) = delete;
    SandboxProcess& operator=(const SandboxProcess&) = delete;

    // Starts the server on port (0: a free one) and waits for its "listening on" line.
    bool Start(std::uint16_t port = 0, std::string* error = nullptr);
    // SIGKILL, as a crash would end it.
    void Kill();
    // SIGSTOP and SIGCONT: a server that is there but says nothing.
    void Pause();
    void Resume();
    // SIGTERM; the exit code, or -1 when it did not end within the timeout.
    int Terminate(std::chrono::milliseconds timeout = std::chrono::seconds(10));

    std::uint16_t Port() const { return port_; }
    // The port of the payment pages and the SMS outbox.
    std::uint16_t WebPort() const { return webPort_; }
    std::filesystem::path DataDir() const { return folder_ / "data"; }
    std::filesystem::path InstallFile() const { return folder_ / "installation.ini"; }
    // The installation file's service-account key (after the first Start).
    std::string ServiceKey() const;

    // Log lines so far, and a wait for a line that matches.
    std::vector<std::string> Lines() const;
    bool WaitForLine(const std::function<bool(const std::string&)>& match,
                     std::chrono::milliseconds timeout);
    std::size_t CountLines(const std::string& part) const;

    // Runs "sandbox-cloud add-developer" on this data folder.
    std::optional<SandboxAccount> AddDeveloper(const std::vector<std::string>& args = {}) const;

    // The program's path, compiled in by the build.
    static std::filesystem::path Program();

private:
    void ReadOutput(int fd);
    int Reap(std::chrono::milliseconds timeout);

    const std::filesystem::path folder_;
    const std::vector<std::string> extraArgs_;
    pid_t pid_ = -1;
    std::uint16_t port_ = 0;
    std::uint16_t webPort_ = 0;
    std::thread reader_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> lines_;
};

// A fresh folder under the temporary folder, removed with everything in it at the end.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};
