// The run-time error line and its one-time writing on the error output.
#include "runtime/RunTimeErrorReport.h"

#include "lib/CodePages.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace pimlib {

namespace {

bool KnowsItsPlace(const vm::SCallFrame& frame) {
    return !frame.file.empty() || frame.line > 0;
}

}  // namespace

// A function that has just been entered knows no line yet (a call that overflowed the stack
// ends there): the innermost frame that knows its place tells where the error happened.
std::string RunTimeErrorLine(const vm::CallFrameStack& frames, const std::string& message) {
    auto frame = std::find_if(frames.rbegin(), frames.rend(), KnowsItsPlace);
    if (frame == frames.rend()) frame = frames.rbegin();
    std::string line = "Brambly: run-time error in ";
    line += frame == frames.rend() || frame->function.empty() ? std::string("the main program")
                                                              : std::string(frame->function);
    if (frame != frames.rend() && KnowsItsPlace(*frame)) {
        std::string place(frame->file);
        if (frame->line > 0) place += (place.empty() ? "line " : ", line ") + std::to_string(frame->line);
        line += " (" + place + ")";
    }
    line += ": " + message;
    if (line.back() != '.') line += '.';
    return lib::CodePageToUtf8(line, lib::ActiveCodePage());
}

void ReportRunTimeError(const vm::CallFrameStack& frames, const std::string& message) {
    // The machine and its handlers run on the main thread only.
    static std::set<std::string> written;
    const std::string line = RunTimeErrorLine(frames, message);
    if (written.insert(line).second) std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace pimlib
