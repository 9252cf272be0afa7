// The editor's typing aids: indentation and block ends on Enter, closing brackets and quotes,
// call tips, the completion list of function names and the list of data files with its
// preview. What to insert and what to list is worked out by the window-free library; this
// file reads the control's state and sends it the edits. A failing aid must never take the
// editor down, so no exception leaves a notification.
#include "ide/CodePageText.h"
#include "ide/EditorView.h"
#include "ide/core/editing/CompletionLists.h"
#include "ide/core/editing/NewLineEdit.h"
#include "ide/core/editing/TypedCharacter.h"

#include "lib/WholeFile.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QListWidget>
#include <QScopeGuard>
#include <QtGlobal>

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>

namespace {

// Runs one aid for a notification. What could throw here (a file that cannot be looked at,
// memory running out) only costs the aid; the typed text is already in the document.
template <typename Aid>
void RunTypingAid(Aid&& aid) {
    try {
        aid();
    } catch (const std::exception& error) {
        qWarning("Typing aid skipped: %s", error.what());
    }
}

// The marks an aid leaves in its undo step, met again when the step is undone or redone: a
// caret position (0 or more), or the opener of a closer the aid put in (below 0).
int CloserMark(long open) {
    return static_cast<int>(-open - 1);
}
long OpenerOfCloserMark(int mark) {
    return -static_cast<long>(mark) - 1;
}

// The edits of one aid as an undo step of their own. Two marks of the caret bracket the edits,
// where it stands before them and after them: undoing meets them last first, redoing first last,
// so the last caret mark met is where the caret was before the edits (undo) or after them (redo).
// Inside the undo step of a key, the caret before the edits is where it stood before the key.
class CAidUndoStep {
public:
    explicit CAidUndoStep(const CEditorView& view)
        : CAidUndoStep(view, view.Send(QsciScintillaBase::SCI_GETCURRENTPOS)) {}
    CAidUndoStep(const CEditorView& view, long caretBefore) : m_view(view) {
        m_view.Send(QsciScintillaBase::SCI_BEGINUNDOACTION);
        Mark(static_cast<int>(caretBefore));
    }
    ~CAidUndoStep() {
        Mark(static_cast<int>(m_view.Send(QsciScintillaBase::SCI_GETCURRENTPOS)));
        m_view.Send(QsciScintillaBase::SCI_ENDUNDOACTION);
    }
    CAidUndoStep(const CAidUndoStep&) = delete;
    CAidUndoStep& operator=(const CAidUndoStep&) = delete;

