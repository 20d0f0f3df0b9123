// The SDK against a real sandbox: login, refusal, the service peer, packets between two
// clients, reconnection after a sandbox crash, StopSDK, and many clients at once.
#include "ClientProbe.h"
#include "CommClass.h"
#include "SandboxProcess.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Each test gets its own folder and sandbox, started on port 0, with one developer registered
// under a phone number.
class SdkSession : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // Start(0) leaves the choice of port to the sandbox; Port() reports the port in use.
        ASSERT_TRUE(sandbox.Start(0, &error)) << error;
        const auto account = sandbox.AddDeveloper({"--phone", "13800000000"});
        ASSERT_TRUE(account);
        developer = *account;
    }

    // Request 7 carries the client version in field 1; the service peer at 8100 answers it with
    // command 8.
    std::string Request7(const std::string& version) {
        TMakePackage package;
        package.Cmd = 7;
        package.AddField(1, version);
        return package.GetPackage();
    }

    TempFolder folder;
    // folder is declared before sandbox, so its path is ready when sandbox is built.
    SandboxProcess sandbox{folder.Path()};
    SandboxAccount developer;
};

TEST_F(SdkSession, LoginIsAcceptedAndRequest7AnsweredByTheServicePeer) {
    ClientProbe probe(sandbox.Port());
    ASSERT_TRUE(probe.Login(developer.id, developer.key));
    ASSERT_TRUE(probe.WaitStatuses({1}));

    const std::string request = Request7("1.0.0.1");
    ASSERT_EQ(probe.client->Send("8100", request.data(), std::int32_t(request.size())), 0);
    ASSERT_TRUE(probe.WaitPackets(1));
    const auto packet = probe.Packets().front();
    // The reply must be kind 0, come from 8100, pass IsValidPack and carry command 8.
    EXPECT_EQ(packet.kind, 0);
    EXPECT_EQ(packet.sender, 8100);
    ASSERT_TRUE(IsValidPack(packet.data.data(), packet.data.size()));
    EXPECT_EQ(GetPackCmd(packet.data), 8);
    const auto fields = PackFieldList(packet.data);
    // For this developer with no latest version set: field 1 is "1", field 2 is a 14-digit time,
    // and fields 3 and 4 are empty.
    EXPECT_EQ(GetPackField(1, fields), "1");
    const std::string registered = GetPackField(2, fields);
    EXPECT_EQ(registered.size(), 14u);
    EXPECT_EQ(registered.find_first_not_of("0123456789"), std::string::npos) << registered;
    EXPECT_EQ(GetPackField(3, fields), "");
    EXPECT_EQ(GetPackField(4, fields), "");
    // Status 3 is counted here directly, since ConnectionStatuses leaves it out.
    EXPECT_TRUE(probe.WaitStatusCount(3, 1)); // the cloud acknowledged the request
}

TEST_F(SdkSession, WrongKeyOrUnknownIdIsRefusedOnceWithoutRetry) {
    struct Case {
        std::int32_t id;
        std::string key;
    };
    // The cases are a key made to differ from the real one, an ID 1000 above the only developer,
    // and the service peer's own ID 8100.
    const Case cases[] = {{developer.id, developer.key == "x" ? "y" : "x"},
                          {developer.id + 1000, developer.key},
                          {8100, developer.key}};
    for (const auto& c : cases) {
        ClientProbe probe(sandbox.Port());
        const std::size_t refusedBefore = sandbox.CountLines("refused #");
        ASSERT_TRUE(probe.Login(c.id, c.key));
        // A refusal shows up as a single connection status 4.
        ASSERT_TRUE(probe.WaitStatuses({4})) << c.id;
        // No second attempt: the back-off (at most 400 ms here) passes without one.
        std::this_thread::sleep_for(800ms);
        EXPECT_EQ(probe.ConnectionStatuses(), std::vector<std::int32_t>{4});
        EXPECT_EQ(sandbox.CountLines("refused #"), refusedBefore + 1);
    }
}

TEST_F(SdkSession, ServiceAccountLogsInButIsNoDeveloper) {
    ClientProbe probe(sandbox.Port());
    // 8105 logs in with the service key, but its answer to request 7 differs: field 1 is not "1"
    // and field 3 carries text.
    ASSERT_TRUE(probe.Login(8105, sandbox.ServiceKey()));
    ASSERT_TRUE(probe.WaitStatuses({1}));
    const std::string request = Request7("1.0.0.1");
    ASSERT_EQ(probe.client->Send("8100", request.data(), std::int32_t(request.size())), 0);
    ASSERT_TRUE(probe.WaitPackets(1));
    const std::string reply = probe.Packets().front().data;
    const auto fields = PackFieldList(reply);
    EXPECT_NE(GetPackField(1, fields), "1");
    EXPECT_FALSE(GetPackField(3, fields).empty());
}

