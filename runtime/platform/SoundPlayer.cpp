// The sound player: a sound thread that probes and decodes each sound and keeps a little of it
// converted ahead in an SDL audio stream, and a mixer, run by SDL's audio callback, that adds
// the voices into the one device's output. Nothing of the program's values reaches these
// threads: each sound arrives as its own copy of the bytes.

#include "runtime/platform/SoundPlayer.h"

#include "lib/Mp3Probe.h"
#include "runtime/platform/Mp3Decoder.h"

#include <algorithm>

namespace pimlib {
namespace {

// Sound converted ahead of the mixer; enough to cover the sound thread's scheduling delays.
constexpr int kBufferAheadMilliseconds = 500;
// Frames per mixer callback: about 23 ms at 44.1 kHz, short enough that a sound starts and
// stops without a noticeable delay.
constexpr Uint16 kMixFrames = 1024;
// Each playing sound holds its bytes and a decoder; a program that starts sounds in a fast
// loop would otherwise grow without end. Sounds past this bound are not played.
constexpr size_t kMaxSounds = 64;

}  // namespace

struct CSoundPlayer::SSound {
    std::unique_ptr<CMp3Decoder> decoder;  // touched by the sound thread only
    SDL_AudioStream* stream = nullptr;     // decoded samples in the device's format
    bool inputEnded = false;               // everything decoded has been put into the stream
    bool finished = false;                 // drained or stopped; the sound thread frees it

