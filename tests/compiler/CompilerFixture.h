// Helpers for the compiler's shape tests: compile source lines with the IDE's
// compiler in a chosen mode and look at the output lines, and a scratch folder
// for sources that use other files.
#pragma once

#include "compiler/CompiledProgram.h"
#include "lib/Text.h"
#include "lib/WholeFile.h"

#include <unistd.h>
#include <deque>
#include <filesystem>
#include <string>

namespace compilertest {

struct SCompilation {
    bool succeeded = false;
    std::deque<std::string> output;
    basic::SCompilerMessage result;
    std::string programName;
};

// A whole compile as the IDE runs it; in Build and Debug mode the output holds the header lines
// as the program text does.
inline SCompilation Compile(const std::deque<std::string>& lines, basic::CompilerMode mode = basic::CompilerMode::Build,
                            const std::string& path = "/work/test.bas") {
    const basic::SCompiledProgram compiled = basic::CompileProgram(path, lines, mode);
    SCompilation compilation;
    compilation.succeeded = compiled.ok;
    compilation.output = compiled.programText.empty() ? compiled.output : lib::SplitLines(compiled.programText);
    compilation.result = compiled.result;
    compilation.programName = compiled.programName;
    return compilation;
}

// The output without the header directives ("#...").
inline std::deque<std::string> Code(const SCompilation& compilation) {
    std::deque<std::string> code;
    for (const std::string& line : compilation.output) {
        if (line.empty() || line[0] != '#') code.push_back(line);
    }
    return code;
}

// A fresh folder for source and data files, removed with the object.
class ScratchFolder {
public:
    ScratchFolder()
        : m_path(std::filesystem::temp_directory_path() /
                 ("cback-" + std::to_string(getpid()) + "-" + std::to_string(s_counter++))) {
        std::filesystem::create_directories(m_path);
    }
    ~ScratchFolder() { std::filesystem::remove_all(m_path); }
    std::string Write(const std::string& name, const std::string& content) const {
        const std::string path = (m_path / name).string();
        lib::WriteWholeFile(path, content);
        return path;
    }
    std::string Path(const std::string& name) const { return (m_path / name).string(); }

private:
    static inline int s_counter = 0;
    std::filesystem::path m_path;
};

}  // namespace compilertest
