// The IDE's compiler: built-in declarations in, code-page directive out.
#include "compiler/PimCompiler.h"

#include "compiler/BuiltinDeclarations.h"
#include "compiler/Emitters.h"
#include "lib/CodePages.h"

#include <string>

namespace pimlib {

namespace {
const char* const kCodePageDirective = "#codepage";
}

CPimCompiler::CPimCompiler() {
    // The runtime's built-in functions are added to the base compiler's declarations when the
    // object is constructed.
    AddBuiltinFunctions(basic::GetBuiltinFunctions());
}

bool CPimCompiler::LinkCheck() {
    if (!CCompiler::LinkCheck()) return false;
    // The directive is added only after the base checks pass and only in code mode; push_front
    // places it ahead of every emitted line.
    if (IsCodeMode())
        m_output.push_front(basic::JoinWithSpace(kCodePageDirective, std::to_string(lib::ActiveCodePage())));
    return true;
}

}  // namespace pimlib
