// Fuzz target: an AssemblyProgram text loaded and run to its bounded end, twice. As it stands
// (with a counting call where its functions start and its loops turn), so that every shaping of
// the loader applies. And stepped: the text need not be what the compiler writes, so nothing
// keeps its loops on separate source lines: two debug lines of different numbers go behind each
// of its lines, which makes every function carry debug lines and every instruction of it a stop
// of the stepping debugger.
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/ProgramRun.h"

namespace {

// The lines are cut at LF alone and kept byte for byte, as the loader reads them.
std::string WithStopsBetweenLines(const std::string& program) {
    const std::string stops = "\ndebug_line 1\ndebug_line 2\n";
    std::string stepped;
    std::size_t start = 0;
    while (start <= program.size()) {
        std::size_t end = program.find('\n', start);
        if (end == std::string::npos) end = program.size();
        stepped.append(program, start, end - start).append(stops);
        start = end + 1;
    }
    return stepped;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string program = fuzz::InputText(data, size);
    fuzz::RunAsItStands(program);
    fuzz::RunStepped(WithStopsBetweenLines(program));
    return 0;
}
