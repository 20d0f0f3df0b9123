// The client's one seam to the messaging SDK: the five functions as a table of pointers,
// bound to the real library; tests put a fake in it before the main window is created.
#pragma once

#include "VySDK.h"

struct TSdkApi {
    decltype(&::SdkInit) SdkInit;
    decltype(&::SetLogin) SetLogin;
    decltype(&::StartSDK) StartSDK;
    decltype(&::StopSDK) StopSDK;
    decltype(&::SendPack) SendPack;
};

// The table in use; assign to it to replace the SDK.
TSdkApi& Sdk();

// The table bound to the real library.
TSdkApi RealSdk();
