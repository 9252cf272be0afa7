// The MD5 message digest (RFC 1321), used to turn any text into a short fixed-length key:
// the ordering key of string values and the key of a program's embedded data files.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace lib {

class CMd5 {
public:
    static constexpr std::size_t DigestSize = 16;

    CMd5();

    // Adds bytes; may be called any number of times before Finalize.
    void Update(const void* bytes, std::size_t length);
    void Update(const std::string& bytes) { Update(bytes.data(), bytes.size()); }

    // Completes the digest; a second call does nothing.
    CMd5& Finalize();

    bool IsFinalized() const { return finalized; }
    // Valid once finalized.
    const std::array<std::uint8_t, DigestSize>& Digest() const { return digest; }
    // The digest as 32 lower-case hexadecimal digits; empty before Finalize.
    std::string HexDigest() const;

private:
    static constexpr std::size_t BlockSize = 64;

    void Transform(const std::uint8_t* block);

    bool finalized = false;
    std::array<std::uint8_t, BlockSize> buffer{};
    std::array<std::uint32_t, 2> count{};  // bits so far modulo 2^64, low word first
    std::array<std::uint32_t, 4> state{};
    std::array<std::uint8_t, DigestSize> digest{};
};

}  // namespace lib
