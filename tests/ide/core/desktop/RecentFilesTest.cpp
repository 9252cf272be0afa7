// The list of recently opened files.
#include "ide/core/desktop/RecentFiles.h"

#include <gtest/gtest.h>

namespace {

TEST(RecentFiles, NewestFirstEachOnceAtMostEight) {
    ide::CRecentFileList list;
    // Nine adds to a list of eight drop the oldest, 1.bas; adding 5.bas again moves it to the
    // front instead of listing it twice.
    for (int i = 1; i <= 9; ++i) list.Add("/p/" + std::to_string(i) + ".bas");
    list.Add("/p/5.bas");
    const std::deque<std::string> expected = {"/p/5.bas", "/p/9.bas", "/p/8.bas", "/p/7.bas",
                                              "/p/6.bas", "/p/4.bas", "/p/3.bas", "/p/2.bas"};
    EXPECT_EQ(list.Files(), expected);
    // The rest move up; nothing dropped earlier comes back to fill the eighth place.
    list.Remove("/p/9.bas");
    EXPECT_EQ(list.Files().size(), 7u);
    EXPECT_EQ(list.Files()[1], "/p/8.bas");
}

}  // namespace