    // The closer put in right behind the opener at open, known again when the step is redone.
    void MarkCloser(long open) { Mark(CloserMark(open)); }

private:
    void Mark(int mark) { m_view.Send(QsciScintillaBase::SCI_ADDUNDOACTION, static_cast<unsigned long>(mark), 0); }
    const CEditorView& m_view;
};

bool IsPlainEnter(const QKeyEvent* event) {
    return (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

}  // namespace

std::string CEditorView::DocumentPath() const {
    return ToCodePageText(m_documentPath);
}

void CEditorView::OnCharAdded(int character) {
    RunTypingAid([&] { AddedCharacter(character); });
}

void CEditorView::AddedCharacter(int character) {
    Send(SCI_MARKERDELETEALL, MARKER_HIGHLIGHT);
    // The flag is set only while a debugged program runs: editing then does not change it.
    if (EditDebugHintPending) {
        Q_EMIT HelpWanted("edit_debug");
        Send(SCI_GRABFOCUS);
        EditDebugHintPending = false;
    }
    const long position = Send(SCI_GETCURRENTPOS);
    const long line = Send(SCI_LINEFROMPOSITION, position);
    const long lineStart = Send(SCI_POSITIONFROMLINE, line);
    const char before = position - 2 >= lineStart ? static_cast<char>(Send(SCI_GETCHARAT, position - 2)) : '\0';
    const char after =
        position < Send(SCI_GETLINEENDPOSITION, line) ? static_cast<char>(Send(SCI_GETCHARAT, position)) : '\0';
    const ide::TypedAction action = ide::ActionForTypedCharacter(character, ContextAt(position - 1), before, after);
    if (action == ide::TypedAction::NameCompletion) {
        CompleteName();
        return;
    }
    // A tip alone changes no text: no undo step for it.
    if (action == ide::TypedAction::ParenthesisTip) ShowCallTip(position);
    if (action == ide::TypedAction::Nothing || action == ide::TypedAction::ParenthesisTip) return;
    CAidUndoStep undoStep(*this);
    switch (action) {
        case ide::TypedAction::NewLine:
            IndentNewLine(line);
            break;
        case ide::TypedAction::CloseParenthesis:
            CloseParenthesis(position);
            undoStep.MarkCloser(position - 1);
            break;
        case ide::TypedAction::CloseSquareBracket:
            SendText(SCI_ADDTEXT, 1, "]");
            Send(SCI_GOTOPOS, position);
            m_insertedClosers.Add(position - 1, position);
            undoStep.MarkCloser(position - 1);
            break;
        case ide::TypedAction::CloseQuote:
            SendText(SCI_ADDTEXT, 1, "\"");
            Send(SCI_GOTOPOS, position);
            m_insertedClosers.Add(position - 1, position);
            undoStep.MarkCloser(position - 1);
            break;
        case ide::TypedAction::AssetQuotes:
            SendText(SCI_ADDTEXT, 2, "\"\"");
            Send(SCI_GOTOPOS, position + 1);
            m_insertedClosers.Add(position, position + 1);
            undoStep.MarkCloser(position);
            m_insertedClosers.AddTypedAhead(position);
            ShowAssetList();
            break;
        case ide::TypedAction::NameCompletion:
        case ide::TypedAction::ParenthesisTip:
        case ide::TypedAction::Nothing:
            break;
    }
}

bool CEditorView::StepOverTypedCloser(const QString& typed) {
    const long caret = Send(SCI_GETCURRENTPOS);
    if (typed.size() != 1 || Send(SCI_GETANCHOR) != caret) return false;
    const long line = Send(SCI_LINEFROMPOSITION, caret);
    const long lineStart = Send(SCI_POSITIONFROMLINE, line);
    const std::optional<long> stepTo =
        m_insertedClosers.StepOver(typed[0].toLatin1(), caret, LineText(line), lineStart);
    if (!stepTo) return false;
    Send(SCI_AUTOCCANCEL);
    Send(SCI_GOTOPOS, *stepTo);
    return true;
}

bool CEditorView::DeleteEmptyPair(QKeyEvent* event) {
    if (event->key() != Qt::Key_Backspace || event->modifiers() != Qt::NoModifier) return false;
    const long caret = Send(SCI_GETCURRENTPOS);
    if (Send(SCI_GETANCHOR) != caret) return false;
    const long line = Send(SCI_LINEFROMPOSITION, caret);
    if (!m_insertedClosers.EmptyPairAround(caret, LineText(line), Send(SCI_POSITIONFROMLINE, line))) return false;
    Send(SCI_AUTOCCANCEL);
    Send(SCI_CALLTIPCANCEL);
    const CAidUndoStep undoStep(*this);
    Send(SCI_DELETERANGE, caret - 1, 2);
    return true;
}

void CEditorView::TypeKey(QKeyEvent* event) {
    if (StepOverTypedCloser(event->text()) || DeleteEmptyPair(event)) {
        CaretSettled();
        return;
    }
    const bool takesName = ListTakesKey(event);
    if (!takesName) PrepareEnter(event);
    if (Send(SCI_AUTOCACTIVE) && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down ||
                                  event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown))
        m_listMovedThrough = true;
    const bool undoOrRedo = event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo);
    {
        // A name taken from the list comes with its brackets as one undo step, after whose undo the
        // caret stands behind the letters typed. A key that changes an opener line comes with what
        // its end line becomes.
        std::optional<CAidUndoStep> completion;
        const long caretBeforeKey = Send(SCI_GETCURRENTPOS);
        const bool editsOpenerLine = !takesName && !undoOrRedo && MayEditOpenerLine(event);
        if (takesName) completion.emplace(*this);
        if (editsOpenerLine) Send(SCI_BEGINUNDOACTION);
        QsciScintillaBase::keyPressEvent(event);
        // Backspace may leave a whole name in front of a list that stays open.
        if (event->key() == Qt::Key_Backspace && Send(SCI_AUTOCACTIVE) && !m_assetListShown &&
            WordBeforeCaretIsWholeName())
            Send(SCI_AUTOCCANCEL);
        // Undo and redo bring back text as it was, end lines included.
        if (!undoOrRedo) FollowOpenerLines(editsOpenerLine ? std::optional<long>(caretBeforeKey) : std::nullopt);
        if (editsOpenerLine) Send(SCI_ENDUNDOACTION);
    }
    CaretSettled();
}

