// Recognises MPEG audio data: finds the first frame header at the start of the data or right
// behind the ID3v2 tags that begin it, and decodes its fields. The runtime uses it to tell
// playable sound data from other texts.
#pragma once

#include <cstdint>
#include <string>

namespace lib {

// The fields of the first frame header. Bit rate and sample rate come from the MPEG-1 Layer III
// tables whatever the stream's version and layer.
struct Mp3FrameHeader {
    int32_t mpeg1 = 0;
    int32_t layer = 0;
    int32_t protection = 0;
    int32_t bitRate = 0;
    int32_t sampleRate = 0;
    int32_t padding = 0;
    int32_t privateBit = 0;
    int32_t channelMode = 0;
    int32_t modeExtension = 0;
    int32_t copyrighted = 0;
    int32_t originalOrCopy = 0;
    int32_t emphasis = 0;
};

// True when the bytes begin, after zero or more ID3v2 tags, with a valid frame header; out is
// then filled. On false, out is left as it was.
bool ProbeMp3(const std::string& bytes, Mp3FrameHeader& out);

}  // namespace lib
