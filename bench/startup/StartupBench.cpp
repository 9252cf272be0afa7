// brambly_startup_bench <probe library> <rounds> <minimal program> <runtime> <program.vmexe>...
// Times how long each program takes from being started to its first frame, on the display in
// DISPLAY: in each round the minimal SDL2 + OpenGL program once and the runtime once per program
// file, one after another, all with the start-up probe preloaded. Prints the median time of each
// start-up step in milliseconds after the start, and each run's first frame as a ratio to the
// minimal program's.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The probe's steps in the order of its log.
const std::vector<std::string> kSteps = {"main entered",   "SDL video initialised", "window created",
                                         "OpenGL context", "window shown",          "first frame swapped"};

long long Now() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

struct SSubject {
    std::string name;
    std::vector<std::string> argv;
    std::map<std::string, std::vector<double>> stepMs;  // each step's times over the rounds
};

// Runs the command once with the probe; each step's milliseconds after the spawn, or empty when
// the program failed or never swapped a frame.
std::map<std::string, double> RunOnce(const std::vector<std::string>& argv, const std::string& probe,
                                      const fs::path& log) {
    fs::remove(log);
    std::vector<std::string> environment = {"LD_PRELOAD=" + probe, "STARTUP_PROBE_LOG=" + log.string()};
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        if (text.rfind("LD_PRELOAD=", 0) != 0 && text.rfind("STARTUP_PROBE_LOG=", 0) != 0) environment.push_back(text);
    }
    auto pointers = [](std::vector<std::string>& texts) {
        std::vector<char*> result;
        for (std::string& text : texts) result.push_back(text.data());
        result.push_back(nullptr);
        return result;
    };
    std::vector<std::string> arguments = argv;
    std::vector<char*> argvPointers = pointers(arguments), environmentPointers = pointers(environment);
    pid_t pid = -1;
    const long long started = Now();
    if (posix_spawn(&pid, arguments[0].c_str(), nullptr, nullptr, argvPointers.data(), environmentPointers.data()) != 0)
        return {};
    int status = 0;
    waitpid(pid, &status, 0);
    std::map<std::string, double> steps;
    std::ifstream in(log);
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        steps[line.substr(0, tab)] = (std::stoll(line.substr(tab + 1)) - started) / 1e6;
    }
    if (!steps.count(kSteps.back())) return {};
    return steps;
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 6) {
        std::fprintf(stderr,
                     "usage: brambly_startup_bench <probe library> <rounds> <minimal program> <runtime> "
                     "<program.vmexe>...\n");
        return 2;
    }
    const std::string probe = fs::absolute(argv[1]).string();
    const int rounds = std::max(1, std::atoi(argv[2]));
    std::vector<SSubject> subjects = {{"minimal", {argv[3]}, {}}};
    for (int i = 5; i < argc; ++i)
        subjects.push_back({"vumo " + fs::path(argv[i]).stem().string(), {argv[4], argv[i]}, {}});
    const fs::path log = fs::temp_directory_path() / ("startup-probe-" + std::to_string(getpid()) + ".log");

    int failures = 0;
    for (int round = 0; round < rounds; ++round) {
        for (SSubject& subject : subjects) {
            const std::map<std::string, double> steps = RunOnce(subject.argv, probe, log);
            if (steps.empty()) ++failures;
            for (const auto& [step, ms] : steps) subject.stepMs[step].push_back(ms);
        }
    }
    fs::remove(log);

    std::printf("median ms after the start, %d rounds\n\n| step |", rounds);
    for (const SSubject& subject : subjects) std::printf(" %s |", subject.name.c_str());
    std::printf("\n|---|");
    for (std::size_t i = 0; i < subjects.size(); ++i) std::printf("---|");
    std::printf("\n");
    for (const std::string& step : kSteps) {
        std::printf("| %s |", step.c_str());
        for (const SSubject& subject : subjects) {
            const auto found = subject.stepMs.find(step);
            if (found == subject.stepMs.end())
                std::printf(" - |");
            else
                std::printf(" %.0f |", Median(found->second));
        }
        std::printf("\n");
    }
    const double floor = Median(subjects[0].stepMs[kSteps.back()]);
    std::printf("| first frame, x minimal |");
    for (SSubject& subject : subjects)
        std::printf(" %.2f |", floor > 0 ? Median(subject.stepMs[kSteps.back()]) / floor : 0.0);
    std::printf("\n");
    if (failures != 0) std::printf("\n%d runs did not reach their first frame\n", failures);
    return failures != 0 ? 1 : 0;
}