    ~SSound() {
        if (stream) SDL_FreeAudioStream(stream);
    }
};

CSoundPlayer::CSoundPlayer() : thread([this] { RunSoundThread(); }) {}

CSoundPlayer::~CSoundPlayer() {
    {
        std::lock_guard guard(lock);
        quitting = true;
    }
    wakeSoundThread.notify_one();
    thread.join();
}

void CSoundPlayer::Play(std::string mp3Bytes) {
    {
        std::lock_guard guard(lock);
        if (requests.size() + starting + sounds.size() >= kMaxSounds) return;
        requests.push_back(std::move(mp3Bytes));
    }
    wakeSoundThread.notify_one();
}

void CSoundPlayer::StopAll() {
    {
        std::lock_guard guard(lock);
        requests.clear();
        ++stopGeneration;
        for (auto& sound : sounds) sound->finished = true;
    }
    wakeSoundThread.notify_one();
}

bool CSoundPlayer::WaitUntilSilent(std::chrono::milliseconds timeout) {
    std::unique_lock guard(lock);
    return becameSilent.wait_for(guard, timeout, [this] { return IsSilent(); });
}

bool CSoundPlayer::IsSilent() const {
    return requests.empty() && starting == 0 && sounds.empty();
}

bool CSoundPlayer::IsHungry(const SSound& sound) const {
    const int aheadBytes = deviceSpec.freq * deviceSpec.channels * int(sizeof(float)) * kBufferAheadMilliseconds / 1000;
    return !sound.inputEnded && !sound.finished && SDL_AudioStreamAvailable(sound.stream) < aheadBytes;
}

bool CSoundPlayer::NeedsWork() const {
    return quitting || !requests.empty() ||
           std::any_of(sounds.begin(), sounds.end(), [this](const auto& s) { return s->finished || IsHungry(*s); });
}

void CSoundPlayer::RunSoundThread() {
    std::unique_lock guard(lock);
    for (;;) {
        wakeSoundThread.wait(guard, [this] { return NeedsWork(); });
        if (quitting) break;
        // Take out the finished sounds; the mixer no longer sees them once the lock is released.
        std::vector<std::unique_ptr<SSound>> ended;
        for (auto& sound : sounds)
            if (sound->finished) ended.push_back(std::move(sound));
        std::erase(sounds, nullptr);
        std::deque<std::string> taken = std::move(requests);
        requests.clear();
        starting += taken.size();
        std::vector<SSound*> hungry;
        for (auto& sound : sounds)
            if (IsHungry(*sound)) hungry.push_back(sound.get());
        const uint64_t generation = stopGeneration;
        guard.unlock();

        // Only this thread removes sounds, so the hungry ones stay alive while it works on them.
        ended.clear();
        for (SSound* sound : hungry) Refill(*sound);
        for (std::string& bytes : taken) StartSound(std::move(bytes), generation);
        taken.clear();

        guard.lock();
        if (IsSilent()) becameSilent.notify_all();
    }
    sounds.clear();
    guard.unlock();
    CloseDevice();
    // SDL keeps per-thread error texts that it frees by itself only for its own threads.
    SDL_TLSCleanup();
}

void CSoundPlayer::StartSound(std::string bytes, uint64_t generation) {
    lib::Mp3FrameHeader header;
    std::unique_ptr<SSound> sound;
    if (lib::ProbeMp3(bytes, header) && OpenDevice()) {
        sound = std::make_unique<SSound>();
        sound->decoder = std::make_unique<CMp3Decoder>(std::move(bytes));
        Refill(*sound);
        if (!sound->stream) sound.reset();  // not a single sample could be decoded
    }
    std::lock_guard guard(lock);
    --starting;
    if (sound && generation == stopGeneration) sounds.push_back(std::move(sound));
}

// Decodes until the stream holds enough ahead or the data ends. The stream is made when the
// decoder first reports its format, converting from the sound's own rate and channel count.
// False when the data has ended.
bool CSoundPlayer::Refill(SSound& sound) {
    std::vector<int16_t> pcm;
    for (;;) {
        pcm.clear();
        const bool more = sound.decoder->DecodeNext(pcm);
        if (!sound.stream && sound.decoder->SampleRate() > 0) {
            SDL_AudioStream* stream =
                SDL_NewAudioStream(AUDIO_S16SYS, Uint8(sound.decoder->Channels()), int(sound.decoder->SampleRate()),
                                   AUDIO_F32SYS, deviceSpec.channels, deviceSpec.freq);
            if (!stream) return false;
            std::lock_guard guard(lock);
            sound.stream = stream;
        }
        std::lock_guard guard(lock);
        if (!sound.stream) return more;
        if (!pcm.empty()) SDL_AudioStreamPut(sound.stream, pcm.data(), int(pcm.size() * sizeof(int16_t)));
        if (!more) {
            // Let the converter give out the samples it holds back for resampling.
            SDL_AudioStreamFlush(sound.stream);
            sound.inputEnded = true;
            return false;
        }
        if (!IsHungry(sound)) return true;
    }
}

bool CSoundPlayer::OpenDevice() {
    if (device != 0) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec wanted{};
    wanted.freq = kMixRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = kMixChannels;
    wanted.samples = kMixFrames;
    wanted.callback = MixCallback;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    const SDL_AudioDeviceID opened = SDL_OpenAudioDevice(
        nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (opened == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    {
        std::lock_guard guard(lock);
        deviceSpec = obtained;
        voiceBuffer.assign(size_t(obtained.samples) * obtained.channels, 0.0f);
        device = opened;
    }
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void CSoundPlayer::CloseDevice() {
    if (device == 0) return;
    SDL_CloseAudioDevice(device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device = 0;
}

void SDLCALL CSoundPlayer::MixCallback(void* player, Uint8* stream, int length) {
    static_cast<CSoundPlayer*>(player)->Mix(reinterpret_cast<float*>(stream), length / int(sizeof(float)));
}

void CSoundPlayer::Mix(float* out, int sampleCount) {
    std::fill(out, out + sampleCount, 0.0f);
    bool wake = false;
    {
        std::lock_guard guard(lock);
        const int wanted = std::min(sampleCount, int(voiceBuffer.size()));
        for (auto& sound : sounds) {
            if (sound->finished) continue;
            const int got =
                std::max(0, SDL_AudioStreamGet(sound->stream, voiceBuffer.data(), wanted * int(sizeof(float)))) /
                int(sizeof(float));
            for (int i = 0; i < got; ++i) out[i] += voiceBuffer[size_t(i)];
            if (sound->inputEnded && SDL_AudioStreamAvailable(sound->stream) == 0) sound->finished = true;
            wake = wake || sound->finished || IsHungry(*sound);
        }
    }
    for (int i = 0; i < sampleCount; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
    if (wake) wakeSoundThread.notify_one();
}

}  // namespace pimlib
