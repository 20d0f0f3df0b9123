// The sandbox program: installation file, clean stop, and connections that break the wire
// rules, which must end only themselves.
#include "ClientProbe.h"
#include "CommClass.h"
#include "InstallSettings.h"
#include "SandboxProcess.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// A plain TCP connection to the sandbox, for bytes no SDK would send.
class RawConnection {
public:
    // The connect result is stored rather than asserted, so each case can report through
    // Connected() which connection failed to open.
    explicit RawConnection(std::uint16_t port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawConnection() { ::close(fd_); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool Connected() const { return connected_; }
    void Write(const std::string& bytes) {
        // MSG_NOSIGNAL stops a peer that has already closed from raising SIGPIPE in the test
        // process. A short or failed send fails the test here.
        ASSERT_EQ(::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL), ssize_t(bytes.size()));
    }
    void ShutdownWrite() { ::shutdown(fd_, SHUT_WR); }

    // Reads until the peer closes; false when it stays open for the whole timeout.
    bool ClosedByPeer(std::chrono::milliseconds timeout) {
        // Each poll gets only the time left until the fixed deadline, so a peer that keeps sending
        // cannot stretch the wait past the timeout.
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        char buffer[4096];
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) {
                return false;
            }
            pollfd poller{fd_, POLLIN, 0};
            // A zero from poll means the deadline passed with the connection still open. A poll
            // error is treated the same way.
            if (::poll(&poller, 1, int(left.count())) <= 0) {
                return false;
            }
            // Bytes the sandbox sends back are read and dropped. Only a zero or negative recv ends
            // the loop with true.
            const ssize_t got = ::recv(fd_, buffer, sizeof buffer, 0);
            if (got <= 0) {
                return true; // EOF or reset
            }
        }
    }

private:
    int fd_ = -1;
    bool connected_ = false;
};

// Builds a six-byte frame header: a version byte, a type byte, then the length as four big-endian
// bytes. For example, Header(1, 0x02, 36) gives 01 02 00 00 00 24.
std::string Header(std::uint8_t version, std::uint8_t type, std::uint32_t length) {
    std::string header;
    header.push_back(char(version));
    header.push_back(char(type));
    // Shifts of 24, 16, 8 and 0 emit the highest byte first. char() keeps only the low eight bits
    // of each shifted value.
    for (int shift = 24; shift >= 0; shift -= 8) {
        header.push_back(char(length >> shift));
    }
    return header;
}

TEST(CloudServer, BadConnectionsEndAloneWhileOthersGoOn) {
    TempFolder folder;
    // The 600 ms idle timeout lets the cases that go silent be ended well inside the 5 s that
    // ClosedByPeer waits.
    SandboxProcess sandbox(folder.Path(), {"--idle-timeout-ms", "600"});
    std::string error;
    ASSERT_TRUE(sandbox.Start(0, &error)) << error;
    const auto developer = sandbox.AddDeveloper();
    ASSERT_TRUE(developer);
    ClientProbe probe(sandbox.Port());
    ASSERT_TRUE(probe.Login(developer->id, developer->key));
    // The logged-in probe is the witness: it must still be at its single status 1 after every bad
    // connection.
    ASSERT_TRUE(probe.WaitStatuses({1}));

    struct Case {
        const char* name;
        std::string bytes;
        bool shutdown;
    };
    // Each case breaks one wire rule: a non-frame opening, a length prefix past the limit, a frame
    // or header cut short and then left idle or ended by a write shutdown, a packet before login,
    // an unknown type, or a login body too short.
    const Case cases[] = {
        {"garbage", "GET / HTTP/1.1\r\nHost: x\r\n\r\n", false},
        {"huge length prefix", Header(1, 0x10, 0xFFFFFFFFu), false},
        {"just over the limit", Header(1, 0x10, (1u << 20) + 17), false},
        {"half a frame, then silence", Header(1, 0x02, 36) + "abcd", false},
        {"half a frame, then end of stream", Header(1, 0x02, 36) + "abcd", true},
        {"half a header, then silence", Header(1, 0x02, 36).substr(0, 3), false},
        {"packet before login", Header(1, 0x10, 9) + std::string(9, '\0'), false},
        {"unknown frame type", Header(1, 0x7F, 0), false},
        {"login with a short body", Header(1, 0x02, 3) + "abc", false},
    };
    // Request 7 to 8100 is the probe's round trip; each answer arrives as one more packet.
    TMakePackage request;
    request.Cmd = 7;
    request.AddField(1, "1.0.0.1");
    const std::string packet = request.GetPackage();
    // After the n-th case the probe must have received at least n packets, one per round trip so
    // far.
    std::size_t answers = 0;
    for (const auto& c : cases) {
        RawConnection raw(sandbox.Port());
        ASSERT_TRUE(raw.Connected()) << c.name;
        raw.Write(c.bytes);
        if (c.shutdown) {
            raw.ShutdownWrite();
        }
        // The sandbox itself must close each bad connection within 5 s, whether or not it answered
        // first.
        EXPECT_TRUE(raw.ClosedByPeer(5s)) << c.name;
        // The logged-in client never noticed.
        ASSERT_EQ(probe.client->Send("8100", packet.data(), std::int32_t(packet.size())), 0);
        EXPECT_TRUE(probe.WaitPackets(++answers)) << c.name;
    }
    // Status 3 is left out, so a single 1 means the probe was never dropped or reconnected during
    // all the cases.
    EXPECT_EQ(probe.ConnectionStatuses(), std::vector<std::int32_t>{1});
}

TEST(CloudServer, WritesTheInstallationFileOnceAndStopsCleanlyOnSigterm) {
    TempFolder folder;
    SandboxProcess sandbox(folder.Path());
    std::string error;
    ASSERT_TRUE(sandbox.Start(0, &error)) << error;
    // The first start must have created the installation file; it is read back and checked for
    // form.
    const auto created = LoadInstallSettings(sandbox.InstallFile(), &error);
    ASSERT_TRUE(created) << error;
    EXPECT_TRUE(IsWellFormed(*created));
    // A clean stop is an exit code of 0 and exactly one line containing "stopped".
    EXPECT_EQ(sandbox.Terminate(), 0);
    EXPECT_EQ(sandbox.CountLines("stopped"), 1u);

    // Restarting on the same folder must reuse the file: no creation line, and the same service
    // key.
    ASSERT_TRUE(sandbox.Start(0, &error)) << error;
    EXPECT_EQ(sandbox.CountLines("created installation file"), 0u);
    EXPECT_EQ(sandbox.ServiceKey(), created->ServiceKey);
    // The service accounts log in with the installation's key.
    ClientProbe probe(sandbox.Port());
    ASSERT_TRUE(probe.Login(8109, created->ServiceKey));
    EXPECT_TRUE(probe.WaitStatuses({1}));
}

} // namespace
