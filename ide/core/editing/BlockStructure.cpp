// The block structure: line roles, pairing by nesting, and the edits of the editor's end lines.
#include "ide/core/editing/BlockStructure.h"

#include "ide/core/editing/NewLineEdit.h"
#include "lib/EditorText.h"

#include <algorithm>
#include <array>
#include <optional>

namespace ide {

namespace {

struct SKindWords {
    BlockKind kind;
    std::string_view opener;  // the first word of its opener line
    std::string_view endLine;
};

constexpr std::array<SKindWords, 4> kKinds = {{
    {BlockKind::Function, "FUNCTION", "end function"},
    {BlockKind::If, "IF", "end if"},
    {BlockKind::While, "WHILE", "wend"},
    {BlockKind::For, "FOR", "next"},
}};

bool IsNameCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The word starting at from after blanks: its start and end column.
struct SWordSpan {
    std::size_t start;
    std::size_t end;
    std::string_view Of(std::string_view line) const { return line.substr(start, end - start); }
};
SWordSpan WordAfter(std::string_view line, std::size_t from) {
    std::size_t start = from;
    while (start < line.size() && IsBlank(line[start])) ++start;
    std::size_t end = start;
    while (end < line.size() && IsNameCharacter(line[end])) ++end;
    return {start, end};
}

bool IsEnd(std::string_view word) {
    return lib::EqualsNoCase(word, "END");
}

std::string_view Trimmed(std::string_view line) {
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos) return {};
    return line.substr(start, line.find_last_not_of(" \t") + 1 - start);
}

// Whether the line reads exactly as the editor writes an end line (any indentation).
bool IsEditorsEndLine(std::string_view line) {
    const std::string_view text = Trimmed(line);
    return std::any_of(kKinds.begin(), kKinds.end(), [&](const SKindWords& k) { return text == k.endLine; });
}

struct SOpener {
    long line;
    BlockKind kind;
    int indent;
};

// Where, from the top of the stack down, an end line of kind at indent finds its opener. The editor
// wrote its own end lines at their opener's indentation: a marked one takes an opener at another
// indentation only when no line below ends that opener's block at the opener's indentation (so the
// marked line of an inner block whose opener went goes, not the outer block's), and otherwise the
// opener at its own indentation, whatever that has become. A child's end line closes only a block
// of its own kind.
template <typename ClaimedBelow>
std::optional<std::size_t> OpenerFor(const std::vector<SOpener>& stack, BlockKind kind, int indent, bool marked,
                                     ClaimedBelow claimedBelow) {
    const auto findFromTop = [&](auto matches) -> std::optional<std::size_t> {
        for (std::size_t i = stack.size(); i-- > 0;) {
            if (matches(stack[i])) return i;
        }
        return std::nullopt;
    };
    if (marked) {
        // Its opener's kind at the top of the stack, and nothing below ends that block at its own
        // indentation: an opener indented or typed in front since, with the end line left where it was.
        const auto fits = [&](std::size_t at) { return stack[at].indent == indent || !claimedBelow(stack[at]); };
        if (!stack.empty() && stack.back().kind == kind && fits(stack.size() - 1)) return stack.size() - 1;
        if (auto there = findFromTop([&](const SOpener& o) { return o.indent == indent; })) return there;
        const std::optional<std::size_t> sameKind = findFromTop([&](const SOpener& o) { return o.kind == kind; });
        if (sameKind && fits(*sameKind)) return sameKind;
        return std::nullopt;
    }
    if (!stack.empty() && stack.back().kind == kind) return stack.size() - 1;
    if (auto same = findFromTop([&](const SOpener& o) { return o.kind == kind && o.indent == indent; })) return same;
    return findFromTop([&](const SOpener& o) { return o.kind == kind; });
}

}  // namespace

std::string_view EndLineOf(BlockKind kind) {
    return kKinds[static_cast<std::size_t>(kind)].endLine;
}

