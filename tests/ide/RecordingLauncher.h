// A program launcher for tests: records what it is asked to start, starts nothing, and answers
// as told.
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
    std::vector<SLaunch> launches;
    bool starts = true;
};
