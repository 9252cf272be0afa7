// File names pass to the system as UTF-8 of the machine's page and come back unchanged.
#include "lib/OsNames.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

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

}  // namespace