bool CEditorView::ListTakesKey(QKeyEvent* event) {
    if (!Send(SCI_AUTOCACTIVE)) return false;
    const bool nameList = !m_assetListShown;
    if (event->key() == Qt::Key_Home || event->key() == Qt::Key_End ||
        (event->key() == Qt::Key_Tab && nameList && WordBeforeCaretIsWholeName())) {
        Send(SCI_AUTOCCANCEL);
        return false;
    }
    if (event->key() == Qt::Key_Tab) return true;
    if (!IsPlainEnter(event) && event->text() != QStringLiteral("(")) return false;
    switch (ide::ActionForListKey(true, m_listMovedThrough)) {
        case ide::ListKeyAction::AcceptName:
            return true;
        case ide::ListKeyAction::CloseList:
            Send(SCI_AUTOCCANCEL);
            return false;
        case ide::ListKeyAction::NoList:
            return false;
    }
    return false;
}

bool CEditorView::WordBeforeCaretIsWholeName() const {
    const long caret = Send(SCI_GETCURRENTPOS);
    return ide::IsWholeName(m_callTips, TextView(), static_cast<std::size_t>(Send(SCI_WORDSTARTPOSITION, caret, 1)),
                            static_cast<std::size_t>(caret));
}

bool CEditorView::MayEditOpenerLine(QKeyEvent* event) const {
    if (IsPlainEnter(event) ||
        (event->text().isEmpty() && event->key() != Qt::Key_Backspace && event->key() != Qt::Key_Delete))
        return false;
    const long caret = Send(SCI_GETCURRENTPOS);
    const long anchor = Send(SCI_GETANCHOR);
    const long firstLine = Send(SCI_LINEFROMPOSITION, std::min(caret, anchor));
    const long lastLine = Send(SCI_LINEFROMPOSITION, std::max(caret, anchor));
    return std::any_of(m_writtenEndLines.EndLines().begin(), m_writtenEndLines.EndLines().end(), [&](const auto& end) {
        const long openerLine = Send(SCI_LINEFROMPOSITION, end.openerStart);
        return openerLine >= firstLine && openerLine <= lastLine;
    });
}

void CEditorView::FollowOpenerLines(std::optional<long> keyCaret) {
    // Later end lines first: their edits leave the places of the earlier ones and their openers as
    // they are. Each is looked at once, also when the document refuses the edit (read-only).
    std::vector<ide::CWrittenEndLines::SEndLine> endLines = m_writtenEndLines.EndLines();
    std::sort(endLines.begin(), endLines.end(), [](const auto& a, const auto& b) { return a.start > b.start; });
    for (const ide::CWrittenEndLines::SEndLine& end : endLines) {
        const ide::SEndLineFollow follow =
            end.openerRemoved ? ide::SEndLineFollow{ide::SEndLineFollow::Change::Remove, {}}
                              : ide::FollowOpenerLine(LineText(Send(SCI_LINEFROMPOSITION, end.openerStart)),
                                                      TextRange(end.start, end.start + end.length));
        if (follow.change == ide::SEndLineFollow::Change::Keep) continue;
        const CAidUndoStep undoStep = keyCaret ? CAidUndoStep(*this, *keyCaret) : CAidUndoStep(*this);
        if (follow.change == ide::SEndLineFollow::Change::Remove) {
            // The end line goes with the line end in front of it (behind it on the first line).
            const long line = Send(SCI_LINEFROMPOSITION, end.start);
            const long from = line > 0 ? Send(SCI_GETLINEENDPOSITION, line - 1) : end.start;
            const long to = line > 0 || line + 1 >= Send(SCI_GETLINECOUNT) ? end.start + end.length
                                                                           : Send(SCI_POSITIONFROMLINE, line + 1);
            Send(SCI_DELETERANGE, from, to - from);
        } else {
            Send(SCI_SETTARGETSTART, end.start);
            Send(SCI_SETTARGETEND, end.start + end.length);
            SendText(SCI_REPLACETARGET, follow.endLine.size(), follow.endLine.c_str());
            // Unless the document refused the edit, which keeps the old entry, the end line is the
            // editor's again.
            if (!m_writtenEndLines.Holds(end.start, end.length))
                m_writtenEndLines.Add(end.openerStart, end.openerEnd, end.start,
                                      static_cast<long>(follow.endLine.size()));
        }
    }
}