TEST_F(SdkSession, TwoClientsExchangePacketsStampedWithTheTrueSender) {
    const auto other = sandbox.AddDeveloper();
    ASSERT_TRUE(other);
    ClientProbe a(sandbox.Port());
    ClientProbe b(sandbox.Port());
    ASSERT_TRUE(a.Login(developer.id, developer.key));
    ASSERT_TRUE(b.Login(other->id, other->key));
    ASSERT_TRUE(a.WaitStatuses({1}));
    ASSERT_TRUE(b.WaitStatuses({1}));

    // A packet for an ID that is not online is dropped, yet taken by the cloud.
    ASSERT_EQ(a.client->Send("999999", "lost", 4), 0);
    // Thirteen bytes including a zero byte and 0xFF, passed with an explicit length, must arrive
    // unchanged.
    const std::string payload("hello\0\xFF world", 13);
    ASSERT_EQ(a.client->Send(std::to_string(other->id).c_str(), payload.data(), 13), 0);
    // A zero-length packet is accepted and delivered as empty data.
    ASSERT_EQ(b.client->Send(std::to_string(developer.id).c_str(), "", 0), 0);

    ASSERT_TRUE(b.WaitPackets(1));
    ASSERT_TRUE(a.WaitPackets(1));
    // Each received packet carries the sending client's logged-in ID as its sender.
    EXPECT_EQ(b.Packets().front().sender, developer.id);
    EXPECT_EQ(b.Packets().front().data, payload);
    EXPECT_EQ(a.Packets().front().sender, other->id);
    EXPECT_EQ(a.Packets().front().data, "");
    EXPECT_EQ(a.Packets().size(), 1u);
}

TEST_F(SdkSession, ReconnectsAfterTheSandboxIsKilledAndRestarted) {
    ClientProbe probe(sandbox.Port());
    ASSERT_TRUE(probe.Login(developer.id, developer.key));
    ASSERT_TRUE(probe.WaitStatuses({1}));
    const std::uint16_t port = sandbox.Port();

    // The abrupt end must show as status 2, and a restart on the same port and folder must bring
    // status 1 back.
    sandbox.Kill();
    ASSERT_TRUE(probe.WaitStatuses({1, 2}));
    std::string error;
    ASSERT_TRUE(sandbox.Start(port, &error)) << error;
    ASSERT_TRUE(probe.WaitStatuses({1, 2, 1}));

    // The new link carries packets.
    const std::string request = Request7("1.0.0.1");
    ASSERT_EQ(probe.client->Send("8100", request.data(), std::int32_t(request.size())), 0);
    EXPECT_TRUE(probe.WaitPackets(1));
}

TEST_F(SdkSession, ASilentCloudIsNoticedByTheHeartbeatAndReconnectedTo) {
    ClientProbe probe(sandbox.Port());
    ASSERT_TRUE(probe.Login(developer.id, developer.key));
    ASSERT_TRUE(probe.WaitStatuses({1}));
    // The connection stays open but nothing answers the pings.
    sandbox.Pause();
    const auto paused = std::chrono::steady_clock::now();
    ASSERT_TRUE(probe.WaitStatuses({1, 2}));
    // With a 300 ms heartbeat and a dead link declared after 1500 ms, the drop must be noticed in
    // under 5 s.
    EXPECT_LT(std::chrono::steady_clock::now() - paused, 5s);
    sandbox.Resume();
    // After Resume, the client's back-off retries must reach the sandbox again.
    EXPECT_TRUE(probe.WaitStatuses({1, 2, 1}));
}

TEST_F(SdkSession, StopReportsOfflineAndDoesNotReconnect) {
    ClientProbe probe(sandbox.Port());
    ASSERT_TRUE(probe.Login(developer.id, developer.key));
    ASSERT_TRUE(probe.WaitStatuses({1}));
    probe.client->Stop();
    // Stop returns after its status 2 has been reported.
    EXPECT_EQ(probe.ConnectionStatuses(), (std::vector<std::int32_t>{1, 2}));
    // Once stopped, Send refuses the packet.
    EXPECT_NE(probe.client->Send("8100", "x", 1), 0);
    std::this_thread::sleep_for(800ms);
    // Still a single "login #" line after 800 ms: Stop ended the retrying that a dropped link
    // would cause.
    EXPECT_EQ(sandbox.CountLines("login #"), 1u);
    EXPECT_EQ(probe.ConnectionStatuses(), (std::vector<std::int32_t>{1, 2}));

    // A new start logs in again.
    ASSERT_EQ(probe.client->Start(), 0);
    EXPECT_TRUE(probe.WaitStatuses({1, 2, 1}));
}

