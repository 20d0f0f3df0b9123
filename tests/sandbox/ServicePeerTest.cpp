// The service peer in process: dispatch by command code and the answer to request 7.
#include "ServicePeer.h"

#include "CommClass.h"
#include "SandboxOptions.h"
#include "SandboxProcess.h"
#include "ServiceText.h"
#include "Store.h"

#include <gtest/gtest.h>

namespace {

struct SentPacket {
    std::uint32_t receiver;
    std::optional<std::uint16_t> sub;
    std::string packet;
};

// Takes the network's place: every packet the peer sends is kept in order, and every receiver
// counts as online.
class RecordingOutbox : public PacketOutbox {
public:
    void SendFromService(std::uint32_t receiver, std::optional<std::uint16_t> sub,
                         std::string_view packet) override {
        sent.push_back({receiver, sub, std::string(packet)});
    }
    bool IsOnline(std::uint32_t) const override { return true; }
    std::vector<SentPacket> sent;
};

// Requests are built with BuildResponse because both directions use the same packet layout.
std::string Request(int code, std::initializer_list<std::pair<int, std::string_view>> fields) {
    return BuildResponse(code, fields); // same layout in both directions
}

class ServicePeerTest : public ::testing::Test {
protected:
    // Declaration order matters here: store is built from folder's path, so folder must come
    // first.
    TempFolder folder;
    Store store{folder.Path()};
    SandboxOptions options;
    RecordingOutbox outbox;
};

TEST_F(ServicePeerTest, Request7AnswersTheSenderWithRegistrationTimeAndNewerVersion) {
    // The registration time 1700000000 is what field 2 of every answer must carry, formatted by
    // PackTimeText.
    const auto developer = store.AddDeveloper({"13800000000", "n", "o", "p"}, 1700000000);
    options.latestVersion = "1.0.2.0";
    ServicePeer peer(store, options, outbox);
    struct Case {
        const char* clientVersion;
        const char* announced;
    };
    const Case cases[] = {{"1.0.1.2", "1.0.2.0"}, {"1.0.2.0", ""}, {"1.0.10.0", ""},
                          {"1.0.2", ""},          {"", "1.0.2.0"}, {"abc", "1.0.2.0"}};
    for (const auto& c : cases) {
        outbox.sent.clear();
        // The sender ID and sub 3 must come back as the receiver and sub of exactly one reply with
        // command 8.
        peer.Receive(developer.id, 3, Request(7, {{1, c.clientVersion}}));
        ASSERT_EQ(outbox.sent.size(), 1u);
        const auto& reply = outbox.sent.front();
        EXPECT_EQ(reply.receiver, developer.id);
        EXPECT_EQ(reply.sub, std::optional<std::uint16_t>(3));
        EXPECT_EQ(GetPackCmd(reply.packet), 8);
        const auto fields = PackFieldList(reply.packet);
        EXPECT_EQ(GetPackField(1, fields), "1");
        EXPECT_EQ(GetPackField(2, fields), PackTimeText(1700000000));
        EXPECT_EQ(GetPackField(3, fields), "");
        EXPECT_EQ(GetPackField(4, fields), c.announced) << c.clientVersion;
    }
}

TEST_F(ServicePeerTest, UnknownCodesAndMalformedPacketsAreDropped) {
    const auto developer = store.AddDeveloper({}, 1700000000);
    ServicePeer peer(store, options, outbox);
    // Cutting the request to 12 bytes drops its trailer, which makes the packet malformed.
    const std::string withoutTrailer = Request(7, {{1, "1.0.0.1"}}).substr(0, 12);
    // An unknown code, the response code 8 sent as a request, a truncated packet and bytes that
    // form no packet must each produce no reply.
    for (const std::string& packet :
         {Request(999, {}), Request(8, {{1, "1"}}), withoutTrailer, std::string("xyz")}) {
        peer.Receive(developer.id, 0, packet);
    }
    EXPECT_TRUE(outbox.sent.empty());
}

TEST(ServiceText, PackTimeHasFourteenDigitsOfLocalTime) {
    // The local time zone changes the digits for epoch 0, but never the count of 14.
    const std::string text = PackTimeText(0);
    EXPECT_EQ(text.size(), 14u);
    EXPECT_EQ(text.find_first_not_of("0123456789"), std::string::npos);
}

TEST(ServiceText, VersionComparison) {
    EXPECT_TRUE(IsNewerVersion("1.0.2.0", "1.0.1.9"));
    EXPECT_TRUE(IsNewerVersion("2", "1.9.9.9"));
    EXPECT_FALSE(IsNewerVersion("1.2", "1.2.0.0"));
    EXPECT_FALSE(IsNewerVersion("", "1.0"));
    EXPECT_FALSE(IsNewerVersion("1..2", "1.0"));
    EXPECT_TRUE(IsNewerVersion("1.0", "x"));
}

} // namespace
