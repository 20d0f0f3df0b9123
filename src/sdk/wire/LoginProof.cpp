/*
 * Produces and checks the login proof. MakeNonce fills a nonce from getrandom, and LoginMac hashes
 * a label, the nonce and the ID under the key. SameMac compares two proofs, and IsValidLogin
 * bounds the ID and the key.
 */
#include "LoginProof.h"

#include <cerrno>
#include <nettle/hmac.h>
#include <nettle/memops.h>
#include <stdexcept>
#include <sys/random.h>

namespace wire {

namespace {
constexpr std::string_view ProofLabel = "vysdk-login-v1";
}

Nonce MakeNonce() {
    Nonce nonce{};
    std::size_t filled = 0;
    // getrandom may fill less than asked or be interrupted by a signal, so the loop retries until
    // every byte is set; any other error throws.
    while (filled < nonce.size()) {
        const ssize_t got = getrandom(nonce.data() + filled, nonce.size() - filled, 0);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw std::runtime_error("no random bytes from the kernel");
        }
        filled += static_cast<std::size_t>(got);
    }
    return nonce;
}

Mac LoginMac(std::string_view key, const Nonce& nonce, std::uint32_t id) {
    hmac_sha256_ctx context;
    hmac_sha256_set_key(&context, key.size(), reinterpret_cast<const std::uint8_t*>(key.data()));
    hmac_sha256_update(&context, ProofLabel.size(),
                       reinterpret_cast<const std::uint8_t*>(ProofLabel.data()));
    hmac_sha256_update(&context, nonce.size(), nonce.data());
    // The ID goes in as four big-endian bytes after the label and the nonce, an order the
    // verifying side must repeat; 8100 becomes 00 00 1F A4.
    const std::uint8_t idBytes[4] = {
        static_cast<std::uint8_t>(id >> 24), static_cast<std::uint8_t>(id >> 16),
        static_cast<std::uint8_t>(id >> 8), static_cast<std::uint8_t>(id)};
    hmac_sha256_update(&context, sizeof idBytes, idBytes);
    Mac mac{};
    hmac_sha256_digest(&context, mac.size(), mac.data());
    return mac;
}

bool SameMac(const Mac& a, const Mac& b) {
    return memeql_sec(a.data(), b.data(), a.size()) != 0;
}

// The 64-bit parameter lets a negative int32 ID fail the range check instead of wrapping to a
// large value.
bool IsValidLogin(std::int64_t id, std::string_view key) {
    return id >= 1 && id <= MaxLoginId && !key.empty() && key.size() <= MaxKeySize;
}

} // namespace wire
