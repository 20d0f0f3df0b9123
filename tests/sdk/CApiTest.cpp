// The C API of libvysdk.so as the client uses it: one process-wide SDK, C callbacks.
#include "CommClass.h"
#include "SandboxProcess.h"
#include "VySDK.h"

#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <string>
#include <vector>

namespace {

// The state is global because the C callbacks carry no context pointer. Every callback and WaitFor
// take mutex, and changed wakes the waiters.
std::mutex mutex;
std::condition_variable changed;
std::vector<std::int32_t> statuses;
std::vector<std::pair<std::int32_t, std::string>> packets;

// Copies count bytes into a std::string, so zero bytes inside the payload are kept.
void OnRecv(std::uint8_t, std::int32_t sender, std::uint16_t, const char* data,
            std::int32_t count) {
    std::lock_guard lock(mutex);
    packets.emplace_back(sender, std::string(data, std::size_t(count)));
    changed.notify_all();
}

void OnEvent(std::int32_t, std::int32_t) {}

void OnStatus(std::int32_t status) {
    std::lock_guard lock(mutex);
    statuses.push_back(status);
    changed.notify_all();
}

// Waits under the lock for up to 10 s until the predicate holds; returns false on timeout.
template <typename Predicate> bool WaitFor(Predicate predicate) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, std::chrono::seconds(10), predicate);
}

TEST(VySdkCApi, LoginAndLoginConfirmationThroughTheFiveFunctions) {
    EXPECT_NE(SetLogin(1, "k", 0), 0); // before SdkInit

    TempFolder folder;
    SandboxProcess sandbox(folder.Path());
    std::string error;
    ASSERT_TRUE(sandbox.Start(0, &error)) << error;
    const auto developer = sandbox.AddDeveloper();
    ASSERT_TRUE(developer);

    ASSERT_EQ(SdkInit("127.0.0.1", 0, sandbox.Port(), 0, OnRecv, OnEvent, OnStatus, 0), 0);
    // A second SdkInit is refused while the first is in place: there is one SDK per process.
    EXPECT_NE(SdkInit("127.0.0.1", 0, sandbox.Port(), 0, OnRecv, OnEvent, OnStatus, 0), 0);
    // A 16-character key is refused; the next call with the real key must succeed.
    EXPECT_NE(SetLogin(developer->id, "far too long key", 0), 0);
    ASSERT_EQ(SetLogin(developer->id, developer->key.c_str(), 0), 0);
    StartSDK(0);
    // Status 1 marks the login as accepted by the sandbox.
    ASSERT_TRUE(WaitFor([] { return !statuses.empty() && statuses.back() == 1; }));

    TMakePackage package;
    package.Cmd = 7;
    package.AddField(1, "1.0.0.1");
    const std::string request = package.GetPackage();
    ASSERT_EQ(SendPack("8100", request.data(), std::int32_t(request.size()), 0), 0);
    ASSERT_TRUE(WaitFor([] { return !packets.empty(); }));
    {
        std::lock_guard lock(mutex);
        // The answer must come from the service peer 8100 and carry command 8.
        EXPECT_EQ(packets.front().first, 8100);
        EXPECT_EQ(GetPackCmd(packets.front().second), 8);
    }

    // After StopSDK, the last reported status must be 2.
    StopSDK(0);
    std::lock_guard lock(mutex);
    EXPECT_EQ(statuses.back(), 2);
}

} // namespace
