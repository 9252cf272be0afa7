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

#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QListWidget>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QtGlobal>

#include <algorithm>
#include <exception>
#include <functional>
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

// The marks an aid leaves in its undo step, met again when the step is undone or redone: the number
// of a state of the caret and the end lines (0 or more), or the opener of a closer the aid put in
// (below 0).
int CloserMark(long open) {
    return static_cast<int>(-open - 1);
}
long OpenerOfCloserMark(int mark) {
    return -static_cast<long>(mark) - 1;
}

bool IsPlainEnter(const QKeyEvent* event) {
    return (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

// Ctrl+Shift+Z, the redo key of Linux desktops beside Ctrl+Y; the control itself knows only Ctrl+Y.
bool IsShiftedRedo(const QKeyEvent* event) {
    return event->key() == Qt::Key_Z && event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
}

bool IsUndoOrRedo(const QKeyEvent* event) {
    return event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo) || IsShiftedRedo(event);
}

}  // namespace

// The edits of one aid as an undo step of their own, or a key together with what the aids do because
// of it. Two marks bracket the edits, each naming the caret and the marked end lines as they stand
// there: undoing meets them last first, redoing first last, so the last one met names the state before
// the edits (undo) or after them (redo). The first mark is left just before the first change of the
// text (the control tells), so a step that changes nothing leaves no undo step behind. Inside the
// undo step of a key, the caret before the edits is where it stood before the key. A step opened
// inside another joins it.
class CEditorView::CAidUndoStep {
public:
    explicit CAidUndoStep(CEditorView& view) : CAidUndoStep(view, view.Send(SCI_GETCURRENTPOS)) {}
    CAidUndoStep(CEditorView& view, long caretBefore) : m_view(view), m_caretBefore(caretBefore) {
        m_view.Send(SCI_BEGINUNDOACTION);
        if (!Aids.openStep) Aids.openStep = this;
    }
    ~CAidUndoStep() {
        if (Aids.openStep == this) {
            if (m_changed) MarkState(m_view.Send(SCI_GETCURRENTPOS));
            Aids.openStep = nullptr;
        }
        m_view.Send(SCI_ENDUNDOACTION);
    }
    CAidUndoStep(const CAidUndoStep&) = delete;
    CAidUndoStep& operator=(const CAidUndoStep&) = delete;

    // The text is about to change for the first time or once more.
    void BeforeChange() {
        if (!std::exchange(m_changed, true)) MarkState(m_caretBefore);
    }
    // The closer put in right behind the opener at open, known again when the step is redone.
    void MarkCloser(long open) { Mark(CloserMark(open)); }

private:
    void MarkState(long caret) {
        Aids.undoStates.push_back({caret, m_view.MarkedLines(MARKER_END_LINE)});
        Mark(static_cast<int>(Aids.undoStates.size() - 1));
    }
    void Mark(int mark) { m_view.Send(SCI_ADDUNDOACTION, static_cast<unsigned long>(mark), 0); }

    CEditorView& m_view;
    long m_caretBefore;
    bool m_changed = false;
};

std::string CEditorView::DocumentPath() const {
    return ToCodePageText(m_documentPath);
}

void CEditorView::OnCharAdded(int character) {
    RunTypingAid([&] { AddedCharacter(character); });
}

