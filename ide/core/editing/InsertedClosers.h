// The closing brackets and quotes that the editor put in behind an opener the child typed.
// A child types whole lines, closers included; typing a closer that the editor already put
// there steps over it instead of adding a second one. A closer counts for as long as it and its
// opener stay where the editor put them, on one line, with balanced text between them, so a
// closer the child types on purpose is never swallowed; the caret may leave and come back.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace ide {

class CInsertedClosers {
public:
    // The editor put a closer at closePosition for the opener at openPosition.
    void Add(long openPosition, long closePosition);
    // The editor put a character at position and the caret behind it before the child typed
    // it: the opening quote after "#", the ")" of a call without parameters. The same
    // character typed right behind it, with nothing typed since, is not typed again.
    void AddTypedAhead(long position);
    // Keeps the positions in step with an edit of the document.
    void Inserted(long position, long length);
    void Deleted(long position, long length);
    // Forgets the characters typed ahead that the caret no longer stands right behind.
    void CaretAt(long caret);

    // When the character typed with the caret at caret only steps over a character the editor
    // put there: where the caret goes instead of inserting it. lineText is the caret's line
    // (without its line end), starting at document position lineStart. What is stepped over is
    // forgotten.
    std::optional<long> StepOver(char typed, long caret, std::string_view lineText, long lineStart);
    // Whether the caret stands right behind an opener whose closer the editor put right behind
    // it: Backspace then takes both.
    bool EmptyPairAround(long caret, std::string_view lineText, long lineStart) const;
    // Where Enter breaks the line: behind the inserted closers when nothing else stands
    // between the caret and the line's end, otherwise at the caret.
    long BreakPosition(long caret, std::string_view lineText, long lineStart) const;

private:
    struct SPair {
        long open;
        long close;  // equal to open for a character typed ahead
    };
    // Whether the pair still encloses what the editor put in: opener and closer in place on the
    // line, and balanced text between them.
    static bool Encloses(const SPair& pair, std::string_view lineText, long lineStart);

    std::vector<SPair> m_pairs;
};

// Whether the text has its round and square brackets in matching pairs and no open string;
// brackets inside strings do not count. A quote right behind a letter or digit ends a text whose
// opening quote is missing ("Hello\""), so the closer behind it still closes the brackets.
bool IsBalanced(std::string_view text);

}  // namespace ide
