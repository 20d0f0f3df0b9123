/*
 * Each SDK call is recorded into the one shared TFakeSdk, and FakeSdkApi hands out a table
 * pointing at these recorders. Init keeps the receive and status callbacks, so tests can call into
 * the window as the SDK's thread would. SetLogin answers with SetLoginResult. SendPack throws
 * SendError when that text is set, and otherwise stores the receiver and the data.
 */
#include "FakeSdk.h"

namespace {

std::int32_t FakeInit(const char* addr, std::int32_t, std::uint16_t port, std::int32_t,
                      VyRecvCallback onRecv, VyEventCallback, VyStatusCallback onStatus,
                      std::int32_t) {
    auto& fake = FakeSdk();
    fake.InitAddr = addr;
    fake.InitPort = port;
    fake.OnRecv = onRecv;
    fake.OnStatus = onStatus;
    ++fake.InitCount;
    return 0;
}

std::int32_t FakeSetLogin(std::int32_t id, const char* key, std::int32_t) {
    FakeSdk().Logins.push_back({id, key});
    return FakeSdk().SetLoginResult;
}

std::int32_t FakeStart(std::int32_t) {
    ++FakeSdk().StartCount;
    return 0;
}

std::int32_t FakeStop(std::int32_t) {
    ++FakeSdk().StopCount;
    return 0;
}

std::int32_t FakeSendPack(const char* receiver, const char* data, std::int32_t count,
                          std::int32_t) {
    if (!FakeSdk().SendError.empty()) {
        throw std::runtime_error(FakeSdk().SendError);
    }
    // The data is copied by count, so zero bytes inside a packet are kept.
    FakeSdk().Packets.push_back({receiver, std::string(data, static_cast<std::size_t>(count))});
    return 0;
}

} // namespace

// The fake is a function-local static built on first use. The fixture resets it by assigning a
// fresh TFakeSdk, so the address the callbacks write to stays the same.
TFakeSdk& FakeSdk() {
    static TFakeSdk fake;
    return fake;
}

TSdkApi FakeSdkApi() {
    return {&FakeInit, &FakeSetLogin, &FakeStart, &FakeStop, &FakeSendPack};
}