void CEditorView::PrepareEnter(QKeyEvent* event) {
    if (!IsPlainEnter(event)) return;
    // The line break is an undo step of its own, not part of the typing before it.
    Send(SCI_BEGINUNDOACTION);
    Send(SCI_ENDUNDOACTION);
    const long caret = Send(SCI_GETCURRENTPOS);
    if (Send(SCI_GETANCHOR) != caret) return;
    const long line = Send(SCI_LINEFROMPOSITION, caret);
    const std::string lineText = LineText(line);
    const long lineStart = Send(SCI_POSITIONFROMLINE, line);
    Send(SCI_GOTOPOS, m_insertedClosers.BreakPosition(caret, lineText, lineStart));
    // An end line typed right above the one the aids wrote for the same block takes its place.
    const long lineEnd = Send(SCI_GETLINEENDPOSITION, line);
    if (Send(SCI_GETCURRENTPOS) != lineEnd || line + 1 >= Send(SCI_GETLINECOUNT)) return;
    const long belowStart = Send(SCI_POSITIONFROMLINE, line + 1);
    const long belowEnd = Send(SCI_GETLINEENDPOSITION, line + 1);
    if (!m_writtenEndLines.Holds(belowStart, belowEnd - belowStart) ||
        !ide::RepeatsEndLineBelow(TextRange(0, lineStart), lineText, LineText(line + 1),
                                  static_cast<int>(Send(SCI_GETTABWIDTH))))
        return;
    const CAidUndoStep undoStep(*this);
    Send(SCI_DELETERANGE, lineEnd, belowEnd - lineEnd);
}

void CEditorView::IndentNewLine(long line) {
    if (line < 1) return;
    const std::optional<int> following =
        line < Send(SCI_GETLINECOUNT) - 1 ? std::optional<int>(Send(SCI_GETLINEINDENTATION, line + 1)) : std::nullopt;
    const ide::SNewLineEdit edit = ide::NewLineEdit(TextRange(0, Send(SCI_POSITIONFROMLINE, line)), following,
                                                    static_cast<int>(Send(SCI_GETTABWIDTH)));
    if (edit.previousIndent) Send(SCI_SETLINEINDENTATION, line - 1, *edit.previousIndent);
    const long caret = Send(SCI_GETCURRENTPOS);
    SendText(SCI_ADDTEXT, edit.text.size(), edit.text.c_str());
    m_writtenIndentation.Add(caret, static_cast<long>(edit.text.size()));
    if (!edit.endLine.empty()) {
        SendText(SCI_INSERTTEXT, Send(SCI_GETLINEENDPOSITION, line), (LineBreak() + edit.endLine).c_str());
        const long endLineStart = Send(SCI_POSITIONFROMLINE, line + 1);
        m_writtenEndLines.Add(Send(SCI_POSITIONFROMLINE, line - 1), Send(SCI_GETLINEENDPOSITION, line - 1),
                              endLineStart, Send(SCI_GETLINEENDPOSITION, line + 1) - endLineStart);
    }
    Send(SCI_GOTOPOS, caret + static_cast<long>(edit.caretOffset));
}

void CEditorView::OnUndoMark(int mark, bool redone) {
    if (mark >= 0) {
        m_caretAfterUndoRedo = mark;
    } else if (redone) {
        const long open = OpenerOfCloserMark(mark);
        m_insertedClosers.Add(open, open + 1);
    }
}

void CEditorView::PlaceCaretAfterUndoRedo() {
    if (m_caretAfterUndoRedo) Send(SCI_GOTOPOS, *std::exchange(m_caretAfterUndoRedo, std::nullopt));
}

void CEditorView::CaretSettled() {
    PlaceCaretAfterUndoRedo();
    const long caret = Send(SCI_GETCURRENTPOS);
    m_insertedClosers.CaretAt(caret);
    EmptyBlankLinesLeft(Send(SCI_LINEFROMPOSITION, caret));
}

void CEditorView::EmptyBlankLinesLeft(long caretLine) {
    // Each line the caret has left is looked at once: emptied when it holds nothing but the
    // indentation the aids gave it, forgotten otherwise.
    for (;;) {
        const std::vector<ide::CUntouchedInserts::SStretch>& stretches = m_writtenIndentation.Stretches();
        const auto left = std::find_if(stretches.begin(), stretches.end(), [&](const auto& stretch) {
            return Send(SCI_LINEFROMPOSITION, stretch.start) != caretLine;
        });
        if (left == stretches.end()) return;
        const ide::CUntouchedInserts::SStretch stretch = *left;
        m_writtenIndentation.Remove(stretch.start);
        const long line = Send(SCI_LINEFROMPOSITION, stretch.start);
        if (Send(SCI_POSITIONFROMLINE, line) != stretch.start ||
            Send(SCI_GETLINEENDPOSITION, line) != stretch.start + stretch.length)
            continue;
        const CAidUndoStep undoStep(*this);
        Send(SCI_DELETERANGE, stretch.start, stretch.length);
    }
}

// position: behind the "(" just typed.
ide::SParenthesisEdit CEditorView::ParenthesisEditAt(long position) const {
    const long wordStart = Send(SCI_WORDSTARTPOSITION, position - 1, 1);
    const long wordEnd = Send(SCI_WORDENDPOSITION, position - 1, 1);
    return ide::ParenthesisEdit(m_callTips, TextRange(wordStart, wordEnd));
}

