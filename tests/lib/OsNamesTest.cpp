// File names pass to the system as UTF-8 of the machine's page and come back unchanged; a name
// that would not come back says which of its letters the page lacks.
#include "lib/OsNames.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets BRAMBLY_CODEPAGE for one test and puts back what was there.
class CMachinePage {
public:
    CMachinePage() {
        const char* old = std::getenv("BRAMBLY_CODEPAGE");
        if (old) m_saved = old;
    }
    ~CMachinePage() { m_saved ? setenv("BRAMBLY_CODEPAGE", m_saved->c_str(), 1) : unsetenv("BRAMBLY_CODEPAGE"); }
    void Set(const char* page) { setenv("BRAMBLY_CODEPAGE", page, 1); }

private:
    std::optional<std::string> m_saved;
};

TEST(OsNames, ConvertWithTheMachinePage) {
    const char* old = std::getenv("BRAMBLY_CODEPAGE");
    std::string saved = old ? old : "";
    setenv("BRAMBLY_CODEPAGE", "1251", 1);
    EXPECT_EQ(lib::ToOsName("/tmp/\xCF\xF0\xE8\xEC\xE5\xF0.bas"),
              "/tmp/\xD0\x9F\xD1\x80\xD0\xB8\xD0\xBC\xD0\xB5\xD1\x80.bas");
    EXPECT_EQ(lib::FromOsName("/tmp/\xD0\x9F\xD1\x80.bas"), "/tmp/\xCF\xF0.bas");
    setenv("BRAMBLY_CODEPAGE", "1252", 1);
    EXPECT_EQ(lib::ToOsName("caf\xE9"), "caf\xC3\xA9");
    EXPECT_EQ(lib::FromOsName("caf\xC3\xA9"), "caf\xE9");
    EXPECT_EQ(lib::FromOsName("plain/ascii name.txt"), "plain/ascii name.txt");
    old ? setenv("BRAMBLY_CODEPAGE", saved.c_str(), 1) : unsetenv("BRAMBLY_CODEPAGE");
}

TEST(OsNames, APathThePageCannotHoldSaysWhichLettersItLacks) {
    const std::string lacks = "its name has letters that Brambly cannot use here (they are not in code page ";
    const std::string folderLacks = "its folder has letters that Brambly cannot use here (they are not in code page ";
    struct Case {
        const char* page;
        std::string name;
        std::string reason;
    };
    const Case cases[] = {
        // Each letter once, in the order of the name; a character above U+FFFF is one letter.
        {"1252", "/home/kid/zoo_\u0437\u043E\u043E\u043F\u0430\u0440\u043A_\U0001F600.bas",
         lacks + "1252): \u0437 \u043E \u043F \u0430 \u0440 \u043A \U0001F600"},
        {"1251", "/home/kid/zoo_\u0437\u043E\u043E\u043F\u0430\u0440\u043A_\U0001F600.bas",
         lacks + "1251): \U0001F600"},
        {"1252", "/home/kid/caf\u00E9 \u20AC?.bas", ""},
        // Letters the file's name has are named as the name's, else as the folder's.
        {"1252", "/home/\u0437\u043E/\U0001F600/zoo.bas", folderLacks + "1252): \u0437 \u043E \U0001F600"},
        {"1252", "/home/\u0437\u043E/\U0001F600.bas", lacks + "1252): \u0437 \u043E \U0001F600"},
        {"1251", "/home/\u0437\u043E/\U0001F600/zoo.bas", folderLacks + "1251): \U0001F600"},
        {"1252", "zoo_\U0001F600.vmexe", lacks + "1252): \U0001F600"},
        {"1250", "/home/kid/\u0141\u00F3d\u017A.bas", ""},
        // Bytes that are no UTF-8 name no letter of any page.
        {"1252", "/home/kid/bad\xFF.bas", lacks + "1252): \uFFFD"},
    };
    CMachinePage machine;
    for (const Case& c : cases) {
        machine.Set(c.page);
        EXPECT_EQ(lib::UnusablePathReason(c.name), c.reason) << c.name;
        EXPECT_EQ(c.reason.empty(), lib::ToOsName(lib::FromOsName(c.name)) == c.name) << c.name;
    }
}

}  // namespace
