// MP3 frame probe: skips the ID3v2 tags at the start of the data and decodes the frame header
// that must follow them directly. It never searches past junk: a header anywhere else fails.

#include "lib/Mp3Probe.h"

#include <array>
#include <cstddef>

namespace lib {
namespace {

// MPEG-1 Layer III tables, used for every version and layer; index 15 and 3 are invalid.
constexpr std::array<int32_t, 15> kBitRates = {0,      32000,  40000,  48000,  56000,  64000,  80000, 96000,
                                               112000, 128000, 160000, 192000, 224000, 256000, 320000};
constexpr std::array<int32_t, 3> kSampleRates = {44100, 48000, 32000};

// An ID3v2 tag header is "ID3", two version bytes, a flags byte and four 7-bit size bytes.
constexpr size_t kId3HeaderSize = 10;

uint8_t ByteAt(const std::string& bytes, size_t i) {
    return static_cast<uint8_t>(bytes[i]);
}

bool IsId3Header(const std::string& bytes, size_t p) {
    if (bytes[p + 1] != 'D' || bytes[p + 2] != '3') return false;
    if (ByteAt(bytes, p + 3) == 0xFF || ByteAt(bytes, p + 4) == 0xFF) return false;
    for (size_t i = 6; i < kId3HeaderSize; ++i)
        if (ByteAt(bytes, p + i) >= 0x80) return false;
    return true;
}

// The tag's size is a syncsafe number: seven bits from each of the four size bytes.
size_t Id3TagSize(const std::string& bytes, size_t p) {
    size_t size = 0;
    for (size_t i = 6; i < kId3HeaderSize; ++i) size = (size << 7) | ByteAt(bytes, p + i);
    return size;
}

bool IsFrameHeader(const std::string& bytes, size_t p) {
    const uint8_t b1 = ByteAt(bytes, p + 1);
    const uint8_t b2 = ByteAt(bytes, p + 2);
    return ByteAt(bytes, p) == 0xFF && (b1 & 0xE0) == 0xE0 && (b1 & 0x06) != 0 && (b2 >> 4) != 15 &&
           ((b2 >> 2) & 3) != 3;
}

Mp3FrameHeader DecodeFrameHeader(const std::string& bytes, size_t p) {
    const uint8_t b1 = ByteAt(bytes, p + 1);
    const uint8_t b2 = ByteAt(bytes, p + 2);
    const uint8_t b3 = ByteAt(bytes, p + 3);
    Mp3FrameHeader h;
    h.mpeg1 = (b1 >> 3) & 1;
    h.layer = 4 - ((b1 >> 1) & 3);
    h.protection = b1 & 1;
    h.bitRate = kBitRates[b2 >> 4];
    h.sampleRate = kSampleRates[(b2 >> 2) & 3];
    h.padding = (b2 >> 1) & 1;
    h.privateBit = b2 & 1;
    h.channelMode = (b3 >> 6) & 3;
    h.modeExtension = (b3 >> 4) & 3;
    h.copyrighted = (b3 >> 3) & 1;
    h.originalOrCopy = (b3 >> 2) & 1;
    h.emphasis = b3 & 3;
    return h;
}

}  // namespace

bool ProbeMp3(const std::string& bytes, Mp3FrameHeader& out) {
    const size_t n = bytes.size();
    size_t p = 0;
    size_t expected = 0;
    // r = n - 2 - p counts the bytes from p on, less two; the loop runs while r > 0.
    while (p + 2 < n) {
        const size_t r = n - 2 - p;
        if (r >= kId3HeaderSize && bytes[p] == 'I') {
            if (!IsId3Header(bytes, p)) {
                ++p;
                continue;
            }
            if (p != expected) return false;
            p += Id3TagSize(bytes, p) + kId3HeaderSize;
            expected = p;
            continue;
        }
        if (r >= 4 && IsFrameHeader(bytes, p)) {
            if (p != expected) return false;
            out = DecodeFrameHeader(bytes, p);
            return true;
        }
        ++p;
    }
    return false;
}

}  // namespace lib
