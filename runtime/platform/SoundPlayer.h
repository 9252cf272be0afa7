// Sound playback for the runtime: MP3 sounds decoded on a sound thread of their own and mixed
// into one SDL audio device. Play hands over the sound's own copy of the bytes and returns at
// once; any number of sounds (up to a bound) play at the same time; StopAll silences them all.
#pragma once

#include <SDL.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace pimlib {

class CSoundPlayer {
public:
    // The output format asked of the audio device; SDL may give another rate or channel count,
    // and every sound is converted to what it gives.
    static constexpr int kMixRate = 44100;
    static constexpr int kMixChannels = 2;

    CSoundPlayer();
    ~CSoundPlayer();
    CSoundPlayer(const CSoundPlayer&) = delete;
    CSoundPlayer& operator=(const CSoundPlayer&) = delete;

    // Starts playing the MP3 data asynchronously. Data in which no MP3 frame is found, or that
    // cannot be decoded, plays nothing.
    void Play(std::string mp3Bytes);
    // Stops every sound handed over so far, asynchronously.
    void StopAll();
    // Waits until no sound is waiting, decoding or playing; false when the time ran out first.
    bool WaitUntilSilent(std::chrono::milliseconds timeout);

private:
    struct SSound;

    void RunSoundThread();
    void StartSound(std::string bytes, uint64_t generation);
    bool Refill(SSound& sound);
    bool OpenDevice();
    void CloseDevice();
    bool NeedsWork() const;
    bool IsHungry(const SSound& sound) const;
    bool IsSilent() const;
    static void SDLCALL MixCallback(void* player, Uint8* stream, int length);
    void Mix(float* out, int sampleCount);

    std::mutex lock;  // guards everything below but the device fields
    std::condition_variable wakeSoundThread;
    std::condition_variable becameSilent;
    std::deque<std::string> requests;             // sounds handed over, not yet taken by the sound thread
    size_t starting = 0;                          // sounds taken by the sound thread, not yet playing
    std::vector<std::unique_ptr<SSound>> sounds;  // playing, mixed by the device's callback
    uint64_t stopGeneration = 0;                  // counts StopAll calls, so sounds starting meanwhile drop
    bool quitting = false;

    // Used by the sound thread (and, once open, read by the mixer).
    SDL_AudioDeviceID device = 0;
    SDL_AudioSpec deviceSpec{};
    std::vector<float> voiceBuffer;  // one voice's samples for one callback

    std::thread thread;  // last: starts after every other member exists
};

}  // namespace pimlib
