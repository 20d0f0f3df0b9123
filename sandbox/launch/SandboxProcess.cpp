/*
 * Runs sandbox-cloud as a child through posix_spawn, with its standard output on a pipe that a
 * reader thread splits into lines under mutex_ and announces through changed_. Start waits on
 * those lines for the listening line and reads both ports from the log. Kill, Terminate and the
 * destructor end the child through Reap, which collects it and joins the reader. AddDeveloper runs
 * a separate short child on the same data folder and parses its output.
 */
#include "SandboxProcess.h"

#include "InstallSettings.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

struct Spawned {
    pid_t pid = -1;
    int outFd = -1;
};

// The child's standard output goes to a pipe; nothing else of ours is inherited.
std::optional<Spawned> Spawn(const std::vector<std::string>& args) {
    int fds[2];
    // O_CLOEXEC keeps both pipe ends out of the child; the dup2 file action gives it a copy on
    // standard output, and that copy does not carry the flag.
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    // Closes every descriptor from 3 up in the child, so only standard input, output and error
    // reach it.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    std::vector<char*> argv;
    for (const auto& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int result = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (result != 0) {
        ::close(fds[0]);
        return std::nullopt;
    }
    return Spawned{pid, fds[0]};
}

} // namespace

std::filesystem::path SandboxProcess::Program() {
    return WB_SANDBOX_PROGRAM;
}

SandboxProcess::SandboxProcess(std::filesystem::path folder, std::vector<std::string> extraArgs)
    : folder_(std::move(folder)), extraArgs_(std::move(extraArgs)) {}

SandboxProcess::~SandboxProcess() {
    Kill();
}

bool SandboxProcess::Start(std::uint16_t port, std::string* error) {
    // A running child is killed and reaped first, so one instance drives one child at a time.
    if (pid_ > 0) {
        Kill();
    }
    {
        std::lock_guard lock(mutex_);
        lines_.clear();
    }
    // extraArgs_ go last, and ParseCommandLine keeps the last value of a repeated option, so they
    // can replace any of these.
    std::vector<std::string> args = {Program().string(), "serve",
                                     "--address",        "127.0.0.1",
                                     "--port",           std::to_string(port),
                                     "--data",           DataDir().string(),
                                     "--install-file",   InstallFile().string(),
                                     "--web-port",       "0"};
    args.insert(args.end(), extraArgs_.begin(), extraArgs_.end());
    const auto spawned = Spawn(args);
    if (!spawned) {
        if (error != nullptr) {
            *error = "cannot start " + Program().string();
        }
        return false;
    }
    pid_ = spawned->pid;
    reader_ = std::thread([this, fd = spawned->outFd] { ReadOutput(fd); });
    const std::string marker = "listening on 127.0.0.1:";
    std::string listening;
    const bool up = WaitForLine(
        [&](const std::string& line) {
            const auto at = line.find(marker);
            if (at != std::string::npos) {
                listening = line.substr(at + marker.size());
                return true;
            }
            return false;
        },
        std::chrono::seconds(10));
    if (!up) {
        if (error != nullptr) {
            *error = "the sandbox did not report listening";
        }
        Kill();
        return false;
    }
    // stoi reads the leading digits after the marker, the port from the server's "listening on
    // ADDRESS:PORT" line.
    port_ = static_cast<std::uint16_t>(std::stoi(listening));
    // The web pages' line comes before the listening line.
    const std::string webMarker = "web pages on 127.0.0.1:";
    // The scan keeps the last match; with no web line, webPort_ keeps its earlier value.
    for (const auto& line : Lines()) {
        if (const auto at = line.find(webMarker); at != std::string::npos) {
            webPort_ = static_cast<std::uint16_t>(std::stoi(line.substr(at + webMarker.size())));
        }
    }
    return true;
}

