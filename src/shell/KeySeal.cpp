/*
 * Seals and unseals a short secret with nettle's ChaCha20-Poly1305 under a per-user key. The key
 * is read from a key file, or the file is created with a random key on first use. SealKey draws a
 * random nonce, encrypts, appends the tag and returns the prefix followed by nonce, ciphertext and
 * tag in hex. UnsealKey reverses these steps and compares the tag in constant time. Both go
 * through StartCipher, which sets key and nonce and feeds the context string before any encrypt or
 * decrypt call on that context.
 */
#include "KeySeal.h"

#include "CommClass.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <nettle/chacha-poly1305.h>
#include <nettle/memops.h>
#include <sys/random.h>
#include <unistd.h>

namespace {

using SealSecret = std::array<std::uint8_t, CHACHA_POLY1305_KEY_SIZE>;

// Identifies the format. UnsealKey rejects any text that lacks this prefix before it decodes
// anything.
constexpr std::string_view SealPrefix = "wbseal1:";
// Binds a sealed value to its use, so it cannot be moved to another purpose.
constexpr std::string_view SealContext = "workbench developer key";

// getrandom may return fewer bytes than asked for, or fail with EINTR when a signal arrives. The
// loop advances by what it got and retries. Any other error reports false.
bool FillRandom(std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t got = getrandom(data, size, 0);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

bool ReadSecret(const std::filesystem::path& keyFile, SealSecret& secret) {
    const int fd = ::open(keyFile.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    // The buffer is one byte larger than the key. A file longer than a key reads one extra byte
    // and is rejected, and a shorter file is rejected too, so only a file of exactly key size is
    // accepted.
    std::array<std::uint8_t, CHACHA_POLY1305_KEY_SIZE + 1> buffer{};
    const ssize_t got = ::read(fd, buffer.data(), buffer.size());
    ::close(fd);
    if (got != static_cast<ssize_t>(secret.size())) {
        return false;
    }
    std::copy_n(buffer.begin(), secret.size(), secret.begin());
    return true;
}

// Made with O_EXCL so that two programs starting at once agree on one key.
bool CreateSecret(const std::filesystem::path& keyFile, SealSecret& secret) {
    std::error_code error;
    std::filesystem::create_directories(keyFile.parent_path(), error);
    if (!FillRandom(secret.data(), secret.size())) {
        return false;
    }
    // On EEXIST the random bytes just drawn are replaced by the key read from the existing file.
    // Mode 0600 limits the file to its owner.
    const int fd = ::open(keyFile.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        return errno == EEXIST && ReadSecret(keyFile, secret);
    }
    const bool written =
        ::write(fd, secret.data(), secret.size()) == static_cast<ssize_t>(secret.size());
    const bool closed = ::close(fd) == 0;
    // A partly written file would fail ReadSecret's exact-size check on every later run. It is
    // removed so that the next call can create it again.
    if (!written || !closed) {
        ::unlink(keyFile.c_str());
        return false;
    }
    return true;
}

void StartCipher(chacha_poly1305_ctx& ctx, const SealSecret& secret, const std::uint8_t* nonce) {
    chacha_poly1305_set_key(&ctx, secret.data());
    chacha_poly1305_set_nonce(&ctx, nonce);
    // The context is associated data: it is authenticated but not encrypted. It must be fed after
    // the nonce and before any encrypt or decrypt call.
    chacha_poly1305_update(&ctx, SealContext.size(),
                           reinterpret_cast<const std::uint8_t*>(SealContext.data()));
}

} // namespace

std::filesystem::path DefaultSealKeyPath() {
    std::filesystem::path data;
    // XDG_DATA_HOME is used only when it is an absolute path. An empty or relative value falls
    // back to HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/') {
        data = xdg;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        data = std::filesystem::path(home) / ".local" / "share";
    } else {
        return {};
    }
    return data / "workbench" / "seal.key";
}

std::optional<std::string> SealKey(std::string_view plain, const std::filesystem::path& keyFile) {
    SealSecret secret{};
    // An empty path, which DefaultSealKeyPath returns when neither variable is usable, yields
    // nothing. Reading is tried before creating, so an existing key is kept.
    if (keyFile.empty() || (!ReadSecret(keyFile, secret) && !CreateSecret(keyFile, secret))) {
        return std::nullopt;
    }
    // The layout is nonce, then ciphertext the same length as the plain text, then tag. For
    // example, an 8-character key gives 12 + 8 + 16 = 36 bytes, which is 72 hex digits after the
    // prefix.
    std::string sealed(CHACHA_POLY1305_NONCE_SIZE + plain.size() + CHACHA_POLY1305_DIGEST_SIZE,
                       '\0');
    auto* out = reinterpret_cast<std::uint8_t*>(sealed.data());
    if (!FillRandom(out, CHACHA_POLY1305_NONCE_SIZE)) {
        return std::nullopt;
    }
    chacha_poly1305_ctx ctx;
    StartCipher(ctx, secret, out);
    chacha_poly1305_encrypt(&ctx, plain.size(), out + CHACHA_POLY1305_NONCE_SIZE,
                            reinterpret_cast<const std::uint8_t*>(plain.data()));
    chacha_poly1305_digest(&ctx, CHACHA_POLY1305_DIGEST_SIZE,
                           out + CHACHA_POLY1305_NONCE_SIZE + plain.size());
    return std::string(SealPrefix) + StrToHexStr(sealed);
}

std::optional<std::string> UnsealKey(std::string_view sealed,
                                     const std::filesystem::path& keyFile) {
    if (!sealed.starts_with(SealPrefix)) {
        return std::nullopt;
    }
    const std::string_view hex = sealed.substr(SealPrefix.size());
    const std::string raw = HexStrToStr(hex);
    constexpr std::size_t overhead = CHACHA_POLY1305_NONCE_SIZE + CHACHA_POLY1305_DIGEST_SIZE;
    SealSecret secret{};
    // An odd hex length, or fewer bytes than nonce plus tag, cannot be a sealed value. A missing
    // key file gives nothing here, because only ReadSecret is called.
    if (hex.size() % 2 != 0 || raw.size() < overhead || !ReadSecret(keyFile, secret)) {
        return std::nullopt;
    }
    const auto* in = reinterpret_cast<const std::uint8_t*>(raw.data());
    const std::size_t length = raw.size() - overhead;
    std::string plain(length, '\0');
    chacha_poly1305_ctx ctx;
    StartCipher(ctx, secret, in);
    chacha_poly1305_decrypt(&ctx, length, reinterpret_cast<std::uint8_t*>(plain.data()),
                            in + CHACHA_POLY1305_NONCE_SIZE);
    std::array<std::uint8_t, CHACHA_POLY1305_DIGEST_SIZE> digest{};
    // The tag is recomputed over the context and the ciphertext. If it does not match the stored
    // tag, the decrypted bytes are discarded.
    chacha_poly1305_digest(&ctx, digest.size(), digest.data());
    if (!nettle_memeql_sec(digest.data(), in + CHACHA_POLY1305_NONCE_SIZE + length,
                           digest.size())) {
        return std::nullopt;
    }
    return plain;
}
