// The compiler the IDE uses: the compiler object with the runtime's built-in
// functions declared, which also writes the program text's code page into
// the compiled program.
#pragma once

#include "compiler/Compiler.h"

namespace pimlib {

class CPimCompiler : public basic::CCompiler {
public:
    CPimCompiler();
    // The base checks, then "#codepage <n>" at the front in Build and Debug.
    bool LinkCheck() override;
};

}  // namespace pimlib