void SandboxProcess::ReadOutput(int fd) {
    std::string partial;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        // Bytes after the last newline wait in partial for the next read; a final piece with no
        // newline is dropped at end of file.
        partial.append(buffer, static_cast<std::size_t>(got));
        std::size_t end = 0;
        while ((end = partial.find('\n')) != std::string::npos) {
            {
                std::lock_guard lock(mutex_);
                lines_.push_back(partial.substr(0, end));
            }
            partial.erase(0, end + 1);
            changed_.notify_all();
        }
    }
    ::close(fd);
}

int SandboxProcess::Reap(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    for (;;) {
        // Polls every 5 ms instead of blocking, so a child that does not exit cannot hold the
        // caller past the timeout.
        const pid_t done = ::waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            break;
        }
        if (done < 0 || std::chrono::steady_clock::now() >= deadline) {
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    pid_ = -1;
    if (reader_.joinable()) {
        reader_.join();
    }
    // A normal exit gives its exit code; a death by signal gives 128 plus the signal number, e.g.
    // 137 after SIGKILL's 9.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void SandboxProcess::Kill() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        Reap(std::chrono::seconds(10));
    }
}

void SandboxProcess::Pause() {
    if (pid_ > 0) {
        ::kill(pid_, SIGSTOP);
    }
}

void SandboxProcess::Resume() {
    if (pid_ > 0) {
        ::kill(pid_, SIGCONT);
    }
}

int SandboxProcess::Terminate(std::chrono::milliseconds timeout) {
    if (pid_ <= 0) {
        return -1;
    }
    ::kill(pid_, SIGTERM);
    ::kill(pid_, SIGCONT);
    return Reap(timeout);
}

std::string SandboxProcess::ServiceKey() const {
    // Reads the installation file anew on each call; until the server has written it, the result
    // is empty.
    const auto settings = LoadInstallSettings(InstallFile());
    return settings ? settings->ServiceKey : std::string();
}

std::vector<std::string> SandboxProcess::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

bool SandboxProcess::WaitForLine(const std::function<bool(const std::string&)>& match,
                                 std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    // checked survives wake-ups, so each line is matched once; the predicate runs before the first
    // wait, so lines already there count.
    std::size_t checked = 0;
    return changed_.wait_for(lock, timeout, [&] {
        for (; checked < lines_.size(); ++checked) {
            if (match(lines_[checked])) {
                return true;
            }
        }
        return false;
    });
}

std::size_t SandboxProcess::CountLines(const std::string& part) const {
    std::lock_guard lock(mutex_);
    std::size_t count = 0;
    for (const auto& line : lines_) {
        count += line.find(part) != std::string::npos ? 1 : 0;
    }
    return count;
}

std::optional<SandboxAccount>
SandboxProcess::AddDeveloper(const std::vector<std::string>& args) const {
    std::vector<std::string> command = {Program().string(), "add-developer", "--data",
                                        DataDir().string()};
    command.insert(command.end(), args.begin(), args.end());
    const auto spawned = Spawn(command);
    if (!spawned) {
        return std::nullopt;
    }
    std::string output;
    char buffer[1024];
    ssize_t got = 0;
    while ((got = ::read(spawned->outFd, buffer, sizeof buffer)) != 0) {
        if (got < 0 && errno != EINTR) {
            break;
        }
        if (got > 0) {
            output.append(buffer, static_cast<std::size_t>(got));
        }
    }
    ::close(spawned->outFd);
    int status = 0;
    ::waitpid(spawned->pid, &status, 0);
    // A failed or signalled child gives nothing, and so does output without both markers.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    SandboxAccount account;
    const auto idAt = output.find("id=");
    const auto keyAt = output.find("key=");
    if (idAt == std::string::npos || keyAt == std::string::npos) {
        return std::nullopt;
    }
    account.id = std::stoi(output.substr(idAt + 3));
    // The key runs from after "key=" to the next newline, or to the end when there is none.
    account.key = output.substr(keyAt + 4, output.find('\n', keyAt) - keyAt - 4);
    return account;
}

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "wb-sandbox-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place with unique characters and creates the folder.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}
