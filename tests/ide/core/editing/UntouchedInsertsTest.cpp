// The stretches the editor wrote: kept in step with edits around them, forgotten once touched.
#include "ide/core/editing/UntouchedInserts.h"

#include <gtest/gtest.h>

namespace {

// Each case starts from one stretch from 10 to 16 and applies a single edit. An edit ending at or
// before the start shifts the stretch by its length: 3+2 typed moves it to 12, and 2+3 deleted
// moves it to 7. Typing at exactly 10 still counts as before it, so 10 becomes 11. Edits from 16
// on leave it at 10. Any edit reaching inside it, such as the delete 8+4 covering 8 to 12, drops
// it.
TEST(UntouchedInserts, EditsAroundAStretchMoveItEditsInsideForgetIt) {
    struct Case {
        const char* what;
        bool insert;
        long position;
        long length;
        long startAfter;  // -1: forgotten
    };
    // A stretch from 10 to 16 ("end if" below a line).
    const Case cases[] = {
        {"typed on a line above", true, 3, 2, 12},
        {"a line break at the end of the line above", true, 8, 2, 12},
        {"typed at its start", true, 10, 1, 11},
        {"typed right behind it", true, 16, 1, 10},
        {"typed inside", true, 13, 1, -1},
        {"deleted above", false, 2, 3, 7},
        {"the line break above deleted", false, 8, 2, 8},
        {"deleted right behind it", false, 16, 2, 10},
        {"its first character deleted", false, 10, 1, -1},
        {"its last character deleted", false, 15, 1, -1},
        {"deleted across its start", false, 8, 4, -1},
    };
    for (const Case& c : cases) {
        // A fresh object for each case, so one case's edit never shifts or drops the stretch of
        // the next.
        ide::CUntouchedInserts inserts;
        inserts.Add(10, 6);
        c.insert ? inserts.Inserted(c.position, c.length) : inserts.Deleted(c.position, c.length);
        if (c.startAfter < 0) {
            EXPECT_TRUE(inserts.Stretches().empty()) << c.what;
        } else {
            // Holds needs the start and the full length of 6, so it also shows that the length
            // survived the shift.
            EXPECT_TRUE(inserts.Holds(c.startAfter, 6)) << c.what;
        }
    }
}

TEST(UntouchedInserts, HoldsOnlyTheWholeStretch) {
    ide::CUntouchedInserts inserts;
    inserts.Add(4, 2);
    inserts.Add(9, 0);  // nothing written: nothing kept
    EXPECT_TRUE(inserts.Holds(4, 2));
    // Only the whole stretch is held; a prefix with the same start is not.
    EXPECT_FALSE(inserts.Holds(4, 1));
    EXPECT_FALSE(inserts.Holds(9, 0));
    // The empty stretch added at 9 was never stored, so only one remains.
    EXPECT_EQ(inserts.Stretches().size(), 1u);
    // Remove is keyed by the start position alone.
    inserts.Remove(4);
    EXPECT_FALSE(inserts.Holds(4, 2));
}

}  // namespace
