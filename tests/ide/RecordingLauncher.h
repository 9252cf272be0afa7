// A program launcher for tests: records what it is asked to start (a run's start as a start of
// the runtime with the program file), starts nothing, and answers as told.
#pragma once

#include "ide/core/commands/ProgramLauncher.h"

#include <string>
#include <vector>

struct SLaunch {
    std::string program;
    std::vector<std::string> arguments;
    bool operator==(const SLaunch&) const = default;
};

class CRecordingLauncher : public ide::IProgramLauncher {
public:
    bool Start(const std::string& program, const std::vector<std::string>& arguments) override {
        launches.push_back({program, arguments});
        return starts;
    }
    // Recorded as Start; the program file is left where it is, as no runtime reads it.
    bool StartRun(const std::string& runtime, const std::string& programFile) override {
        return Start(runtime, {programFile});
    }
    std::vector<SLaunch> launches;
    bool starts = true;
};