SLineRole RoleOf(std::string_view line) {
    const SWordSpan first = WordAfter(line, 0);
    const std::string_view word = first.Of(line);
    for (const SKindWords& k : kKinds) {
        if (lib::EqualsNoCase(word, k.opener)) return {SLineRole::Role::Opener, k.kind};
    }
    if (lib::EqualsNoCase(word, "WEND")) return {SLineRole::Role::End, BlockKind::While};
    if (lib::EqualsNoCase(word, "NEXT")) return {SLineRole::Role::End, BlockKind::For};
    if (IsEnd(word)) {
        const std::string_view second = WordAfter(line, first.end).Of(line);
        if (lib::EqualsNoCase(second, "IF")) return {SLineRole::Role::End, BlockKind::If};
        if (lib::EqualsNoCase(second, "FUNCTION")) return {SLineRole::Role::End, BlockKind::Function};
    }
    return {};
}

bool RoleUndecided(std::string_view line, std::size_t caretColumn) {
    caretColumn = std::min(caretColumn, line.size());
    const bool typedInFront = line.substr(0, caretColumn).find_first_not_of(" \t") != std::string_view::npos &&
                              RoleOf(line.substr(caretColumn)).role != SLineRole::Role::Other;
    if (typedInFront) return true;
    const SWordSpan first = WordAfter(line, 0);
    if (first.end == first.start) return false;
    if (caretColumn == first.end) return true;
    if (!IsEnd(first.Of(line)) || caretColumn < first.end) return false;
    const SWordSpan second = WordAfter(line, first.end);
    return second.start == second.end ? caretColumn >= first.end : caretColumn == second.end;
}

std::vector<std::string_view> SplitIntoLines(std::string_view text) {
    std::vector<std::string_view> lines;
    for (;;) {
        const std::size_t lineFeed = text.find('\n');
        if (lineFeed == std::string_view::npos) {
            lines.push_back(text);
            return lines;
        }
        std::string_view line = text.substr(0, lineFeed);
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.push_back(line);
        text.remove_prefix(lineFeed + 1);
    }
}

