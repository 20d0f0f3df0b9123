// Challenge-response login: the cloud sends a fresh random nonce, the SDK answers with
// HMAC-SHA256 under its key over a fixed label, the nonce and its ID, so the key never
// crosses the wire and a proof is bound to one connection and one ID.
#pragma once

#include "WireFormat.h"

#include <string_view>

namespace wire {

// Bytes from the kernel's random source.
Nonce MakeNonce();

Mac LoginMac(std::string_view key, const Nonce& nonce, std::uint32_t id);

// Compares in constant time.
bool SameMac(const Mac& a, const Mac& b);

// A login ID from 1 to MaxLoginId and a key of 1 to MaxKeySize bytes.
bool IsValidLogin(std::int64_t id, std::string_view key);

} // namespace wire
