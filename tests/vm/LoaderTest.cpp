// The AssemblyProgram loader: line format, loader words, directives, function table, and
// malformed texts, which must end in the loader's false and never in a crash or a hang.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "TestMachine.h"
#include "lib/Opcode.h"

namespace vm::test {
namespace {

// Loading "" succeeds and still creates the main function under the empty name; it has no
// instructions, so Run ends at once with success.
TEST(LoaderTest, EmptyTextLoadsAnEmptyMainFunction) {
    CTestMachine machine;
    EXPECT_TRUE(machine.LoadProgramFromString(""));
    // ASSERT rather than EXPECT, because the next line dereferences the function found.
    ASSERT_NE(machine.FindFunction(""), nullptr);
    EXPECT_TRUE(machine.FindFunction("")->IsEmpty());
    EXPECT_TRUE(machine.Run());
}

TEST(LoaderTest, LinesAreTrimmedAndBlankLinesSkipped) {
    CTestMachine machine;
    // Spaces around a line and the \r of each \r\n are trimmed, and whitespace-only lines are
    // dropped, but the quoted operand keeps its inner space, so Out receives "a b" once.
    ASSERT_TRUE(machine.LoadProgramFromString("  push  \"a b\"  \r\n\r\n\t\r\n\tcall Out\r\npop"));
    EXPECT_TRUE(machine.Run());
    EXPECT_EQ(machine.Output(), (std::vector<std::string>{"a b"}));
}

TEST(LoaderTest, MnemonicAloneIsAlsoItsOperand) {
    CTestMachine machine;
    // The bare "function" line opens a function named "function", which sets its own result
    // variable to 7 and pushes it; Out prints "0" after the bare push, then 7 from the call.
    EXPECT_TRUE(machine.LoadAndRun({"push", "call Out", "pop", "function", "push 7", "popvar function",
                                    "pushref function", "return", "call function", "call Out"}));
    EXPECT_EQ(machine.Output(), (std::vector<std::string>{"0", "7"}));
}

TEST(LoaderTest, InstructionsAfterReturnBelongToTheMainFunction) {
    CTestMachine machine;
    // Trace: f ends at its return, so push 3 and its Out fall back into main; neither f nor g is
    // ever called, so only 1 and 3 print.
    EXPECT_TRUE(machine.LoadAndRun({"push 1", "call Out", "function f", "push 2", "call Out", "return", "push 3",
                                    "call Out", "function g", "push 4", "call Out"}));
    EXPECT_EQ(machine.Output(), (std::vector<std::string>{"1", "3"}));
}

TEST(LoaderTest, FunctionsDifferingInCaseAreOneAndTheLaterWins) {
    CTestMachine machine;
    // Load's result is not checked here, only Run's and the table's. The lookup ignores case, so
    // TWICE replaces Twice's body while the table keeps a single entry under the first spelling.
    machine.Load({"function Twice", "push 1", "call Out", "return", "function TWICE", "push 2", "call Out", "return",
                  "call twice"});
    EXPECT_TRUE(machine.Run());
    EXPECT_EQ(machine.Output(), (std::vector<std::string>{"2"}));
    EXPECT_EQ(machine.GetFunctions().count("Twice"), 1u);
    EXPECT_EQ(machine.GetFunctions().find("twice")->first, "Twice");
}

TEST(LoaderTest, ProgramFunctionReplacesABuiltinAndKeepsItsKey) {
    CTestMachine machine;
    // The program's out takes the built-in Out's place: the built-in records no calls, the
    // function found is not internal, and the key keeps the spelling "Out".
    machine.Load({"function out", "popvar x", "pushref x", "return", "push 5", "call OUT", "pop"});
    EXPECT_TRUE(machine.Run());
    EXPECT_TRUE(machine.out->calls.empty());
    EXPECT_FALSE(machine.FindFunction("Out")->IsInternal());
    EXPECT_EQ(machine.GetFunctions().find("out")->first, "Out");
}

TEST(LoaderTest, Directives) {
    CTestMachine machine;
    // Each directive comes back as name=value with the value trimmed and its inner spaces kept; a
    // bare "#" gives an empty name with "#" as its value.
    ASSERT_TRUE(machine.LoadProgramFromString("#codepage 1251\n#\n#program  My game \n#icon 89504E47\npush 1"));
    EXPECT_EQ(machine.directives,
              (std::vector<std::string>{"codepage=1251", "=#", "program=My game", "icon=89504E47"}));
}

TEST(LoaderTest, LabelDefinedAfterItsGotoIsFound) {
    CTestMachine machine;
    // The label comes after its goto, yet the jump lands on it, so push 1 and its Out are skipped.
    EXPECT_TRUE(machine.LoadAndRun({"goto end", "push 1", "call Out", "label end", "push 2", "call Out"}));
    EXPECT_EQ(machine.Output(), (std::vector<std::string>{"2"}));
}

TEST(LoaderTest, LabelDefinedTwiceMeansTheLaterOne) {
    CTestMachine machine;
    // With l defined twice, the goto lands on the second definition and skips the first Out.
    EXPECT_TRUE(machine.LoadAndRun({"goto l", "label l", "push 1", "call Out", "label l", "push 2", "call Out"}));
    EXPECT_EQ(machine.Output(), (std::vector<std::string>{"2"}));
}

TEST(LoaderTest, EmptyFunctions) {
    CTestMachine machine;
    // OnTimer holds only debug lines, a null, pops, a label and the push of its own result, and
    // counts as empty; OnSize pushes the constant 1 before returning, which makes it not empty.
    machine.Load({"function OnTimer", "debug_line 3", "debug_file a.bas", "null", "popvar x", "popref y", "label l",
                  "pushref OnTimer", "return", "function OnSize", "null", "push 1", "pushref OnSize", "return",
                  "function OnKey", "push 1", "pushref $n", "plus", "popvar $n"});
    EXPECT_TRUE(machine.FindFunction("OnTimer")->IsEmpty());
    EXPECT_FALSE(machine.FindFunction("OnSize")->IsEmpty());
    // Its instructions run as one after loading; what it does is still judged by all of them.
    EXPECT_FALSE(machine.FindFunction("OnKey")->IsEmpty());
    EXPECT_FALSE(machine.FindFunction("OnSize")->IsInternal());
}

// Texts that must end loading with false; whatever stood before the bad line stays.
TEST(LoaderTest, MalformedTextsFailToLoad) {
    // The "fine, then:" notes mark the two texts that load; every other text must fail.
    const std::vector<std::string> texts = {
        "PUSH 1",                        // mnemonics are case-sensitive
        "push\t1",                       // a tab does not separate
        "pushx",                         //
        "label",                         // fine, then:
        "push 1\nfunction f\nbogus\n",   //
        std::string("push 1\n\0\n", 9),  // a NUL byte is a line of its own
        "\xff\xfe\x01",                  //
        "\"push\" 1",                    //
        "call",                          // fine, then:
        "debug_line 1\ndebug_line\x0b"
        "2",
        std::string(100000, 'p'),
    };
    // A fresh machine per text keeps one partial load out of the next.
    for (std::size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(i);
        CTestMachine machine;
        const bool expectLoaded = texts[i] == "label" || texts[i] == "call";
        EXPECT_EQ(machine.LoadProgramFromString(texts[i]), expectLoaded);
        EXPECT_NE(machine.FindFunction(""), nullptr);
    }
}

TEST(LoaderTest, LoadingStopsAtTheFirstBadLineAndKeepsWhatCameBefore) {
    CTestMachine machine;
    // Loading stops at not_an_opcode: main keeps push 1 and call Out, f keeps push 2, and g is
    // never reached; nothing calls f, so running prints only 1.
    EXPECT_FALSE(
        machine.LoadProgramFromString("push 1\ncall Out\nfunction f\npush 2\nnot_an_opcode\n"
                                      "function g\npush 3\n"));
    ASSERT_NE(machine.FindFunction("f"), nullptr);
    EXPECT_FALSE(machine.FindFunction("f")->IsEmpty());
    EXPECT_EQ(machine.FindFunction("g"), nullptr);
    EXPECT_TRUE(machine.Run());
    EXPECT_EQ(machine.Output(), (std::vector<std::string>{"1"}));
}

// Random texts made of real words, operands and stray bytes: loading always ends, and a
// loaded program without jumps or calls runs to its end or to a run-time error.
TEST(LoaderTest, RandomTextsLoadOrFailAndRunSafely) {
    std::vector<std::string> words;
    // The words are every opcode mnemonic, the three loader words, and near misses: a lone or
    // directive "#", the wrong-case "Push", and empty or whitespace words.
    for (const lib::SOpcodeInfo& opcode : lib::kOpcodes) words.emplace_back(opcode.mnemonic);
    for (std::string_view word : {lib::kFunctionWord, lib::kReturnWord, lib::kLabelWord}) words.emplace_back(word);
    words.insert(words.end(), {"#", "#program", "Push", "", " ", "\t", "\r"});
    const std::vector<std::string> operands = {"",   " ",   "x",   "$g",   "\"t\"", "\"", "1e400",
                                               "-0", "nan", "41a", "null", "Out",   "f",  "\xff"};
    // A fixed seed makes each round's text repeatable from its trace.
    std::mt19937 random(12345);
    auto pick = [&](const auto& list) { return list[random() % list.size()]; };

    for (int round = 0; round < 2000; ++round) {
        std::string text;
        bool runnable = true;
        const int lines = 1 + random() % 20;
        for (int i = 0; i < lines; ++i) {
            const std::string word = pick(words);
            // A goto, if or call may loop or recurse without end, so such texts are only loaded
            // and never run.
            if (word == "goto" || word == "if" || word == "call") runnable = false;
            text += word + (random() % 2 ? " " : "") + pick(operands);
            // About one line in ten gets a random byte, NUL and control bytes included, after its
            // operand.
            if (random() % 10 == 0) text += static_cast<char>(random() % 256);
            text += random() % 3 ? "\n" : "\r\n";
        }
        SCOPED_TRACE(text);
        CTestMachine machine;
        const bool loaded = machine.LoadProgramFromString(text);
        // Run's result is ignored: a round passes as long as loading and running return.
        if (loaded && runnable) machine.Run();
    }
}

}  // namespace
}  // namespace vm::test