void CEditorView::AddedCharacter(int character) {
    const QScopedValueRollback<bool> aidEditing(Aids.editing, true);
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
    const std::string before = TextRange(lineStart, position - 1);
    const std::string rest = TextRange(position, Send(SCI_GETLINEENDPOSITION, line));
    const ide::TypedAction action = ide::ActionForTypedCharacter(character, ContextAt(position - 1), before, rest);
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
    const QScopedValueRollback<bool> inKey(Aids.inKey, true);
    if (StepOverTypedCloser(event->text()) || DeleteEmptyPair(event)) {
        CaretSettled();
        return;
    }
    const bool takesName = ListTakesKey(event);
    if (!takesName) PrepareEnter(event);
    if (Send(SCI_AUTOCACTIVE) && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down ||
                                  event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown))
        m_listMovedThrough = true;
    const bool undoOrRedo = IsUndoOrRedo(event);
    {
        // A name taken from the list comes with its brackets as one undo step, after whose undo the
        // caret stands behind the letters typed. A key that changes the editor's end lines comes with
        // what they become.
        std::optional<CAidUndoStep> step;
        if (takesName || (!undoOrRedo && KeyNeedsOwnStep(event))) step.emplace(*this);
        if (IsShiftedRedo(event)) {
            Send(SCI_REDO);
        } else {
            QsciScintillaBase::keyPressEvent(event);
        }
        // Backspace may leave a whole name in front of a list that stays open.
        if (event->key() == Qt::Key_Backspace && Send(SCI_AUTOCACTIVE) && !m_assetListShown &&
            WordBeforeCaretIsWholeName())
            Send(SCI_AUTOCCANCEL);
        // Undo and redo bring back the text as it was, end lines and their marks included.
        if (!undoOrRedo) ReconcileEndLines(ide::SettleMoment::Typing);
    }
    if (undoOrRedo) {
        RestoreStateAfterUndoRedo();
        m_caretLine = Send(SCI_LINEFROMPOSITION, Send(SCI_GETCURRENTPOS));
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

bool CEditorView::KeyNeedsOwnStep(QKeyEvent* event) const {
    if (IsPlainEnter(event)) return false;  // Enter's steps are its own (PrepareEnter, IndentNewLine)
    // Paste, cut and the other editing commands on keys.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return true;
    // The edit the key makes: the text from start to end replaced by inserted.
    const long caret = Send(SCI_GETCURRENTPOS);
    const long anchor = Send(SCI_GETANCHOR);
    long start = std::min(caret, anchor);
    long end = std::max(caret, anchor);
    std::string inserted;
    if (event->key() == Qt::Key_Backspace) {
        if (start == end) start = Send(SCI_POSITIONBEFORE, caret);
    } else if (event->key() == Qt::Key_Delete) {
        if (start == end) end = Send(SCI_POSITIONAFTER, caret);
    } else if (event->key() == Qt::Key_Tab) {
        inserted = "\t";
    } else if (!event->text().isEmpty() && event->text()[0].isPrint()) {
        inserted = event->text().toStdString();
    } else {
        return false;
    }
    if (start == end && inserted.empty()) return false;
    const long firstLine = Send(SCI_LINEFROMPOSITION, start);
    const long lastLine = Send(SCI_LINEFROMPOSITION, end);
    const long touchedMark = Send(SCI_MARKERNEXT, firstLine, 1 << MARKER_END_LINE);
    if (touchedMark != -1 && touchedMark <= lastLine) return true;
    // The text after the key, its marks moved with the lines below the edit, the caret's line edited.
    const std::string_view text = TextView();
    std::string after;
    after.reserve(text.size() + inserted.size());
    after.append(text.substr(0, static_cast<size_t>(start)))
        .append(inserted)
        .append(text.substr(static_cast<size_t>(end)));
    const long linesAdded =
        static_cast<long>(std::count(inserted.begin(), inserted.end(), '\n')) - (lastLine - firstLine);
    const auto movedBelowEdit = [&](std::vector<long> lines) {
        for (long& line : lines) {
            if (line > lastLine) line += linesAdded;
        }
        return lines;
    };
    std::vector<long> edited = movedBelowEdit(MarkedLines(MARKER_EDITED_LINE));
    std::erase_if(edited, [&](long line) { return line >= firstLine && line <= lastLine; });
    edited.insert(std::lower_bound(edited.begin(), edited.end(), firstLine), firstLine);
    return !ide::SettleEndLinesAt(after, static_cast<std::size_t>(start) + inserted.size(),
                                  movedBelowEdit(MarkedLines(MARKER_END_LINE)), edited, ide::SettleMoment::Typing,
                                  static_cast<int>(Send(SCI_GETTABWIDTH)), nullptr)
                .Empty();
}

std::vector<long> CEditorView::MarkedLines(int marker) const {
    std::vector<long> lines;
    for (long line = Send(SCI_MARKERNEXT, 0, 1 << marker); line >= 0;
         line = Send(SCI_MARKERNEXT, line + 1, 1 << marker))
        lines.push_back(line);
    return lines;
}

void CEditorView::ReconcileEndLines(ide::SettleMoment moment) {
    std::vector<long> settled;
    const ide::SEndLineEdits edits = ide::SettleEndLinesAt(
        TextView(), static_cast<std::size_t>(Send(SCI_GETCURRENTPOS)), MarkedLines(MARKER_END_LINE),
        MarkedLines(MARKER_EDITED_LINE), moment, static_cast<int>(Send(SCI_GETTABWIDTH)), &settled);
    for (long line : settled) Send(SCI_MARKERDELETE, line, MARKER_EDITED_LINE);
    if (edits.Empty()) return;
    const CAidUndoStep undoStep(*this);
    ApplyEndLineEdits(edits);
}

void CEditorView::ApplyEndLineEdits(const ide::SEndLineEdits& edits) {
    const QScopedValueRollback<bool> aidEditing(Aids.editing, true);
    // From the last line up, so that each edit leaves the lines above it where they were; a line
    // added below a line comes before that line's own edit.
    struct SEdit {
        long line;
        int order;  // 1: an end line added below the line; 0: the line's own edit
        std::function<void()> make;
    };
    std::vector<SEdit> ordered;
    for (long line : edits.removed) {
        ordered.push_back({line, 0, [this, line] {
                               // The end line goes with the line end in front of it (behind it on the first line).
                               const long from = line > 0 ? Send(SCI_GETLINEENDPOSITION, line - 1) : 0;
                               const long to = line > 0 || line + 1 >= Send(SCI_GETLINECOUNT)
                                                   ? Send(SCI_GETLINEENDPOSITION, line)
                                                   : Send(SCI_POSITIONFROMLINE, line + 1);
                               Send(SCI_DELETERANGE, from, to - from);
                           }});
    }
    for (const ide::SEndLineEdits::SRewrite& rewrite : edits.rewritten) {
        ordered.push_back({rewrite.line, 0, [this, rewrite] {
                               const std::string text = LineText(rewrite.line);
                               const long lineStart = Send(SCI_POSITIONFROMLINE, rewrite.line);
                               const std::size_t first = text.find_first_not_of(" \t");
                               const std::size_t last = text.find_last_not_of(" \t");
                               if (first == std::string::npos) return;
                               const std::string_view word = ide::EndLineOf(rewrite.kind);
                               Send(SCI_SETTARGETSTART, lineStart + static_cast<long>(first));
                               Send(SCI_SETTARGETEND, lineStart + static_cast<long>(last) + 1);
                               SendText(SCI_REPLACETARGET, word.size(), word.data());
                           }});
    }
    for (const ide::SEndLineEdits::SAddition& addition : edits.added) {
        ordered.push_back({addition.below, 1, [this, addition] {
                               const std::string endLine =
                                   LineBreak() +
                                   ide::IndentationText(addition.indent, static_cast<int>(Send(SCI_GETTABWIDTH))) +
                                   std::string(ide::EndLineOf(addition.kind));
                               SendText(SCI_INSERTTEXT, Send(SCI_GETLINEENDPOSITION, addition.below), endLine.c_str());
                               Send(SCI_MARKERADD, addition.below + 1, MARKER_END_LINE);
                           }});
    }
    std::sort(ordered.begin(), ordered.end(),
              [](const SEdit& a, const SEdit& b) { return a.line != b.line ? a.line > b.line : a.order > b.order; });
    for (const SEdit& edit : ordered) edit.make();
}

void CEditorView::BeforeTextChange() {
    if (Aids.openStep) Aids.openStep->BeforeChange();
}

void CEditorView::SettleEndLines() {
    ReconcileEndLines(ide::SettleMoment::Saving);
}

void CEditorView::EditCommand(unsigned int message) {
    if (message == SCI_UNDO || message == SCI_REDO) {
        Send(message);
        return;
    }
    {
        const QScopedValueRollback<bool> inKey(Aids.inKey, true);
        const CAidUndoStep undoStep(*this);
        Send(message);
        ReconcileEndLines(ide::SettleMoment::Typing);
    }
    CaretSettled();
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
    // Enter at the line's end: the line is done, and an end line typed on it takes the place of the
    // editor's beside it. Enter inside the line splits it; the lines it leaves are settled after it.
    if (Send(SCI_GETCURRENTPOS) == Send(SCI_GETLINEENDPOSITION, line))
        ReconcileEndLines(ide::SettleMoment::BeforeEnter);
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
        Send(SCI_MARKERADD, line + 1, MARKER_END_LINE);
    }
    Send(SCI_GOTOPOS, caret + static_cast<long>(edit.caretOffset));
}

