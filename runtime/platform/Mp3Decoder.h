// Decodes the MP3 data of one sound into 16-bit PCM with libmpg123, piece by piece, at the
// stream's own sample rate and channel count as the decoder reports them. Used only on the
// sound thread; it owns its own copy of the bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct mpg123_handle_struct;

namespace pimlib {

class CMp3Decoder {
public:
    explicit CMp3Decoder(std::string bytes);
    ~CMp3Decoder();
    CMp3Decoder(const CMp3Decoder&) = delete;
    CMp3Decoder& operator=(const CMp3Decoder&) = delete;

    // Appends the next decoded piece of interleaved samples to pcm. False when the data has
    // ended or cannot be decoded further; the pieces given before stay valid.
    bool DecodeNext(std::vector<int16_t>& pcm);

    // The output format, known once the first piece was decoded (0 before).
    long SampleRate() const { return sampleRate; }
    int Channels() const { return channels; }

private:
    bool FeedMore();

    std::string data;
    size_t fed = 0;  // bytes of data handed to the decoder so far
    mpg123_handle_struct* handle = nullptr;
    long sampleRate = 0;
    int channels = 0;
    bool ended = false;
};

}  // namespace pimlib