void CEditorView::ShowCallTip(long position) {
    const ide::SParenthesisEdit edit = ParenthesisEditAt(position);
    if (!edit.tip.empty()) SendText(SCI_CALLTIPSHOW, position, edit.tip.c_str());
}

void CEditorView::CloseParenthesis(long position) {
    const ide::SParenthesisEdit edit = ParenthesisEditAt(position);
    SendText(SCI_ADDTEXT, 1, ")");
    if (!edit.tip.empty()) SendText(SCI_CALLTIPSHOW, Send(SCI_GETCURRENTPOS), edit.tip.c_str());
    Send(SCI_GOTOPOS, edit.caretBehindClose ? position + 1 : position);
    m_insertedClosers.Add(position - 1, position);
    if (edit.caretBehindClose) m_insertedClosers.AddTypedAhead(position);
}

void CEditorView::ShowAssetList() {
    m_completionList = ide::AssetList(DocumentPath());
    if (m_completionList.empty()) return;
    m_assetListShown = true;
    m_listMovedThrough = false;
    ShowList(0);
}

void CEditorView::ShowList(long typedLength) {
    SendText(SCI_AUTOCSHOW, typedLength, ide::ListTextToShow(m_completionList).c_str());
    // The control makes a new list widget for every list it shows; pressing the mouse on an
    // item is a move through the list.
    for (QListWidget* list : findChildren<QListWidget*>())
        connect(list, &QListWidget::itemPressed, this, &CEditorView::OnListItemPressed, Qt::UniqueConnection);
}

void CEditorView::OnListItemPressed() {
    m_listMovedThrough = true;
}

void CEditorView::CompleteName() {
    const long position = Send(SCI_GETCURRENTPOS);
    if (Send(SCI_WORDENDPOSITION, position, 1) != position) return;  // inside a word
    const long wordStart = Send(SCI_WORDSTARTPOSITION, position, 1);
    SendText(SCI_AUTOCSETFILLUPS, 0, "(");
    if (position - wordStart < static_cast<long>(ide::kCompletionWordLength)) return;
    if (!ide::OffersNamesAfter(TextRange(Send(SCI_POSITIONFROMLINE, Send(SCI_LINEFROMPOSITION, wordStart)), wordStart)))
        return;
    // Keys meant for the editor must not take a name for a word that is a name already.
    if (WordBeforeCaretIsWholeName()) {
        Send(SCI_AUTOCCANCEL);
        return;
    }
    // While a list is open its names come from the table as it is: one Scan compile per list.
    if (!Send(SCI_AUTOCACTIVE)) {
        if (std::optional<ide::CallTipMap> scanned = ide::ScanCallTips(Text(), DocumentPath()))
            m_callTips = std::move(*scanned);
    }
    m_completionList = ide::CompletionList(m_callTips, TextRange(wordStart, position));
    m_assetListShown = false;
    m_listMovedThrough = false;
    ShowList(position - wordStart);
}

void CEditorView::OnAutoCCompleted(const char* text, int position, int character, int method) {
    RunTypingAid([&] {
        const std::string inserted = text ? text : "";
        Q_EMIT HelpWanted(ToCodePageText(QString::fromUtf8(inserted)));
        Send(SCI_GRABFOCUS);
        // A name completed by "(" gets its ")" and tip from that character's own notification.
        if (character != 0 || !m_callTips.contains(inserted)) return;
        const long caret = Send(SCI_GETCURRENTPOS);
        SendText(SCI_INSERTTEXT, caret, "(");
        Send(SCI_GOTOPOS, caret + 1);
        AddedCharacter('(');
    });
}

void CEditorView::OnAutoCSelectionChange(const char* text, int id, int position) {
    if (!m_assetListShown || m_inAssetPreview) return;
    // Showing the preview may bring this notification again, from the list shown anew.
    m_inAssetPreview = true;
    const auto leavePreview = qScopeGuard([this] { m_inAssetPreview = false; });
    RunTypingAid([&] { PreviewAsset(text ? text : ""); });
}

void CEditorView::PreviewAsset(const std::string& item) {
    const std::string path = ide::AssetItemPath(DocumentPath(), item);
    if (!lib::FileExists(path)) return;
    Q_EMIT AssetPreviewWanted(path);
    if (Send(SCI_AUTOCACTIVE)) return;
    ShowList(0);
    SendText(SCI_AUTOCSELECT, 0, item.c_str());
    Send(SCI_GRABFOCUS);
}