void CEditorView::OnUndoMark(int mark, bool redone) {
    if (mark >= 0) {
        m_stateAfterUndoRedo = static_cast<std::size_t>(mark);
    } else if (redone) {
        const long open = OpenerOfCloserMark(mark);
        m_insertedClosers.Add(open, open + 1);
    }
}

void CEditorView::RestoreStateAfterUndoRedo() {
    if (!m_stateAfterUndoRedo) return;
    const std::size_t index = *std::exchange(m_stateAfterUndoRedo, std::nullopt);
    if (index >= Aids.undoStates.size()) return;
    const SUndoState& state = Aids.undoStates[index];
    Send(SCI_MARKERDELETEALL, MARKER_END_LINE);
    for (long line : state.endLines) Send(SCI_MARKERADD, line, MARKER_END_LINE);
    Send(SCI_GOTOPOS, state.caret);
}

void CEditorView::CaretSettled() {
    RestoreStateAfterUndoRedo();
    const long caret = Send(SCI_GETCURRENTPOS);
    m_insertedClosers.CaretAt(caret);
    EmptyBlankLinesLeft(Send(SCI_LINEFROMPOSITION, caret));
    // The caret has left a line: what was typed on it counts now.
    if (const long line = Send(SCI_LINEFROMPOSITION, Send(SCI_GETCURRENTPOS)); line != m_caretLine) {
        ReconcileEndLines(ide::SettleMoment::Typing);
        m_caretLine = Send(SCI_LINEFROMPOSITION, Send(SCI_GETCURRENTPOS));
    }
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
        const QScopedValueRollback<bool> aidEditing(Aids.editing, true);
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
    for (QListWidget* list : findChildren<QListWidget*>()) {
        connect(list, &QListWidget::itemPressed, this, &CEditorView::OnListItemPressed, Qt::UniqueConnection);
        list->viewport()->installEventFilter(this);
    }
}

bool CEditorView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseButtonDblClick || m_inListDoubleClick)
        return QsciScintillaBase::eventFilter(watched, event);
    // The list handles the click while the step is open: the name and what the aids add to it.
    const QScopedValueRollback<bool> inDoubleClick(m_inListDoubleClick, true);
    const CAidUndoStep undoStep(*this);
    QCoreApplication::sendEvent(watched, event);
    return true;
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
