// Tests of the MP3 frame probe: where a header may stand, ID3v2 tags before it, and the
// header fields it decodes.

#include "lib/Mp3Probe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s.push_back(static_cast<char>(v));
    return s;
}

// FF FB 90 64: MPEG-1 Layer III, no CRC, 128 kbit/s, 44100 Hz, joint stereo.
const std::string kHeader = Bytes({0xFF, 0xFB, 0x90, 0x64});
const std::string kTail = Bytes({0, 0});

// An ID3v2.3 tag header announcing `size` bytes of tag body (syncsafe).
std::string Id3(int size) {
    return Bytes({'I', 'D', '3', 3, 0, 0, (size >> 21) & 0x7F, (size >> 14) & 0x7F, (size >> 7) & 0x7F, size & 0x7F});
}

TEST(Mp3ProbeTest, DecodesHeaderAtStart) {
    lib::Mp3FrameHeader h;
    ASSERT_TRUE(lib::ProbeMp3(kHeader + kTail, h));
    EXPECT_EQ(h.mpeg1, 1);
    EXPECT_EQ(h.layer, 3);
    EXPECT_EQ(h.protection, 1);
    EXPECT_EQ(h.bitRate, 128000);
    EXPECT_EQ(h.sampleRate, 44100);
    EXPECT_EQ(h.padding, 0);
    EXPECT_EQ(h.privateBit, 0);
    EXPECT_EQ(h.channelMode, 1);
    EXPECT_EQ(h.modeExtension, 2);
    EXPECT_EQ(h.copyrighted, 0);
    EXPECT_EQ(h.originalOrCopy, 1);
    EXPECT_EQ(h.emphasis, 0);
}

TEST(Mp3ProbeTest, Mpeg2UsesMpeg1Tables) {
    // FF F3: MPEG-2 Layer III; sampling index 0 is 22050 Hz there but is reported as 44100.
    lib::Mp3FrameHeader h;
    ASSERT_TRUE(lib::ProbeMp3(Bytes({0xFF, 0xF3, 0x50, 0xC4, 0, 0}), h));
    EXPECT_EQ(h.mpeg1, 0);
    EXPECT_EQ(h.layer, 3);
    EXPECT_EQ(h.bitRate, 64000);
    EXPECT_EQ(h.sampleRate, 44100);
    EXPECT_EQ(h.channelMode, 3);
}

TEST(Mp3ProbeTest, AcceptsTagsBeforeHeader) {
    const std::string body(5, 'x');
    const std::vector<std::string> accepted = {
        Id3(5) + body + kHeader + kTail, Id3(5) + body + Id3(0) + kHeader + kTail,
        Id3(200) + std::string(200, '\xFF') + kHeader + kTail,  // tag bodies are skipped unread
    };
    for (const std::string& data : accepted) {
        lib::Mp3FrameHeader h;
        EXPECT_TRUE(lib::ProbeMp3(data, h)) << data.size();
        EXPECT_EQ(h.bitRate, 128000);
    }
}

TEST(Mp3ProbeTest, RejectsAndLeavesOutUntouched) {
    const std::vector<std::string> rejected = {
        "",
        Bytes({0xFF}),
        Bytes({0xFF, 0xFB}),
        kHeader,  // too short to be recognised
        kHeader + Bytes({0}),
        Bytes({0}) + kHeader + kTail,                                      // junk before the header
        Id3(5) + "xxxx" + kHeader + kTail,                                 // header not where the tag ends
        Bytes({'I', 'D', '3', 3, 0, 0, 0x80, 0, 0, 0}) + kHeader + kTail,  // size byte >= 0x80
        Bytes({0xFF, 0xFB, 0xF0, 0x64, 0, 0}),                             // bit-rate index 15
        Bytes({0xFF, 0xFB, 0x9C, 0x64, 0, 0}),                             // sampling index 3
        Bytes({0xFF, 0xF9, 0x90, 0x64, 0, 0}),                             // layer bits 00
        Bytes({0xFF, 0xDB, 0x90, 0x64, 0, 0}),                             // sync incomplete
        "plain text, no sound at all",
    };
    for (const std::string& data : rejected) {
        lib::Mp3FrameHeader h;
        h.bitRate = -7;
        EXPECT_FALSE(lib::ProbeMp3(data, h)) << data.size();
        EXPECT_EQ(h.bitRate, -7);
    }
}

}  // namespace