SEndLineEdits SettleEndLines(const std::vector<std::string_view>& lines, const std::vector<long>& markedLines,
                             const std::vector<long>& openersToClose, int tabWidth) {
    const long count = static_cast<long>(lines.size());
    std::vector<bool> marked(lines.size(), false);
    for (long line : markedLines) {
        if (line >= 0 && line < count && IsEditorsEndLine(lines[static_cast<std::size_t>(line)]))
            marked[static_cast<std::size_t>(line)] = true;
    }
    std::vector<SLineRole> roles(lines.size());
    std::vector<int> indents(lines.size(), 0);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        roles[i] = RoleOf(lines[i]);
        indents[i] = IndentationOf(lines[i], tabWidth);
    }

    // Pairing by nesting: partner[] links an opener and its end line; an opener that nothing closes
    // notes the line at which the nesting gave it up.
    std::vector<long> partner(lines.size(), -1);
    std::vector<long> givenUpAt(lines.size(), count);
    std::vector<SOpener> stack;
    for (long i = 0; i < count; ++i) {
        const SLineRole& role = roles[static_cast<std::size_t>(i)];
        const int indent = indents[static_cast<std::size_t>(i)];
        if (role.role == SLineRole::Role::Opener) {
            stack.push_back({i, role.kind, indent});
        } else if (role.role == SLineRole::Role::End) {
            // Whether a line below ends the opener's block at its indentation, before the text leaves it.
            const auto claimedBelow = [&](const SOpener& opener) {
                for (long below = i + 1; below < count; ++below) {
                    if (Trimmed(lines[static_cast<std::size_t>(below)]).empty()) continue;
                    const int belowIndent = indents[static_cast<std::size_t>(below)];
                    const SLineRole& belowRole = roles[static_cast<std::size_t>(below)];
                    if (belowIndent == opener.indent && belowRole.role == SLineRole::Role::End &&
                        belowRole.kind == opener.kind)
                        return true;
                    if (belowIndent <= opener.indent) return false;
                }
                return false;
            };
            const std::optional<std::size_t> found =
                OpenerFor(stack, role.kind, indent, marked[static_cast<std::size_t>(i)], claimedBelow);
            if (!found) continue;
            for (std::size_t above = *found + 1; above < stack.size(); ++above)
                givenUpAt[static_cast<std::size_t>(stack[above].line)] = i;
            partner[static_cast<std::size_t>(i)] = stack[*found].line;
            partner[static_cast<std::size_t>(stack[*found].line)] = i;
            stack.resize(*found);
        }
    }

    // A child's end line right beside a marked one of the same block takes its place.
    for (long i = 0; i < count; ++i) {
        const SLineRole& role = roles[static_cast<std::size_t>(i)];
        if (role.role != SLineRole::Role::End || marked[static_cast<std::size_t>(i)] ||
            partner[static_cast<std::size_t>(i)] >= 0)
            continue;
        for (long beside : {i - 1, i + 1}) {
            if (beside < 0 || beside >= count || !marked[static_cast<std::size_t>(beside)]) continue;
            const long opener = partner[static_cast<std::size_t>(beside)];
            if (opener < 0 || roles[static_cast<std::size_t>(opener)].kind != role.kind) continue;
            partner[static_cast<std::size_t>(beside)] = -1;
            partner[static_cast<std::size_t>(opener)] = i;
            partner[static_cast<std::size_t>(i)] = opener;
            break;
        }
    }

    SEndLineEdits edits;
    for (long i = 0; i < count; ++i) {
        if (!marked[static_cast<std::size_t>(i)]) continue;
        const long opener = partner[static_cast<std::size_t>(i)];
        if (opener < 0) {
            edits.removed.push_back(i);
        } else if (roles[static_cast<std::size_t>(opener)].kind != roles[static_cast<std::size_t>(i)].kind) {
            edits.rewritten.push_back({i, roles[static_cast<std::size_t>(opener)].kind});
        }
    }
    const auto goes = [&](long line) { return std::binary_search(edits.removed.begin(), edits.removed.end(), line); };
    const auto blank = [&](long line) { return Trimmed(lines[static_cast<std::size_t>(line)]).empty() || goes(line); };

    // An opener that nothing closes gets its end line where Enter puts it: below its body, the lines
    // indented deeper than it, and below every block that opens in that body.
    for (long opener : openersToClose) {
        if (opener < 0 || opener >= count || roles[static_cast<std::size_t>(opener)].role != SLineRole::Role::Opener ||
            partner[static_cast<std::size_t>(opener)] >= 0)
            continue;
        const int indent = indents[static_cast<std::size_t>(opener)];
        const long limit = givenUpAt[static_cast<std::size_t>(opener)];
        long below = opener;
        for (long line = opener + 1; line < limit; ++line) {
            if (blank(line)) continue;
            const bool inBody = indents[static_cast<std::size_t>(line)] > indent || line <= below;
            if (!inBody) break;
            below = std::max(below, line);
            const long end = partner[static_cast<std::size_t>(line)];
            if (roles[static_cast<std::size_t>(line)].role == SLineRole::Role::Opener && end > line && end < limit)
                below = std::max(below, end);
        }
        edits.added.push_back({below, roles[static_cast<std::size_t>(opener)].kind, indent});
    }
    return edits;
}

SEndLineEdits SettleEndLinesAt(std::string_view text, std::size_t caret, const std::vector<long>& markedLines,
                               const std::vector<long>& editedLines, SettleMoment moment, int tabWidth,
                               std::vector<long>* settled) {
    caret = std::min(caret, text.size());
    const std::string_view before = text.substr(0, caret);
    const long caretLine = static_cast<long>(std::count(before.begin(), before.end(), '\n'));
    const std::size_t lineStart = before.rfind('\n') == std::string_view::npos ? 0 : before.rfind('\n') + 1;
    const std::vector<std::string_view> lines = SplitIntoLines(text);
    const bool caretLineEdited = std::binary_search(editedLines.begin(), editedLines.end(), caretLine);
    if (moment == SettleMoment::Typing && caretLineEdited &&
        RoleUndecided(lines[static_cast<std::size_t>(caretLine)], caret - lineStart))
        return {};
    std::vector<long> toClose;
    for (long line : editedLines) {
        if (line != caretLine || moment == SettleMoment::Saving) toClose.push_back(line);
    }
    if (settled) *settled = toClose;
    return SettleEndLines(lines, markedLines, toClose, tabWidth);
}

}  // namespace ide
