// The closers the editor inserted: when a typed closer steps over one, and when Enter breaks
// the line behind them.
#include "ide/core/editing/InsertedClosers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(InsertedClosers, BalancedTextBetweenOpenerAndCloser) {
    struct Case {
        const char* text;
        bool balanced;
    };
    const Case cases[] = {
        {"", true},
        {"a, b", true},
        {"max(a)", true},
        {"a[(1)]", true},
        {"\")(\"", true},
        {"x(", false},
        {")", false},
        {"a)", false},
        {"(]", false},
        {"\"ab", false},
        {"[1]) + (2", false},
        {"' (", false},
        {"\"'\"", true},
        // A quote behind a letter or digit ends a text whose opening quote is missing.
        {"Hello\"", true},
        {"a1\"(", false},
        {"x, 2\"", true},
        {" \"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(ide::IsBalanced(c.text), c.balanced) << c.text;
}

// One line at position 0, as the editor would have it after its aids.
struct SLine {
    ide::CInsertedClosers closers;
    std::string text;

    // The opener typed at open and the closer the aid put behind it.
    void Close(long open) {
        closers.Inserted(open, 2);
        closers.Add(open, open + 1);
    }
    std::optional<long> Type(char ch, long caret) { return closers.StepOver(ch, caret, text, 0); }
};

TEST(InsertedClosers, TypedCloserStepsOverTheInsertedOneOnce) {
    SLine line{{}, "print(\"hi\")"};
    line.Close(5);                // print(|)
    line.Close(6);                // print("|")
    line.closers.Inserted(7, 2);  // print("hi|")
    EXPECT_EQ(line.Type('"', 9), 10);
    EXPECT_EQ(line.Type(')', 10), 11);
    // Stepped over once: the same closer typed again is typed.
    EXPECT_EQ(line.Type(')', 10), std::nullopt);
}

TEST(InsertedClosers, OnlyTheSameCloserInsertedByTheAidAndStillBalanced) {
    {
        SLine line{{}, "f(a)"};  // no closer inserted
        EXPECT_EQ(line.Type(')', 3), std::nullopt);
    }
    {
        SLine line{{}, "a[1]"};
        line.Close(1);
        line.closers.Inserted(2, 1);
        EXPECT_EQ(line.Type(')', 3), std::nullopt);  // another closer: typed, the "]" still stepped over
        EXPECT_EQ(line.Type(']', 3), 4);
    }
    {
        // The child typed a ")" of its own between the brackets: balance changed, "(" is closed.
        SLine line{{}, "f(a))"};
        line.Close(1);
        line.closers.Inserted(2, 2);
        EXPECT_EQ(line.Type(')', 4), std::nullopt);
    }
    {
        // A line break between opener and closer: they are no longer a pair on one line.
        SLine line{{}, "f()"};
        line.Close(1);
        line.closers.Inserted(2, 2);
        EXPECT_EQ(line.closers.StepOver(')', 4, ")", 4), std::nullopt);
    }
    {
        // Opener deleted: the closer is the child's now.
        SLine line{{}, "f()"};
        line.Close(1);
        line.closers.Deleted(1, 1);
        line.text = "f)";
        EXPECT_EQ(line.Type(')', 1), std::nullopt);
    }
}

TEST(InsertedClosers, EditsBeforeAndInsideMoveTheClosers) {
    SLine line{{}, "x = a[1] + \"\""};
    line.Close(5);
    line.closers.Inserted(6, 1);
    line.Close(11);
    line.closers.Inserted(0, 2);  // "  " typed at the line start
    line.text = "  x = a[1] + \"\"";
    EXPECT_EQ(line.Type(']', 9), 10);
    EXPECT_EQ(line.Type('"', 14), 15);
}

TEST(InsertedClosers, QuoteAfterHashStepsOverItsOpeningQuoteUntilANameIsTyped) {
    SLine line{{}, "s = #\"\""};
    line.closers.Add(5, 6);
    line.closers.AddTypedAhead(5);
    EXPECT_EQ(line.Type('"', 6), 6);  // the caret stays between the quotes
    line.closers.Inserted(6, 5);
    line.text = "s = #\"C.mp3\"";
    EXPECT_EQ(line.Type('"', 11), 12);

    SLine named{{}, "s = #\"a\""};
    named.closers.Add(5, 6);
    named.closers.AddTypedAhead(5);
    named.closers.Inserted(6, 1);
    EXPECT_EQ(named.Type('"', 6), std::nullopt);  // a quote typed after the first letter is typed
}

TEST(InsertedClosers, CloserOfACallWithoutParametersIsNotTypedAgain) {
    SLine line{{}, "t = GetTime()"};
    line.Close(11);
    line.closers.AddTypedAhead(12);
    EXPECT_EQ(line.Type(')', 13), 13);
    EXPECT_EQ(line.Type(')', 13), std::nullopt);

    // Once the caret has left it, a character typed ahead is typed like any other.
    SLine left{{}, "t = GetTime()"};
    left.Close(11);
    left.closers.AddTypedAhead(12);
    left.closers.CaretAt(0);
    left.closers.CaretAt(13);
    EXPECT_EQ(left.Type(')', 13), std::nullopt);
}

TEST(InsertedClosers, ClosersOutlastTheCaretLeavingTheirLine) {
    // "x = 1" above, "f(|)" on the line below: the caret goes up and comes back.
    ide::CInsertedClosers closers;
    closers.Add(8, 9);
    closers.CaretAt(3);
    closers.CaretAt(9);
    EXPECT_EQ(closers.StepOver(')', 9, "f()", 7), 10);
}

TEST(InsertedClosers, BackspaceTakesAnOpenerWithItsCloserOnlyWhenNothingIsBetween) {
    SLine line{{}, "x = f()"};
    line.Close(5);
    EXPECT_TRUE(line.closers.EmptyPairAround(6, line.text, 0));
    EXPECT_FALSE(line.closers.EmptyPairAround(7, line.text, 0));

    SLine typed{{}, "x = f(a)"};
    typed.Close(5);
    typed.closers.Inserted(6, 1);
    EXPECT_FALSE(typed.closers.EmptyPairAround(6, typed.text, 0));
    EXPECT_FALSE(typed.closers.EmptyPairAround(7, typed.text, 0));

    SLine own{{}, "x = f()"};  // the child's own closer
    EXPECT_FALSE(own.closers.EmptyPairAround(6, own.text, 0));
}

TEST(InsertedClosers, EnterBreaksBehindInsertedClosersAtTheLineEndOnly) {
    SLine line{{}, "print(max(a))"};
    line.Close(5);
    line.closers.Inserted(6, 3);
    line.Close(9);
    line.closers.Inserted(10, 1);
    EXPECT_EQ(line.closers.BreakPosition(11, line.text, 0), 13);
    EXPECT_EQ(line.closers.BreakPosition(12, line.text, 0), 13);
    EXPECT_EQ(line.closers.BreakPosition(13, line.text, 0), 13);
    EXPECT_EQ(line.closers.BreakPosition(10, line.text, 0), 10);

    SLine more{{}, "f(a) + b"};  // text of the child's after the closer: break at the caret
    more.Close(1);
    more.closers.Inserted(2, 1);
    EXPECT_EQ(more.closers.BreakPosition(3, more.text, 0), 3);
}

}  // namespace
