// Fuzz target: the code-page conversions. Every byte of every page has its own UTF-16 unit, so
// page text survives the way to UTF-16 and to UTF-8 and back unchanged; arbitrary UTF-8 goes to
// page text without fault.
#include "tests/fuzz/FuzzSupport.h"

#include "lib/CodePages.h"
#include "lib/EditorText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz::InputText(data, size);
    const int startPage = lib::ActiveCodePage();
    for (int page = lib::FirstCodePage; page <= lib::LastCodePage; ++page) {
        fuzz::Require(lib::SetCodePage(page), "every page from 1250 to 1258 can be made active");
        const std::u16string wide = lib::ToWideString(text);
        fuzz::Require(wide.size() == text.size(), "one UTF-16 unit per byte");
        fuzz::Require(lib::WideToAnsi(wide) == text, "page text comes back from UTF-16");
        fuzz::Require(lib::Utf8ToCodePage(lib::CodePageToUtf8(text, page), page) == text,
                      "page text comes back from UTF-8");
        lib::Utf8ToCodePage(text, page);
    }
    fuzz::Require(!lib::SetCodePage(startPage - 1000), "a page outside 1250-1258 is refused");
    lib::SetCodePage(startPage);
    return 0;
}
