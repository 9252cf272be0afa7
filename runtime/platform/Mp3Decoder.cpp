// MP3 decoding for the sound player: libmpg123 in feed mode over the sound's own bytes, asked
// for 16-bit samples at whatever rate and channel count the stream has, so MPEG-2, MPEG-2.5
// and mono files keep their own rate.

#include "runtime/platform/Mp3Decoder.h"

#include <mpg123.h>

#include <algorithm>
#include <mutex>

namespace pimlib {
namespace {

// Input is handed to the decoder in pieces of this size so it never holds a second copy of
// a large sound.
constexpr size_t kFeedBytes = 16 * 1024;
// Room for one decoded piece: a little over one MPEG frame of stereo 16-bit samples.
constexpr size_t kPieceBytes = 8 * 1024;

void InitLibraryOnce() {
    static std::once_flag once;
    std::call_once(once, [] { mpg123_init(); });
}

}  // namespace

CMp3Decoder::CMp3Decoder(std::string bytes) : data(std::move(bytes)) {
    InitLibraryOnce();
    handle = mpg123_new(nullptr, nullptr);
    if (!handle) return;
    mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    // Every standard rate, mono or stereo, always 16-bit: the stream chooses.
    mpg123_format_none(handle);
    const long* rates = nullptr;
    size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (size_t i = 0; i < rateCount; ++i)
        mpg123_format(handle, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    if (mpg123_open_feed(handle) != MPG123_OK) {
        mpg123_delete(handle);
        handle = nullptr;
    }
}

CMp3Decoder::~CMp3Decoder() {
    if (handle) mpg123_delete(handle);
}

bool CMp3Decoder::FeedMore() {
    if (fed >= data.size()) return false;
    const size_t count = std::min(kFeedBytes, data.size() - fed);
    if (mpg123_feed(handle, reinterpret_cast<const unsigned char*>(data.data() + fed), count) != MPG123_OK)
        return false;
    fed += count;
    return true;
}

bool CMp3Decoder::DecodeNext(std::vector<int16_t>& pcm) {
    if (!handle || ended) return false;
    int16_t piece[kPieceBytes / sizeof(int16_t)];
    for (;;) {
        size_t done = 0;
        const int rc = mpg123_read(handle, piece, sizeof piece, &done);
        if (rc == MPG123_NEW_FORMAT) {
            long rate = 0;
            int newChannels = 0;
            int encoding = 0;
            mpg123_getformat(handle, &rate, &newChannels, &encoding);
            // A stream that changes its format midway ends at the change.
            if (sampleRate != 0 && (rate != sampleRate || newChannels != channels)) break;
            sampleRate = rate;
            channels = newChannels;
            continue;
        }
        if (done > 0) pcm.insert(pcm.end(), piece, piece + done / sizeof(int16_t));
        if (rc == MPG123_OK && done > 0) return true;
        if (rc == MPG123_NEED_MORE && FeedMore()) {
            if (done > 0) return true;
            continue;
        }
        if (rc == MPG123_OK) continue;
        // Input used up, the decoder's end, or an error it cannot get past.
        ended = true;
        return done > 0;
    }
    ended = true;
    return false;
}

}  // namespace pimlib
