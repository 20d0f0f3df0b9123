// A stand-in for the messaging SDK behind the client's seam: it records every call and
// answers SetLogin as told.
#pragma once

#include "SdkApi.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

struct TFakeSdk {
    struct Login {
        std::int32_t Id;
        std::string Key;
    };
    struct Sent {
        std::string Receiver;
        std::string Data;
    };

    std::string InitAddr;
    std::uint16_t InitPort = 0;
    int InitCount = 0;
    VyRecvCallback OnRecv = nullptr;
    VyStatusCallback OnStatus = nullptr;
    std::int32_t SetLoginResult = 0;
    std::vector<Login> Logins;
    int StartCount = 0;
    int StopCount = 0;
    std::vector<Sent> Packets;
    // When set, SendPack raises this error (an error inside a response handler).
    std::string SendError;
};

// The one fake; reset by the fixture for every test.
TFakeSdk& FakeSdk();

// The seam's table bound to the fake.
TSdkApi FakeSdkApi();