TEST_F(SdkSession, StartWhileOnlineSwitchesToTheNewLogin) {
    ClientProbe probe(sandbox.Port());
    ASSERT_TRUE(probe.Login(developer.id, developer.key));
    ASSERT_TRUE(probe.WaitStatuses({1}));
    // A second login while online closes the old session (2) and opens the new one (1).
    ASSERT_TRUE(probe.Login(8101, sandbox.ServiceKey()));
    ASSERT_TRUE(probe.WaitStatuses({1, 2, 1}));
    // The sandbox's output must show a login line naming id=8101 within 5 s.
    EXPECT_TRUE(sandbox.WaitForLine(
        [](const std::string& line) {
            return line.find("login") != std::string::npos &&
                   line.find("id=8101") != std::string::npos;
        },
        5s));
}

TEST_F(SdkSession, TwoHundredClientsAtOnce) {
    constexpr int Count = 200;
    std::vector<std::unique_ptr<ClientProbe>> probes;
    for (int i = 0; i < Count; ++i) {
        probes.push_back(std::make_unique<ClientProbe>(sandbox.Port()));
        // Nine service accounts and the developer, so IDs are shared by several sessions.
        const bool service = i % 10 != 0;
        ASSERT_TRUE(service ? probes.back()->Login(8101 + i % 9, sandbox.ServiceKey())
                            : probes.back()->Login(developer.id, developer.key));
    }
    for (auto& probe : probes) {
        // Up to 30 s per probe for all 200 logins to be accepted.
        ASSERT_TRUE(probe->WaitStatuses({1}, 0, 30s));
    }
    // Each of them gets its own answer from the service peer.
    const std::string request = Request7("1.0.0.1");
    for (auto& probe : probes) {
        ASSERT_EQ(probe->client->Send("8100", request.data(), std::int32_t(request.size())), 0);
    }
    for (auto& probe : probes) {
        ASSERT_TRUE(probe->WaitPackets(1, 30s));
    }
    for (auto& probe : probes) {
        // Exactly one packet each: an answer goes only to the session that asked, not to every
        // session with the same ID.
        EXPECT_EQ(probe->Packets().size(), 1u);
    }
}

TEST(SdkArguments, SetLoginAndSendCheckTheirArguments) {
    // Port 1 is never contacted, so these argument checks need no sandbox.
    ClientProbe probe(1); // never started: nothing connects
    struct LoginCase {
        std::int32_t id;
        const char* key;
        bool accepted;
    };
    // IDs are accepted only from 1 to 2147483646, and keys only from 1 to 8 characters and not
    // null.
    const LoginCase logins[] = {{1, "k", true},
                                {2147483646, "12345678", true},
                                {0, "key", false},
                                {-5, "key", false},
                                {2147483647, "key", false},
                                {5, "", false},
                                {5, "123456789", false},
                                {5, nullptr, false}};
    for (const auto& c : logins) {
        EXPECT_EQ(probe.client->SetLogin(c.id, c.key) == 0, c.accepted)
            << c.id << " " << (c.key ? c.key : "(null)");
    }
    // Only plain decimal in 1..2147483646 is parsed. Empty, zero, signs, spaces, trailing letters,
    // 2147483647, overflow and null all give 0.
    EXPECT_EQ(vysdk::ParseReceiver("8100"), 8100u);
    EXPECT_EQ(vysdk::ParseReceiver("2147483646"), 2147483646u);
    for (const char* bad : {"", "0", "-1", "81 00", "8100x", "2147483647", "99999999999"}) {
        EXPECT_EQ(vysdk::ParseReceiver(bad), 0u) << bad;
    }
    EXPECT_EQ(vysdk::ParseReceiver(nullptr), 0u);
    // Offline, bad receiver, bad count: refused.
    EXPECT_NE(probe.client->Send("8100", "x", 1), 0);
    EXPECT_NE(probe.client->Send("abc", "x", 1), 0);
    EXPECT_NE(probe.client->Send("8100", "x", -1), 0);
}

} // namespace
