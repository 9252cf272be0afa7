// One spelling per source file: "." and "name/.." removed, "\" read as a separator.
#include "compiler/SourcePath.h"

#include <gtest/gtest.h>

namespace {

TEST(SourcePathTest, NormalForms) {
    const std::pair<std::string, std::string> cases[] = {
        {"/work/./games/../pong.bas", "/work/pong.bas"},
        {"\\work\\games\\..\\pong.bas", "/work/pong.bas"},
        {"games/lib\\util.bas", "games/lib/util.bas"},
        {"/a//b/./c.bas", "/a/b/c.bas"},
        {"../x.bas", "../x.bas"},
        {"/home/\xe9t\xe9/x.bas", "/home/\xe9t\xe9/x.bas"},
        {"", ""},
    };
    for (const auto& [path, normal] : cases) EXPECT_EQ(basic::NormalizeSourcePath(path), normal) << path;
}

}  // namespace
