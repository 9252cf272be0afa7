// Between Qt's Unicode strings and the system's code-page text.
#include "ide/CodePageText.h"

#include "lib/CodePages.h"
#include "lib/EditorText.h"

std::string ToCodePageText(const QString& text) {
    return lib::WideToAnsi(text.toStdU16String());
}

QString FromCodePageText(const std::string& text) {
    return QString::fromStdU16String(lib::ToWideString(text));
}
