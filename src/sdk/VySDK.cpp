// The C API: one Client for the whole process, created by SdkInit and kept until exit.
#include "VySDK.h"

#include "SdkClient.h"

#include <memory>
#include <mutex>

namespace {

// Serialises SdkInit only; the other functions read current without taking it.
std::mutex initMutex;
std::unique_ptr<vysdk::Client> owner; // ends the I/O thread at exit
// Published with release once the Client is built and read with acquire, so a thread that sees the
// pointer also sees a fully constructed Client.
std::atomic<vysdk::Client*> current{nullptr};

vysdk::Client* Current() {
    return current.load(std::memory_order_acquire);
}

// Kept apart from the positive ClientError codes; returned by any call made before SdkInit.
constexpr std::int32_t NotInitialised = -1;

} // namespace

extern "C" {

int32_t SdkInit(const char* serverAddr, int32_t, uint16_t port, int32_t, VyRecvCallback onRecv,
                VyEventCallback, VyStatusCallback onStatus, int32_t) {
    if (serverAddr == nullptr || *serverAddr == '\0' || port == 0) {
        return vysdk::ErrArgument;
    }
    std::lock_guard lock(initMutex);
    // A second call is refused even with different arguments, and the first Client stays.
    if (owner) {
        return vysdk::ErrArgument; // once per process
    }
    vysdk::ClientCallbacks callbacks;
    // A null callback leaves the std::function empty, and the Client tests for that before each
    // call.
    if (onRecv != nullptr) {
        callbacks.recv = onRecv;
    }
    if (onStatus != nullptr) {
        callbacks.status = onStatus;
    }
    owner = std::make_unique<vysdk::Client>(serverAddr, port, std::move(callbacks));
    current.store(owner.get(), std::memory_order_release);
    return 0;
}

int32_t SetLogin(int32_t loginId, const char* key, int32_t) {
    auto* client = Current();
    return client != nullptr ? client->SetLogin(loginId, key) : NotInitialised;
}

int32_t StartSDK(int32_t) {
    auto* client = Current();
    return client != nullptr ? client->Start() : NotInitialised;
}

int32_t StopSDK(int32_t) {
    auto* client = Current();
    return client != nullptr ? client->Stop() : NotInitialised;
}

int32_t SendPack(const char* receiver, const char* data, int32_t count, int32_t) {
    auto* client = Current();
    return client != nullptr ? client->Send(receiver, data, count) : NotInitialised;
}

} // extern "C"
