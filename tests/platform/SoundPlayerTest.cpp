// Tests of sound playback through SDL's "disk" audio driver, which writes the mixed output to a
// file: sounds play at their own rate, two sounds are mixed, StopAll silences a long sound, and
// data that is no MP3 plays nothing.

#include "runtime/platform/SoundPlayer.h"
#include "tests/platform/TestMp3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace {

using namespace std::chrono_literals;
using pimlib::CSoundPlayer;

// Silence in the mixed output is exact zeros; a tone of the test's amplitude is far above this.
constexpr float kAudible = 0.01f;
constexpr auto kPlayTimeout = 30s;

class SoundPlayerTest : public testing::Test {
protected:
    void SetUp() override {
        outputFile = std::filesystem::temp_directory_path() / ("brambly-sound-" + std::to_string(getpid()) + ".raw");
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", outputFile.c_str(), 1);
    }
    void TearDown() override {
        SDL_Quit();  // the test process owns SDL, as the runtime's platform does
        std::filesystem::remove(outputFile);
    }

    // The left channel of everything the device played, once the player is gone.
    std::vector<float> LeftChannel() {
        const std::string bytes = testmp3::ReadAll(outputFile);
        std::vector<float> left;
        const size_t frameBytes = sizeof(float) * CSoundPlayer::kMixChannels;
        for (size_t at = 0; at + frameBytes <= bytes.size(); at += frameBytes) {
            float sample;
            std::memcpy(&sample, bytes.data() + at, sizeof sample);
            left.push_back(sample);
        }
        return left;
    }

    std::filesystem::path outputFile;
};

struct SHeard {
    double seconds = 0;    // from the first to the last audible sample
    double frequency = 0;  // from the zero crossings in between
    float peak = 0;
};

SHeard Listen(const std::vector<float>& left) {
    SHeard heard;
    size_t first = left.size(), last = 0;
    for (size_t i = 0; i < left.size(); ++i) {
        heard.peak = std::max(heard.peak, std::abs(left[i]));
        if (std::abs(left[i]) > kAudible) {
            first = std::min(first, i);
            last = i;
        }
    }
    if (first >= last) return heard;
    int crossings = 0;
    for (size_t i = first + 1; i <= last; ++i) crossings += (left[i - 1] < 0) != (left[i] < 0);
    heard.seconds = double(last - first) / CSoundPlayer::kMixRate;
    heard.frequency = crossings / 2.0 / heard.seconds;
    return heard;
}

TEST_F(SoundPlayerTest, SoundsPlayAtTheirOwnRate) {
    // MPEG-2 mono at 22050 Hz and MPEG-1 stereo at 48000 Hz both come out as one second of 440 Hz.
    for (const auto& [rate, mono] : {std::pair{22050, true}, std::pair{48000, false}}) {
        SCOPED_TRACE(rate);
        const std::string mp3 = testmp3::MakeTone(rate, mono, 1.0);
        ASSERT_FALSE(mp3.empty()) << "lame did not encode";
        {
            CSoundPlayer player;
            player.Play(mp3);
            ASSERT_TRUE(player.WaitUntilSilent(kPlayTimeout));
        }
        const SHeard heard = Listen(LeftChannel());
        EXPECT_NEAR(heard.seconds, 1.0, 0.1);
        EXPECT_NEAR(heard.frequency, 440.0, 440.0 * 0.05);
    }
}

TEST_F(SoundPlayerTest, TwoSoundsAreMixed) {
    // Two tones whose frequencies beat against each other: wherever each one started, the sum
    // reaches nearly twice the amplitude of one alone.
    const std::string low = testmp3::MakeTone(44100, false, 1.0, 440.0);
    const std::string high = testmp3::MakeTone(44100, false, 1.0, 563.0);
    ASSERT_FALSE(low.empty());
    ASSERT_FALSE(high.empty());
    {
        CSoundPlayer player;
        player.Play(low);
        ASSERT_TRUE(player.WaitUntilSilent(kPlayTimeout));
    }
    const float alonePeak = Listen(LeftChannel()).peak;
    {
        CSoundPlayer player;
        player.Play(low);
        player.Play(high);
        ASSERT_TRUE(player.WaitUntilSilent(kPlayTimeout));
    }
    EXPECT_GT(Listen(LeftChannel()).peak, alonePeak * 1.5f);
}

TEST_F(SoundPlayerTest, StopAllSilencesALongSound) {
    const std::string mp3 = testmp3::MakeTone(22050, true, 60.0);
    ASSERT_FALSE(mp3.empty());
    CSoundPlayer player;
    player.Play(mp3);
    EXPECT_FALSE(player.WaitUntilSilent(200ms));  // a minute of sound is still playing
    player.StopAll();
    EXPECT_TRUE(player.WaitUntilSilent(kPlayTimeout));
    player.StopAll();  // with nothing playing it does nothing
    EXPECT_TRUE(player.WaitUntilSilent(kPlayTimeout));
}

// The runtime's window closing while music plays: the player ends its thread and its device
// without waiting for the sound to end.
TEST_F(SoundPlayerTest, DestroyingThePlayerWhileSoundsPlayEndsAtOnce) {
    const std::string mp3 = testmp3::MakeTone(22050, true, 60.0);
    ASSERT_FALSE(mp3.empty());
    {
        CSoundPlayer player;
        player.Play(mp3);
        player.Play(mp3);
        EXPECT_FALSE(player.WaitUntilSilent(200ms));
    }
    // Far less than the minute of sound was played.
    EXPECT_LT(LeftChannel().size(), size_t(CSoundPlayer::kMixRate) * 30);
}

TEST_F(SoundPlayerTest, DataThatIsNoMp3PlaysNothing) {
    {
        CSoundPlayer player;
        player.Play("");
        player.Play("just some text");
        player.Play(std::string("\xFF\xFB\x90\x64", 4) + std::string(5000, '\x55'));
        ASSERT_TRUE(player.WaitUntilSilent(kPlayTimeout));
    }
    EXPECT_EQ(Listen(LeftChannel()).peak, 0.0f);
}

}  // namespace
