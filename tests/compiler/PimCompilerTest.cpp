// The IDE's compiler: the 103 built-in declarations and the code-page line.
#include "compiler/PimCompiler.h"

#include "compiler/BuiltinDeclarations.h"
#include "lib/CodePages.h"

#include <gtest/gtest.h>

namespace {

TEST(PimCompilerTest, DeclaresTheBuiltinFunctions) {
    // Constructing the compiler fills m_functions with the built-ins, the same 103 that
    // GetBuiltinFunctions lists.
    pimlib::CPimCompiler compiler;
    EXPECT_EQ(compiler.m_functions.size(), 103u);
    EXPECT_EQ(basic::GetBuiltinFunctions().size(), 103u);
    // Lookup ignores case, and every spelling finds the same entry with the stored name "sin".
    for (const char* name : {"SIN", "Sin", "sin"}) {
        const auto found = compiler.m_functions.find(name);
        ASSERT_NE(found, compiler.m_functions.end());
        EXPECT_EQ(found->second.name, "sin");
        EXPECT_EQ(found->second.declaration, "function sin(angle)");
        EXPECT_EQ(found->second.paramCount, 1u);
    }
    EXPECT_EQ(compiler.m_functions.at("DrawImageQuad").paramCount, 9u);
    EXPECT_EQ(compiler.m_functions.at("ClearScreen").paramCount, 0u);
    EXPECT_EQ(compiler.m_functions.at("Split").declaration, "function Split(string, delimeter)");
    // Event handlers such as OnKeyboard are declared alongside the callable built-ins.
    EXPECT_EQ(compiler.m_functions.at("OnKeyboard").paramCount, 1u);
}

TEST(PimCompilerTest, CodePageLineOnlyWhenCodeIsWanted) {
    // For an empty program, Check mode writes nothing and Build writes only the code-page line.
    for (basic::CompilerMode mode : {basic::CompilerMode::Check, basic::CompilerMode::Build}) {
        pimlib::CPimCompiler compiler;
        compiler.m_mode = mode;
        ASSERT_TRUE(compiler.CompileLines() && compiler.LinkCheck());
        EXPECT_EQ(compiler.m_output.size(), mode == basic::CompilerMode::Build ? 1u : 0u);
    }
}

TEST(PimCompilerTest, CodePageLineNamesTheActivePage) {
    // The active page is switched to 1251 and restored before any assertion, so a failure here
    // does not change the page for later tests.
    const int previous = lib::ActiveCodePage();
    ASSERT_TRUE(lib::SetCodePage(1251));
    pimlib::CPimCompiler compiler;
    compiler.m_filePath = "/work/game.bas";
    const bool compiled = compiler.CompileLines() && compiler.LinkCheck();
    lib::SetCodePage(previous);
    ASSERT_TRUE(compiled);
    // EmitHeader puts the program name, taken from the file name without its extension, in front
    // of the code-page line.
    compiler.EmitHeader();
    EXPECT_EQ(compiler.m_output, (std::deque<std::string>{"#program game", "#codepage 1251"}));
}

}  // namespace
