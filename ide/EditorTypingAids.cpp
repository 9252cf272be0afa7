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
#include <QListWidget>
#include <QScopeGuard>
#include <QtGlobal>

#include <exception>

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
    switch (ide::ActionForTypedCharacter(character, ContextAt(position - 1))) {
        case ide::TypedAction::NewLine: {
            // The aid's edit is an undo step of its own, after the line break typed.
            Send(SCI_BEGINUNDOACTION);
            const auto endUndoStep = qScopeGuard([this] { Send(SCI_ENDUNDOACTION); });
            IndentNewLine(line);
            break;
        }
        case ide::TypedAction::CloseParenthesis:
            CloseParenthesis(line, position);
            break;
        case ide::TypedAction::CloseSquareBracket:
            SendText(SCI_ADDTEXT, 1, "]");
            Send(SCI_GOTOPOS, position);
            m_insertedClosers.Add(line, position - 1, position);
            break;
        case ide::TypedAction::CloseQuote:
            SendText(SCI_ADDTEXT, 1, "\"");
            Send(SCI_GOTOPOS, position);
            m_insertedClosers.Add(line, position - 1, position);
            break;
        case ide::TypedAction::AssetQuotes:
            SendText(SCI_ADDTEXT, 2, "\"\"");
            Send(SCI_GOTOPOS, position + 1);
            m_insertedClosers.Add(line, position, position + 1);
            m_insertedClosers.AddTypedAhead(line, position);
            ShowAssetList();
            break;
        case ide::TypedAction::NameCompletion:
            CompleteName();
            break;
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
        m_insertedClosers.StepOver(typed[0].toLatin1(), line, caret, LineText(line), lineStart);
    if (!stepTo) return false;
    Send(SCI_AUTOCCANCEL);
    Send(SCI_GOTOPOS, *stepTo);
    return true;
}

void CEditorView::PrepareEnter(QKeyEvent* event) {
    if ((event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) ||
        (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return;
    switch (ide::ActionForEnter(Send(SCI_AUTOCACTIVE) != 0, m_listMovedThrough)) {
        case ide::EnterAction::AcceptCompletion:
            return;
        case ide::EnterAction::CloseListAndBreakLine:
            Send(SCI_AUTOCCANCEL);
            break;
        case ide::EnterAction::BreakLine:
            break;
    }
    // The line break is an undo step of its own, not part of the typing before it.
    Send(SCI_BEGINUNDOACTION);
    Send(SCI_ENDUNDOACTION);
    const long caret = Send(SCI_GETCURRENTPOS);
    if (Send(SCI_GETANCHOR) != caret) return;
    const long line = Send(SCI_LINEFROMPOSITION, caret);
    Send(SCI_GOTOPOS, m_insertedClosers.BreakPosition(line, caret, LineText(line), Send(SCI_POSITIONFROMLINE, line)));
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
    if (!edit.endLine.empty()) SendText(SCI_INSERTTEXT, Send(SCI_GETLINEENDPOSITION, line), edit.endLine.c_str());
    Send(SCI_GOTOPOS, caret + static_cast<long>(edit.caretOffset));
}

// position: behind the "(" just typed.
void CEditorView::CloseParenthesis(long line, long position) {
    const long wordStart = Send(SCI_WORDSTARTPOSITION, position - 1, 1);
    const long wordEnd = Send(SCI_WORDENDPOSITION, position - 1, 1);
    const ide::SParenthesisEdit edit = ide::ParenthesisEdit(m_callTips, TextRange(wordStart, wordEnd));
    SendText(SCI_ADDTEXT, 1, ")");
    if (!edit.tip.empty()) SendText(SCI_CALLTIPSHOW, Send(SCI_GETCURRENTPOS), edit.tip.c_str());
    Send(SCI_GOTOPOS, edit.caretBehindClose ? position + 1 : position);
    m_insertedClosers.Add(line, position - 1, position);
    if (edit.caretBehindClose) m_insertedClosers.AddTypedAhead(line, position);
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
