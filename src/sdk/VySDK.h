/* The messaging SDK's C API: connection to the cloud server, login with a numeric ID and a
 * key, packets to receivers named by decimal ID text, status and packets via callbacks.
 * Callbacks come on the SDK's own I/O thread; every function may be called from any thread. */
#ifndef VYSDK_H
#define VYSDK_H

#include <stdint.h>

#if defined(VYSDK_BUILDING)
#define VYSDK_API __attribute__((visibility("default")))
#else
#define VYSDK_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Status codes given to the status callback. */
enum {
    VYSDK_STATUS_ONLINE = 1,  /* logged in */
    VYSDK_STATUS_OFFLINE = 2, /* connection lost, or ended by StopSDK */
    VYSDK_STATUS_SENT = 3,    /* the cloud has taken a packet */
    VYSDK_STATUS_REFUSED = 4  /* the cloud refused the ID or key; no retry */
};

/* kind: packet kind (0); sender: the sender's ID as the cloud stamped it; subNumber: the
 * sender's sub-number; data/count: the packet, valid only during the call. */
typedef void (*VyRecvCallback)(uint8_t kind, int32_t sender, uint16_t subNumber, const char* data,
                               int32_t count);
/* Reserved for connection events beyond the status codes; may never be called. */
typedef void (*VyEventCallback)(int32_t event, int32_t value);
typedef void (*VyStatusCallback)(int32_t status);

/* Starts the I/O thread; must come first, once per process. The reserved arguments are 0.
 * Non-zero for an empty address, port 0 or a second call. */
VYSDK_API int32_t SdkInit(const char* serverAddr, int32_t reserved1, uint16_t port,
                          int32_t reserved2, VyRecvCallback onRecv, VyEventCallback onEvent,
                          VyStatusCallback onStatus, int32_t reserved3);
/* 0 when the ID (1 to 2147483646) and the key (1 to 8 bytes) are accepted, else non-zero. */
VYSDK_API int32_t SetLogin(int32_t loginId, const char* key, int32_t reserved);
/* Connects and logs in with the last accepted ID and key; the outcome comes as a status. */
VYSDK_API int32_t StartSDK(int32_t reserved);
/* Ends the connection; no reconnect until the next StartSDK. Returns once the connection is
 * down and its status 2 reported (unless 2 was the last status); then no callback comes until
 * the next StartSDK, so call it before the callbacks' targets go away. A callback that blocks
 * waiting for the calling thread would deadlock it. */
VYSDK_API int32_t StopSDK(int32_t reserved);
/* Sends count bytes (at most 1 MiB) to the receiver named by decimal ID text ("8100": the
 * service peer). 0 when handed on; non-zero when not logged in, when the receiver is no ID or
 * the count is out of range, or when too much is still waiting to be written. */
VYSDK_API int32_t SendPack(const char* receiver, const char* data, int32_t count, int32_t reserved);

#ifdef __cplusplus
}
#endif

#endif
