/*
 * Keeps one static SDK table, built on first use from the library.
 */
#include "SdkApi.h"

TSdkApi RealSdk() {
    return TSdkApi{&::SdkInit, &::SetLogin, &::StartSDK, &::StopSDK, &::SendPack};
}

TSdkApi& Sdk() {
    static TSdkApi api = RealSdk();
    return api;
}
