// MD5 (RFC 1321): 64-byte blocks, four rounds of sixteen steps over the chaining words,
// little-endian words and a little-endian bit count in the final block.
#include "lib/Md5.h"

#include <cstring>

namespace lib {

namespace {

// The chaining words every digest starts from; the constructor copies them into state.
constexpr std::uint32_t InitialState[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};

// Shift amounts of each round's four steps.
constexpr int Shifts[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

// The additive constants: the integer part of 2^32 * |sin(i + 1)|.
constexpr std::uint32_t Constants[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

// Only called with shifts from Shifts, 4 to 23, so neither shift is by 0 or 32 bits.
std::uint32_t RotateLeft(std::uint32_t x, int n) {
    return (x << n) | (x >> (32 - n));
}

// Transform reads a block as sixteen such words, lowest byte first.
std::uint32_t LoadLittleEndian(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

void StoreLittleEndian(std::uint32_t word, std::uint8_t* p) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(word >> (8 * i));
}

}  // namespace

CMd5::CMd5() {
    std::memcpy(state.data(), InitialState, sizeof InitialState);
}

void CMd5::Update(const void* bytes, std::size_t length) {
    if (finalized || length == 0) return;
    auto input = static_cast<const std::uint8_t*>(bytes);
    // Bytes waiting in buffer, counted before this call: 100 bytes so far are 800 bits, and 100 %
    // 64 leaves 36. The low count word is enough, since 2^32 bits is a multiple of 64 bytes.
    std::size_t buffered = (count[0] >> 3) % BlockSize;
    // The 64-bit bit count, kept as two words with the carry into the high word.
    std::uint64_t bits = (std::uint64_t(count[1]) << 32 | count[0]) + std::uint64_t(length) * 8;
    count[0] = static_cast<std::uint32_t>(bits);
    count[1] = static_cast<std::uint32_t>(bits >> 32);

    std::size_t used = 0;
    // With 36 buffered and 40 new bytes, the first 28 complete the buffered block, which is
    // hashed. The 12 left over then go to the buffer's start below. Input that cannot fill the
    // block is only appended.
    if (buffered > 0 && buffered + length >= BlockSize) {
        used = BlockSize - buffered;
        std::memcpy(buffer.data() + buffered, input, used);
        Transform(buffer.data());
        buffered = 0;
    } else if (buffered > 0) {
        std::memcpy(buffer.data() + buffered, input, length);
        return;
    }
    // Whole blocks are hashed straight from the input; buffered is 0 here, so the tail starts the
    // buffer.
    for (; used + BlockSize <= length; used += BlockSize) Transform(input + used);
    if (used < length) std::memcpy(buffer.data(), input + used, length - used);
}

CMd5& CMd5::Finalize() {
    if (finalized) return *this;
    // The count is saved before padding, because the Update calls below add the padding to it.
    std::uint8_t countBytes[8];
    StoreLittleEndian(count[0], countBytes);
    StoreLittleEndian(count[1], countBytes + 4);
    // Pad with 0x80 and zeros to 56 bytes modulo 64, then append the count.
    static constexpr std::uint8_t Padding[BlockSize] = {0x80};
    std::size_t buffered = (count[0] >> 3) % BlockSize;
    // With 36 buffered, 20 bytes reach 56; with 60 buffered, 60 bytes reach 120, one block further
    // on. The length runs from 1 to 64, so it stays within Padding.
    std::size_t padLength = buffered < 56 ? 56 - buffered : 120 - buffered;
    Update(Padding, padLength);
    // These eight bytes end a block, so the buffer is empty afterwards and state holds the final
    // words.
    Update(countBytes, sizeof countBytes);
    for (int i = 0; i < 4; ++i) StoreLittleEndian(state[i], digest.data() + 4 * i);
    // Clearing leaves none of the message behind; finalized makes later Update and Finalize calls
    // do nothing.
    buffer.fill(0);
    count.fill(0);
    finalized = true;
    return *this;
}

std::string CMd5::HexDigest() const {
    if (!finalized) return {};
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text;
    for (std::uint8_t byte : digest) {
        text += Digits[byte >> 4];
        text += Digits[byte & 0x0F];
    }
    return text;
}

void CMd5::Transform(const std::uint8_t* block) {
    std::uint32_t words[16];
    for (int i = 0; i < 16; ++i) words[i] = LoadLittleEndian(block + 4 * i);
    std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    // Each of the four rounds has its own mixing function and word order. After every step the
    // registers rotate: a takes d, d takes c, c takes b, and b gains the rotated sum.
    for (int step = 0; step < 64; ++step) {
        int round = step / 16;
        std::uint32_t mixed;
        int wordIndex;
        switch (round) {
            case 0:
                mixed = (b & c) | (~b & d);
                wordIndex = step;
                break;
            case 1:
                mixed = (d & b) | (~d & c);
                // For round 1, step 16 reads word 1 ((5*16+1) % 16). For round 2, step 32 reads
                // word 5; for round 3, step 48 reads word 0.
                wordIndex = (5 * step + 1) % 16;
                break;
            case 2:
                mixed = b ^ c ^ d;
                wordIndex = (3 * step + 5) % 16;
                break;
            default:
                mixed = c ^ (b | ~d);
                wordIndex = (7 * step) % 16;
                break;
        }
        std::uint32_t rotated = RotateLeft(a + mixed + Constants[step] + words[wordIndex], Shifts[round][step % 4]);
        a = d;
        d = c;
        c = b;
        b += rotated;
    }
    // Adding the block's result to the previous state chains each block to all before it.
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

}  // namespace lib
