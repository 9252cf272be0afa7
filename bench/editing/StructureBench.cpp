// The cost of working out the block structure of a program, which the editor does at every key
// that may change an end line and whenever the caret leaves a line: a 2,000-line program of
// functions with nested IF, FOR and WHILE blocks, every end line marked as the editor's own.
#include "ide/core/editing/BlockStructure.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int kBlocks = 100;  // 20 lines each

struct SProgram {
    std::string text;
    std::vector<long> endLines;
};

SProgram TwoThousandLines() {
    SProgram program;
    long line = 0;
    const auto add = [&](const std::string& text, bool endLine = false) {
        program.text += text + "\r\n";
        if (endLine) program.endLines.push_back(line);
        ++line;
    };
    for (int block = 0; block < kBlocks; ++block) {
        const std::string name = "Move" + std::to_string(block);
        add("function " + name + "(dx, dy)");
        add("\tfor i = 1 to 10");
        add("\t\tif x > 100 then");
        add("\t\t\tx = x - dx ' bounce off the wall");
        add("\t\telse");
        add("\t\t\tx = x + dx");
        add("\t\tend if", true);
        add("\t\twhile y < 3");
        add("\t\t\ty = y + 1");
        add("\t\t\tprint(\"step \" & y)");
        add("\t\twend", true);
        add("\tnext", true);
        add("\t" + name + " = x");
        add("end function", true);
        add("");
        add("x = " + name + "(1, 2)");
        add("if x > 10 then");
        add("\tprint(\"far\")");
        add("end if", true);
        add("");
    }
    return program;
}

void BM_SettleEndLines(benchmark::State& state) {
    const SProgram program = TwoThousandLines();
    const std::vector<long> edited = {1000};
    const std::size_t caret = program.text.size() / 2;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ide::SettleEndLinesAt(program.text, caret, program.endLines, edited,
                                                       ide::SettleMoment::Typing, 4, nullptr));
    }
    state.counters["lines"] = static_cast<double>(ide::SplitIntoLines(program.text).size());
}
BENCHMARK(BM_SettleEndLines)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
