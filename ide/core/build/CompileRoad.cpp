// The compile road: main source file to compiler result, program lines and program text.
#include "ide/core/build/CompileRoad.h"

#include "compiler/Diagnostics.h"
#include "compiler/SourcePath.h"
#include "lib/EditorText.h"
#include "lib/Text.h"
#include "lib/WholeFile.h"

#include <optional>
#include <string_view>

namespace ide {

namespace {

// Other editors start UTF-8 files with it; it is no part of the program.
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// The file's lines in the active code page. When the file cannot be read or a line is not UTF-8,
// none, and the record that says so (naming that line, so its link leads there).
std::optional<std::deque<std::string>> ReadProgramLines(const std::string& path, basic::SCompilerMessage& failure) {
    std::string bytes;
    if (!lib::ReadWholeFile(path, bytes, basic::kMaxSourceFileSize)) {
        failure = CannotReadProgramRecord();
        return std::nullopt;
    }
    if (bytes.starts_with(kUtf8ByteOrderMark)) bytes.erase(0, kUtf8ByteOrderMark.size());
    // A line feed never stands inside a UTF-8 sequence, so the lines convert one by one.
    std::deque<std::string> lines = lib::SplitLines(bytes);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::optional<std::string> line = lib::TryUtf8ToAnsi(lines[i]);
        if (!line) {
            failure = CannotReadProgramRecord();
            failure.text += ": the line is not UTF-8 text";
            failure.location = {basic::NormalizeSourcePath(path), i + 1, 0};
            return std::nullopt;
        }
        lines[i] = std::move(*line);
    }
    return lines;
}

}  // namespace

std::string SourceFileRefusal(lib::ReadOutcome outcome) {
    const std::string reason = lib::RefusalReason(outcome, basic::kMaxSourceFileSize);
    return reason.empty() ? reason : "It " + reason + ".";
}

basic::SCompilerMessage CannotReadProgramRecord() {
    return basic::MakeStatusRecord(basic::Error, "Cannot read program", "Error", {});
}

basic::SCompiledProgram CompileProgramFile(const std::string& path, basic::CompilerMode mode) {
    basic::SCompiledProgram unread;
    unread.sourcePath = path;
    std::optional<std::deque<std::string>> lines = ReadProgramLines(path, unread.result);
    return lines ? basic::CompileProgram(path, std::move(*lines), mode) : unread;
}

std::optional<basic::SCompiledProgram> CompileActiveProgram(ICommandWindow& window, basic::CompilerMode mode,
                                                            std::optional<CBusyScope>& busy) {
    const std::optional<std::string> path = window.SaveForCompile();
    if (!path) return std::nullopt;
    busy.emplace(window, kCompilingText);
    basic::SCompiledProgram compiled = CompileProgramFile(*path, mode);
    if (!compiled.ok) {
        ShowMessage(window, compiled.result);
        return std::nullopt;
    }
    return compiled;
}

}  // namespace ide
