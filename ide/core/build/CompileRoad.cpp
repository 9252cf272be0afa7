// The compile road: main source file to compiler result, program lines and program text.
#include "ide/core/build/CompileRoad.h"

#include "compiler/Diagnostics.h"
#include "compiler/Labels.h"
#include "compiler/PimCompiler.h"
#include "compiler/SourcePath.h"
#include "lib/EditorText.h"
#include "lib/Text.h"
#include "lib/WholeFile.h"

#include <filesystem>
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

std::string SourceFileRefusal(const std::string& path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status)) return {};
    if (!std::filesystem::is_regular_file(status)) return "It is not a regular file.";
    if (std::filesystem::file_size(path, error) > basic::kMaxSourceFileSize) return SourceTooLargeRefusal();
    return {};
}

std::string SourceTooLargeRefusal() {
    return "The file is larger than " + std::to_string(basic::kMaxSourceFileSize / (1024 * 1024)) + " MiB.";
}

basic::SCompilerMessage CannotReadProgramRecord() {
    return basic::MakeStatusRecord(basic::Error, "Cannot read program", "Error", {});
}

SCompiledProgram CompileProgramFile(const std::string& path, basic::CompilerMode mode) {
    SCompiledProgram compiled;
    compiled.sourcePath = path;
    std::optional<std::deque<std::string>> lines = ReadProgramLines(path, compiled.result);
    if (!lines) return compiled;
    pimlib::CPimCompiler compiler;
    compiler.m_mode = mode;
    basic::LabelCounter = 0;
    compiler.m_filePath = basic::NormalizeSourcePath(path);
    compiler.m_lines = std::move(*lines);
    compiled.ok = compiler.CompileLines() && compiler.LinkCheck();
    compiled.result = compiler.m_result;
    if (!compiled.ok) return compiled;
    compiled.output = compiler.m_output;
    compiled.programName = compiler.GetProgramName();
    compiled.iconPath = compiler.GetIconPath();
    if (compiler.IsCodeMode()) {
        compiler.EmitHeader();
        compiled.programText = lib::JoinLines(compiler.m_output);
    }
    return compiled;
}

}  // namespace ide
