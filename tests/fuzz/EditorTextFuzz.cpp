// Fuzz target: the editor-text conversions and the compiler's two name helpers, on arbitrary
// bytes: UTF-8 is either converted or refused with "bad conversion", UTF-16 units (the input
// read two bytes at a time) never give more bytes than units.
#include "tests/fuzz/FuzzSupport.h"

#include "lib/EditorText.h"

#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz::InputText(data, size);

    const std::optional<std::string> converted = lib::TryUtf8ToAnsi(text);
    try {
        const std::string thrown = lib::Utf8ToAnsi(text);
        fuzz::Require(converted && *converted == thrown, "Utf8ToAnsi gives what TryUtf8ToAnsi gives");
    } catch (const std::range_error& error) {
        fuzz::Require(!converted && std::string(error.what()) == "bad conversion",
                      "Utf8ToAnsi refuses what TryUtf8ToAnsi refuses, as \"bad conversion\"");
    }

    std::u16string units;
    for (std::size_t i = 0; i + 1 < size; i += 2) units += static_cast<char16_t>(data[i] | data[i + 1] << 8);
    fuzz::Require(lib::WideToAnsi(units).size() <= units.size(), "at most one byte per UTF-16 unit");

    const std::string digest = lib::Md5Hex(text);
    fuzz::Require(digest.size() == 32 && digest.find_first_not_of("0123456789abcdef") == std::string::npos,
                  "an MD5 text is 32 lower-case hexadecimal digits");

    const std::string first = text.substr(0, size / 2);
    const std::string second = text.substr(size / 2);
    fuzz::Require(lib::EqualsNoCase(first, second) == lib::EqualsNoCase(second, first), "EqualsNoCase is symmetric");
    return 0;
}
