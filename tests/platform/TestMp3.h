// MP3 test data made at test time: a sine tone synthesised as raw PCM and encoded by the
// packaged `lame` encoder (started with an argument vector, no shell). Shared by the sound
// tests of the platform and of the runtime's built-ins.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

extern char** environ;

namespace testmp3 {

inline std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A sine tone of the given length and frequency, encoded at the sample rate (22050 gives an
// MPEG-2 stream, 11025 MPEG-2.5); a non-empty title puts an ID3v2 tag in front. The MP3 bytes,
// or an empty text when lame could not make them.
inline std::string MakeTone(int sampleRate, bool mono, double seconds, double frequency = 440.0,
                            const std::string& id3Title = "") {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("brambly-mp3-" + std::to_string(getpid()) + "-" +
                                                      std::to_string(reinterpret_cast<uintptr_t>(&sampleRate)));
    fs::create_directories(dir);
    const fs::path raw = dir / "tone.raw";
    const fs::path mp3 = dir / "tone.mp3";
    {
        const int channels = mono ? 1 : 2;
        const int frames = int(seconds * sampleRate);
        std::vector<int16_t> pcm;
        for (int i = 0; i < frames; ++i) {
            const double s = std::sin(2 * std::numbers::pi * frequency * i / sampleRate);
            for (int c = 0; c < channels; ++c) pcm.push_back(int16_t(12000 * s));
        }
        std::ofstream out(raw, std::ios::binary);
        out.write(reinterpret_cast<const char*>(pcm.data()), std::streamsize(pcm.size() * 2));
    }
    const std::string kiloHertz = std::to_string(sampleRate / 1000.0);
    std::vector<std::string> args = {
        "lame",           "-r",         "-s",      kiloHertz, "--bitwidth", "16", "--signed", "--little-endian", "-m",
        mono ? "m" : "j", "--resample", kiloHertz, "--silent"};
    if (!id3Title.empty()) args.insert(args.end(), {"--id3v2-only", "--tt", id3Title});
    args.insert(args.end(), {raw.string(), mp3.string()});
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    int status = -1;
    std::string bytes;
    // lame's notes about raw input go nowhere.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    if (posix_spawnp(&pid, "lame", &actions, nullptr, argv.data(), environ) == 0 && waitpid(pid, &status, 0) == pid &&
        WIFEXITED(status) && WEXITSTATUS(status) == 0)
        bytes = ReadAll(mp3);
    posix_spawn_file_actions_destroy(&actions);
    fs::remove_all(dir);
    return bytes;
}

}  // namespace testmp3
