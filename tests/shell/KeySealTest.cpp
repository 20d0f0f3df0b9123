// Sealing the remembered key: only the same user's key file opens it, and any change shows.
#include "KeySeal.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

TEST(KeySeal, OpensOnlyUnchangedUnderTheSameUserKey) {
    QTemporaryDir scratch;
    const std::filesystem::path keyFile =
        scratch.filePath(QStringLiteral("a/seal.key")).toStdString();
    const std::filesystem::path otherKey =
        scratch.filePath(QStringLiteral("b/seal.key")).toStdString();

    // A failed unseal with no key file must also leave no key file behind.
    EXPECT_FALSE(UnsealKey("wbseal1:00", keyFile)) << "unsealing never makes the key file";
    EXPECT_FALSE(std::filesystem::exists(keyFile));

    const auto sealed = SealKey("Ab3$xY7z", keyFile);
    ASSERT_TRUE(sealed);
    EXPECT_EQ(sealed->find("Ab3$xY7z"), std::string::npos);
    // Two seals of the same key differ, yet the first still opens to the plain key, and the plain
    // key never appears in the sealed text.
    EXPECT_NE(SealKey("Ab3$xY7z", keyFile), sealed) << "a fresh nonce every time";
    EXPECT_EQ(UnsealKey(*sealed, keyFile), "Ab3$xY7z");

    struct stat info {};
    // The key file is created readable and writable by the owner only, and holds 32 bytes.
    ASSERT_EQ(::stat(keyFile.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(std::filesystem::file_size(keyFile), 32u);

    std::string changed = *sealed;
    // Flipping the last character between '0' and '1' is the smallest change. The other cases cut
    // one or two characters, give the plain key, the prefix with no body, and a body that is not
    // hex.
    changed.back() = changed.back() == '0' ? '1' : '0';
    // Sealing something under otherKey creates a second, different key file, so the last check
    // fails on the key and not on a missing file.
    ASSERT_TRUE(SealKey("x", otherKey));
    const std::string cases[] = {changed,
                                 sealed->substr(0, sealed->size() - 2),
                                 sealed->substr(0, sealed->size() - 1),
                                 "Ab3$xY7z",
                                 "wbseal1:",
                                 "wbseal1:ZZ"};
    for (const std::string& text : cases) {
        EXPECT_FALSE(UnsealKey(text, keyFile)) << text;
    }
    EXPECT_FALSE(UnsealKey(*sealed, otherKey)) << "another user's key does not open it";
}
