#include "SdkApi.h"

#include <cstdint>

#ifdef WB_NO_VYSDK
// Until the SDK library joins the build, every login is refused and nothing is sent.
namespace {
std::int32_t NoSdkInit(const char*, std::int32_t, std::uint16_t, std::int32_t, VyRecvCallback,
                       VyEventCallback, VyStatusCallback, std::int32_t) {
    return -1;
}
std::int32_t NoSetLogin(std::int32_t, const char*, std::int32_t) {
    return -1;
}
std::int32_t NoStart(std::int32_t) {
    return -1;
}
std::int32_t NoSendPack(const char*, const char*, std::int32_t, std::int32_t) {
    return -1;
}
} // namespace

TSdkApi RealSdk() {
    return TSdkApi{&NoSdkInit, &NoSetLogin, &NoStart, &NoStart, &NoSendPack};
}
#else
TSdkApi RealSdk() {
    return TSdkApi{&::SdkInit, &::SetLogin, &::StartSDK, &::StopSDK, &::SendPack};
}
#endif

TSdkApi& Sdk() {
    static TSdkApi api = RealSdk();
    return api;
}
