// Tests of MP3 decoding: the decoder reports each stream's own rate and channel count (MPEG-1,
// MPEG-2, MPEG-2.5, mono and stereo) and gives the whole length of the sound.

#include "runtime/platform/Mp3Decoder.h"
#include "tests/platform/TestMp3.h"

#include <gtest/gtest.h>

namespace {

std::vector<int16_t> DecodeAll(pimlib::CMp3Decoder& decoder) {
    std::vector<int16_t> pcm;
    while (decoder.DecodeNext(pcm)) {
    }
    return pcm;
}

TEST(Mp3DecoderTest, ReportsTheStreamsOwnFormat) {
    struct Case {
        int rate;
        bool mono;
    };
    for (const Case c :
         {Case{44100, false}, Case{48000, true}, Case{22050, true}, Case{24000, false}, Case{11025, true}}) {
        SCOPED_TRACE(testing::Message() << c.rate << (c.mono ? " mono" : " stereo"));
        const std::string mp3 = testmp3::MakeTone(c.rate, c.mono, 1.0);
        ASSERT_FALSE(mp3.empty()) << "lame did not encode";
        pimlib::CMp3Decoder decoder(mp3);
        const std::vector<int16_t> pcm = DecodeAll(decoder);
        EXPECT_EQ(decoder.SampleRate(), c.rate);
        EXPECT_EQ(decoder.Channels(), c.mono ? 1 : 2);
        // One second of sound, give or take the encoder's padding frames.
        const double seconds = double(pcm.size()) / decoder.Channels() / c.rate;
        EXPECT_NEAR(seconds, 1.0, 0.15);
    }
}

TEST(Mp3DecoderTest, DataThatIsNoSoundEndsAtOnce) {
    for (const std::string& data : {std::string(), std::string("no sound here"),
                                    std::string("\xFF\xFB\x90\x64", 4) + std::string(3000, '\x55')}) {
        pimlib::CMp3Decoder decoder(data);
        std::vector<int16_t> pcm;
        for (int i = 0; i < 100 && decoder.DecodeNext(pcm); ++i) {
        }
        EXPECT_FALSE(decoder.DecodeNext(pcm));
    }
}

}  // namespace
