// MD5 against the RFC 1321 test suite, fed whole and in pieces.
#include "lib/Md5.h"

#include <gtest/gtest.h>

namespace {

// Hashes the whole string in one Update and returns the hex text of the finished digest, which
// must be lowercase with no separators to match the expected strings.
std::string Md5Of(const std::string& bytes) {
    lib::CMd5 md5;
    md5.Update(bytes);
    return md5.Finalize().HexDigest();
}

struct Vector {
    std::string input;
    const char* digest;
};

const Vector Rfc1321Suite[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
    // Padding of 1, 64 and 56 bytes.
    {std::string(55, 'a'), "ef1772b6dff9a122358552954ad0df65"},
    {std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},
    {std::string(64, 'a'), "014842d480b571495a4a0363793f7367"},
};

TEST(Md5, Rfc1321Digests) {
    for (const Vector& v : Rfc1321Suite) EXPECT_EQ(Md5Of(v.input), v.digest) << v.input.size() << " bytes";
}

// The bytes i*7 for i from 0 to 299 wrap past 127, so negative chars are hashed too. Piece sizes
// fall on both sides of 55 and 64, so partial blocks must be buffered and carried across calls to
// match the one-call digest.
TEST(Md5, PiecesOfAnySizeGiveTheSameDigest) {
    std::string input;
    for (int i = 0; i < 300; ++i) input += static_cast<char>(i * 7);
    const std::string whole = Md5Of(input);
    for (std::size_t piece : {1u, 3u, 55u, 63u, 64u, 65u, 128u, 299u}) {
        lib::CMd5 md5;
        for (std::size_t at = 0; at < input.size(); at += piece) {
            // The last piece is cut to what is left. With 128-byte pieces of 300 bytes the calls
            // take 128, 128 and 44.
            md5.Update(input.data() + at, std::min(piece, input.size() - at));
            // An empty Update with a null pointer, between every pair of pieces, must be accepted
            // and leave the state unchanged.
            md5.Update(nullptr, 0);
        }
        EXPECT_EQ(md5.Finalize().HexDigest(), whole) << "pieces of " << piece;
    }
}

// The hex text stays empty until Finalize. A second Finalize must return the same digest, so it
// must not pad again. Digest gives the raw bytes, whose first one matches the leading "90" of the
// hex text.
TEST(Md5, DigestOnlyOnceFinalized) {
    lib::CMd5 md5;
    md5.Update("abc");
    EXPECT_FALSE(md5.IsFinalized());
    EXPECT_EQ(md5.HexDigest(), "");
    EXPECT_EQ(md5.Finalize().HexDigest(), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(md5.Finalize().HexDigest(), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(md5.Digest()[0], 0x90);
}

}  // namespace
