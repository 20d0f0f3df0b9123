// A logged-in SDK client that sends service requests to 8100 and waits for the answers,
// for the tests that drive the sandbox's service peer end to end.
#pragma once

#include "ClientProbe.h"
#include "CommClass.h"

#include <chrono>
#include <initializer_list>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class ServiceClient {
public:
    ServiceClient(std::uint16_t port, std::int32_t id, const std::string& key) : probe_(port) {
        loggedIn_ = probe_.Login(id, key) && probe_.WaitStatuses({1});
    }

    bool LoggedIn() const { return loggedIn_; }
    ClientProbe& Probe() { return probe_; }

    void Send(int code, std::initializer_list<std::pair<int, std::string>> fields) {
        TMakePackage package;
        package.Cmd = code;
        for (const auto& [tag, value] : fields) {
            package.AddField(tag, value);
        }
        const std::string packet = package.GetPackage();
        probe_.client->Send("8100", packet.data(), static_cast<std::int32_t>(packet.size()));
    }

    // The field lists of the next count packets from the service with this code, in the order
    // they came; fewer when they do not come within the timeout. Packets with other codes in
    // between stay for later calls.
    std::vector<std::string> Next(int code, std::size_t count = 1,
                                  std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            std::vector<std::string> found;
            std::vector<std::size_t> at;
            const auto packets = probe_.Packets();
            for (std::size_t i = 0; i < packets.size() && found.size() < count; ++i) {
                if (taken_.size() <= i) {
                    taken_.resize(i + 1, false);
                }
                if (!taken_[i] && packets[i].sender == 8100 &&
                    GetPackCmd(packets[i].data) == code) {
                    found.emplace_back(PackFieldList(packets[i].data));
                    at.push_back(i);
                }
            }
            if (found.size() == count || std::chrono::steady_clock::now() >= deadline) {
                for (std::size_t i : at) {
                    taken_[i] = true;
                }
                return found;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    // Sends a request and returns the field list of its one answer; empty when none came.
    std::string Ask(int code, std::initializer_list<std::pair<int, std::string>> fields,
                    int answer) {
        Send(code, fields);
        const auto got = Next(answer);
        return got.empty() ? std::string() : got.front();
    }

    // Packets from the service with this code that nobody took yet, without waiting.
    std::size_t Untaken(int code) {
        std::size_t count = 0;
        const auto packets = probe_.Packets();
        for (std::size_t i = 0; i < packets.size(); ++i) {
            const bool taken = i < taken_.size() && taken_[i];
            count += !taken && GetPackCmd(packets[i].data) == code ? 1 : 0;
        }
        return count;
    }

private:
    ClientProbe probe_;
    bool loggedIn_ = false;
    std::vector<bool> taken_;
};
