// The words the editor colours.
#include "ide/core/editing/EditorKeywords.h"

#include "compiler/PimCompiler.h"

namespace ide {

std::string LanguageKeywords() {
    return "if then else elseif end function byref for to downto step next while wend null exit use program icon ";
}

std::string LogicalOperatorKeywords() {
    return "and or not ";
}

SBuiltinWords BuiltinWords() {
    const pimlib::CPimCompiler compiler;
    SBuiltinWords words;
    for (const auto& [name, info] : compiler.m_functions) {
        words.declarations[name] = info.declaration;
        words.keywords += name + " ";
    }
    for (char& c : words.keywords) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return words;
}

}  // namespace ide
