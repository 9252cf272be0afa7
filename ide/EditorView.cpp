// The source editor of one document.
#include "ide/EditorView.h"

#include "ide/core/editing/EditorKeywords.h"

#include "lib/CodePages.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

std::set<CEditorView*> OpenEditorViews;
bool EditDebugHintPending = false;
// Shared by every view, since all views of a document hear its changes and its undo history on the
// one user-interface thread.
CEditorView::SAidActivity CEditorView::Aids;

namespace {

// Scintilla colours are 0xBBGGRR.
constexpr long Black = 0x000000;
constexpr long White = 0xFFFFFF;
// Colours are read as 0xBBGGRR, so blue sits in the top byte: 0xFF0000 is pure blue here, not red,
// and Red below is 0x0000FF.
constexpr long Blue = 0xFF0000;
constexpr long Red = 0x0000FF;
constexpr long Green = 0x008000;
constexpr long Purple = 0x800080;
constexpr long DarkRed = 0x1515A3;
constexpr long Olive = 0x005050;
constexpr long LightBlue = 0xF4E5D1;

// Passed to SCI_STYLESETSIZE by SetStyle for every style this view colours, so all text shares one
// size.
constexpr int FontSize = 12;
// Consolas is not on Linux; the packaged monospace font stands in for it.
constexpr const char* FontName = "DejaVu Sans Mono";

// A lexer style number and its foreground colour; SetStyle always gives the style a White
// background.
struct SStyleColour {
    int style;
    long fore;
};

// The FreeBASIC lexer's styles and their colours.
constexpr SStyleColour StyleColours[] = {
    {0, Black},    // default text
    {1, Green},    // comment
    {2, Green},    // number
    {3, Blue},     // keyword (list 0)
    {10, Purple},  // built-in function (list 1)
    {4, DarkRed},  // string
    {6, Olive},    // operator
    {11, Olive},   // logical operator (list 2)
};
// Must match the comment entry of StyleColours; italics are set after the colours, in
// OnInitialUpdate.
constexpr int CommentStyle = 1;

struct SMargin {
    int type;
    int width;  // pixels; 0: four digits of the line-number font
    int mask;
};

// The index in this array is the margin number: margin 0 shows only breakpoint markers (mask 1 <<
// 2 = 4), margin 1 line numbers, margin 2 only the current-statement marker.
constexpr SMargin Margins[] = {
    {QsciScintillaBase::SC_MARGIN_SYMBOL, 20, 1 << MARKER_BREAKPOINT},
    {QsciScintillaBase::SC_MARGIN_NUMBER, 0, 0},
    {QsciScintillaBase::SC_MARGIN_SYMBOL, 16, 1 << MARKER_CURRENT},
};
// With a width of 0 in Margins, the line-number margin is this many widths of "9" in the
// line-number style; a 9-pixel digit gives 36 pixels.
constexpr int LineNumberDigits = 4;

// Any of these bits in an SCN_MODIFIED notification clears every highlight marker in OnModified.
constexpr int ModificationsThatMoveText = QsciScintillaBase::SC_MOD_INSERTTEXT | QsciScintillaBase::SC_MOD_DELETETEXT |
                                          QsciScintillaBase::SC_PERFORMED_UNDO | QsciScintillaBase::SC_PERFORMED_REDO |
                                          QsciScintillaBase::SC_MULTISTEPUNDOREDO;
constexpr int MouseDwellMilliseconds = 1000;

}  // namespace

// Each view enters OpenEditorViews here and leaves it in the destructor, so the set holds exactly
// the live views.
CEditorView::CEditorView(CEditorDoc* document, QWidget* parent) : QsciScintillaBase(parent), m_document(document) {
    OpenEditorViews.insert(this);
    connect(this, &QsciScintillaBase::SCN_UPDATEUI, this, &CEditorView::OnUpdateUI);
    connect(this, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int type, const char* text, int length, int, int, int, int, int token, int) {
                OnModified(position, type, text, length, token);
            });
    connect(this, &QsciScintillaBase::SCN_MARGINCLICK, this,
            [this](int position, int, int) { OnMarginClick(position); });
    connect(this, &QsciScintillaBase::SCN_CHARADDED, this, &CEditorView::OnCharAdded);
    connect(this, &QsciScintillaBase::SCN_AUTOCCOMPLETED, this, &CEditorView::OnAutoCCompleted);
    connect(this, &QsciScintillaBase::SCN_AUTOCSELECTIONCHANGE, this, &CEditorView::OnAutoCSelectionChange);
}

// The signal fires after the view has left OpenEditorViews, so listeners that rebuild breakpoints
// from the set no longer see this view's markers.
CEditorView::~CEditorView() {
    OpenEditorViews.erase(this);
    Q_EMIT BreakpointsChanged();
}

long CEditorView::Send(unsigned int message, unsigned long wParam, long lParam) const {
    return SendScintilla(message, wParam, lParam);
}

// wParam is cast to uintptr_t so that a single overload of SendScintilla, the one taking a text
// pointer, matches.
long CEditorView::SendText(unsigned int message, unsigned long wParam, const char* text) const {
    return SendScintilla(message, static_cast<uintptr_t>(wParam), text);
}

std::string CEditorView::Text() const {
    return std::string(TextView());
}

// SCI_GETCHARACTERPOINTER gives the control's contiguous buffer and SCI_GETLENGTH its byte count,
// so embedded NUL bytes stay in the view; a null pointer gives an empty view.
std::string_view CEditorView::TextView() const {
    const long length = Send(SCI_GETLENGTH);
    const auto* bytes = static_cast<const char*>(SendScintillaPtrResult(SCI_GETCHARACTERPOINTER));
    return bytes ? std::string_view(bytes, static_cast<size_t>(length)) : std::string_view();
}

// SCI_GETTEXTRANGE writes a terminating NUL, hence the extra byte that pop_back removes: start 10,
// end 14 makes a 5-byte buffer and returns 4 bytes.
std::string CEditorView::TextRange(long start, long end) const {
    if (end <= start) return {};
    std::string bytes(static_cast<size_t>(end - start) + 1, '\0');
    SendScintilla(SCI_GETTEXTRANGE, start, end, bytes.data());
    bytes.pop_back();
    return bytes;
}

// SCI_GETLINEENDPOSITION stops before "\r" or "\n", so the result never holds line-end bytes.
std::string CEditorView::LineText(long line) const {
    return TextRange(Send(SCI_POSITIONFROMLINE, line), Send(SCI_GETLINEENDPOSITION, line));
}

void CEditorView::SetText(const std::string& bytes) {
    Send(SCI_CLEARALL);
    // The explicit byte count keeps NUL bytes that a C-string call would cut off.
    SendText(SCI_APPENDTEXT, bytes.size(), bytes.data());
    // A text put in whole holds no end line of the editor's and nothing the child typed.
    Send(SCI_MARKERDELETEALL, MARKER_END_LINE);
    Send(SCI_MARKERDELETEALL, MARKER_EDITED_LINE);
    // The append above reaches MarksAfterEdit as a change from outside a key and sets this flag;
    // clearing it keeps the next OnUpdateUI from reconciling end lines over the loaded text.
    m_editedOutsideKey = false;
}

// Only CRLF mode gives "\r\n"; LF and CR modes both give "\n".
std::string CEditorView::LineBreak() const {
    return Send(SCI_GETEOLMODE) == SC_EOL_CRLF ? "\r\n" : "\n";
}

void CEditorView::SetStyle(int style, long fore) {
    Send(SCI_STYLESETFORE, style, fore);
    Send(SCI_STYLESETBACK, style, White);
    Send(SCI_STYLESETSIZE, style, FontSize);
    SendText(SCI_STYLESETFONT, style, FontName);
}

// Order matters: STYLE_DEFAULT is set before SCI_STYLECLEARALL copies it into every style, and the
// per-style colours come after, which the clear would otherwise wipe out.
void CEditorView::OnInitialUpdate() {
    ide::SBuiltinWords builtins = ide::BuiltinWords();
    // Only the declarations are moved out; builtins.keywords is still used below for keyword list
    // 1.
    m_callTips = std::move(builtins.declarations);
    Send(SCI_SETLEXER, SCLEX_FREEBASIC);
    // Keyword lists 0, 1 and 2 are lexed as styles 3, 10 and 11, which StyleColours colours blue,
    // purple and olive.
    SendText(SCI_SETKEYWORDS, 0, ide::LanguageKeywords().c_str());
    SendText(SCI_SETKEYWORDS, 1, builtins.keywords.c_str());
    SendText(SCI_SETKEYWORDS, 2, ide::LogicalOperatorKeywords().c_str());

    SetStyle(STYLE_DEFAULT, Black);
    Send(SCI_STYLECLEARALL);
    Send(SCI_SETUSETABS, 1);
    Send(SCI_SETTABINDENTS, 1);
    Send(SCI_SETTABWIDTH, 4);
    for (const SStyleColour& colour : StyleColours) SetStyle(colour.style, colour.fore);
    Send(SCI_STYLESETITALIC, CommentStyle, 1);

    for (int margin = 0; margin < static_cast<int>(std::size(Margins)); ++margin) {
        const SMargin& m = Margins[margin];
        const long width = m.width ? m.width : LineNumberDigits * SendText(SCI_TEXTWIDTH, STYLE_LINENUMBER, "9");
        Send(SCI_SETMARGINTYPEN, margin, m.type);
        Send(SCI_SETMARGINWIDTHN, margin, width);
        Send(SCI_SETMARGINMASKN, margin, m.mask);
        // Every margin is click-sensitive, so a click in any of the three reaches OnMarginClick
        // and toggles a breakpoint.
        Send(SCI_SETMARGINSENSITIVEN, margin, 1);
    }

    Send(SCI_MARKERDEFINE, MARKER_CURRENT, SC_MARK_ARROW);
    Send(SCI_MARKERSETFORE, MARKER_CURRENT, White);
    Send(SCI_MARKERSETBACK, MARKER_CURRENT, Blue);
    Send(SCI_MARKERDEFINE, MARKER_BREAKPOINT, SC_MARK_CIRCLE);
    Send(SCI_MARKERSETFORE, MARKER_BREAKPOINT, White);
    Send(SCI_MARKERSETBACK, MARKER_BREAKPOINT, Red);
    Send(SCI_MARKERDEFINE, MARKER_HIGHLIGHT, SC_MARK_BACKGROUND);
    Send(SCI_MARKERSETBACK, MARKER_HIGHLIGHT, LightBlue);
    // End-line and edited marks draw nothing; they ride on the lines as the control moves them,
    // which keeps them attached through edits.
    Send(SCI_MARKERDEFINE, MARKER_END_LINE, SC_MARK_EMPTY);
    Send(SCI_MARKERDEFINE, MARKER_EDITED_LINE, SC_MARK_EMPTY);

    // The completion list is one newline-separated string, and typing "(" while it is open accepts
    // the selected name.
    Send(SCI_AUTOCSETSEPARATOR, '\n');
    SendText(SCI_AUTOCSETFILLUPS, 0, "(");
    Send(SCI_AUTOCSETIGNORECASE, 1);
    Send(SCI_SETMOUSEDWELLTIME, MouseDwellMilliseconds);
    // A new program has the platform's line ends; an opened file keeps its own (CEditorDoc).
    Send(SCI_SETEOLMODE, SC_EOL_LF);
    // The horizontal scroll bar appears only for lines wider than the window.
    Send(SCI_SETSCROLLWIDTH, 1);
    // Starting the width at 1, tracking widens the scroll area to the widest line drawn so far.
    Send(SCI_SETSCROLLWIDTHTRACKING, 1);
}

// Only this line's text before the position is scanned, and a position at the line's start counts
// as code.
ide::LineContext CEditorView::ContextAt(long position) const {
    const long lineStart = Send(SCI_POSITIONFROMLINE, Send(SCI_LINEFROMPOSITION, position));
    if (lineStart >= position) return ide::LineContext::Code;
    return ide::ContextAfter(TextRange(lineStart, position));
}

void CEditorView::ToggleBreakpoint(int line) {
    if (Send(SCI_MARKERGET, line - 1) & (1 << MARKER_BREAKPOINT)) {
        Send(SCI_MARKERDELETE, line - 1, MARKER_BREAKPOINT);
    } else {
        Send(SCI_MARKERADD, line - 1, MARKER_BREAKPOINT);
    }
    Q_EMIT BreakpointsChanged();
}

// The word is looked up only in code; a caret on no word gives equal bounds and so an empty key.
void CEditorView::ShowHelpForWordAtCaret() {
    const long caret = Send(SCI_GETCURRENTPOS);
    if (ContextAt(caret) != ide::LineContext::Code) return;
    const long start = Send(SCI_WORDSTARTPOSITION, caret, 1);
    const long end = Send(SCI_WORDENDPOSITION, caret, 1);
    // The key goes out in the active code page, not the control's UTF-8.
    Q_EMIT HelpWanted(lib::Utf8ToCodePage(TextRange(start, end), lib::ActiveCodePage()));
}

void CEditorView::keyPressEvent(QKeyEvent* event) {
    // F9 and F1 are matched whatever the modifiers and never reach TypeKey or the control.
    if (event->key() == Qt::Key_F9) {
        ToggleBreakpoint(static_cast<int>(Send(SCI_LINEFROMPOSITION, Send(SCI_GETCURRENTPOS))) + 1);
        return;
    }
    if (event->key() == Qt::Key_F1) {
        ShowHelpForWordAtCaret();
        return;
    }
    TypeKey(event);
}

void CEditorView::mouseReleaseEvent(QMouseEvent* event) {
    // The base handler moves the caret first, so CaretSettled sees where the click left it.
    QsciScintillaBase::mouseReleaseEvent(event);
    CaretSettled();
}

void CEditorView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    // Cut and Paste change the text and go through EditCommand to form one undo step with their
    // end-line edits; Copy changes nothing and goes straight to the control.
    menu.addAction(QStringLiteral("Cu&t\tCtrl+X"), this, [this] { EditCommand(SCI_CUT); });
    menu.addAction(QStringLiteral("&Copy\tCtrl+C"), this, [this] { Send(SCI_COPY); });
    menu.addAction(QStringLiteral("&Paste\tCtrl+V"), this, [this] { EditCommand(SCI_PASTE); });
    menu.exec(event->globalPos());
}

void CEditorView::OnUpdateUI(int updated) {
    // Highlights survive updates that include content changes and are cleared on the others, such
    // as caret or scroll moves.
    if (!(updated & SC_UPDATE_CONTENT)) Send(SCI_MARKERDELETEALL, MARKER_HIGHLIGHT);
    // An undo or redo from elsewhere than a key (the Edit commands) is done by now.
    RestoreStateAfterUndoRedo();
    // The child changed the text by the mouse (dragged, dropped, pasted with the middle button).
    if (std::exchange(m_editedOutsideKey, false)) ReconcileEndLines(ide::SettleMoment::Typing);
    const long caret = Send(SCI_GETCURRENTPOS);
    // caret >= 1 guards the read of the byte before the caret; a ")" there closes the call tip.
    if (caret >= 1 && Send(SCI_GETCHARAT, caret - 1) == ')') Send(SCI_CALLTIPCANCEL);
}

void CEditorView::OnModified(int position, int modificationType, const char* text, int length, int token) {
    // Undo and redo replay recorded edits, so they neither open the aids' step nor count as the
    // child's edits below.
    const bool undoOrRedo = modificationType & (SC_PERFORMED_UNDO | SC_PERFORMED_REDO);
    if (modificationType & ModificationsThatMoveText) Send(SCI_MARKERDELETEALL, MARKER_HIGHLIGHT);
    if (!undoOrRedo && (modificationType & (SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE))) BeforeTextChange();
    // The marks of the line that will remain must be read before the control joins the lines and
    // merges their marks.
    if (modificationType & SC_MOD_BEFOREDELETE) MarksBeforeDelete(position, length, !undoOrRedo && !Aids.editing);
    if (modificationType & SC_MOD_INSERTTEXT) {
        // Both trackers shift their stored positions by each insertion and deletion, so they must
        // see every change, undo and redo included.
        m_insertedClosers.Inserted(position, length);
        m_writtenIndentation.Inserted(position, length);
    }
    if (modificationType & SC_MOD_DELETETEXT) {
        m_insertedClosers.Deleted(position, length);
        m_writtenIndentation.Deleted(position, length);
    }
    if (modificationType & (SC_MOD_INSERTTEXT | SC_MOD_DELETETEXT))
        MarksAfterEdit(position, modificationType, length, text, !undoOrRedo && !Aids.editing);
    // Container marks carry the index into Aids.undoStates that OnUndoMark uses.
    if (modificationType & SC_MOD_CONTAINER) OnUndoMark(token, modificationType & SC_PERFORMED_REDO);
}

bool CEditorView::HasMarker(long line, int marker) const {
    return (Send(SCI_MARKERGET, line) & (1 << marker)) != 0;
}

// Nothing is sent when the line already has the wanted state, so this never adds a second copy of
// the marker or deletes one that is absent.
void CEditorView::SetMarker(long line, int marker, bool on) {
    if (on == HasMarker(line, marker)) return;
    if (on) {
        Send(SCI_MARKERADD, line, marker);
    } else {
        Send(SCI_MARKERDELETE, line, marker);
    }
}

void CEditorView::MarksBeforeDelete(int position, int length, bool byChild) {
    // Deleting line ends joins lines, and the control then gives the line left every mark of the
    // lines joined into it. Which line's text the line left holds decides its marks instead: the last
    // line's when whole lines above it went, the first line's when whole lines below it went; a line
    // that lost part of its text is the child's.
    const long first = Send(SCI_LINEFROMPOSITION, position);
    const long last = Send(SCI_LINEFROMPOSITION, position + length);
    const bool linesAboveGo = first != last && position == Send(SCI_POSITIONFROMLINE, first) &&
                              position + length == Send(SCI_POSITIONFROMLINE, last);
    const bool linesBelowGo = first != last && position == Send(SCI_GETLINEENDPOSITION, first) &&
                              position + length == Send(SCI_GETLINEENDPOSITION, last);
    const long kept = linesAboveGo ? last : first;
    // A child's deletion inside a line's text clears its end-line mark and marks it edited.
    const bool touched = byChild && !linesAboveGo && !linesBelowGo;
    m_marksAfterDelete = {HasMarker(kept, MARKER_END_LINE) && !touched, HasMarker(kept, MARKER_EDITED_LINE) || touched};
}

void CEditorView::MarksAfterEdit(int position, int modificationType, int length, const char* text, bool byChild) {
    // Marks saved in MarksBeforeDelete go on the one line the deletion leaves, whoever made the
    // edit.
    if (modificationType & SC_MOD_DELETETEXT) {
        const long line = Send(SCI_LINEFROMPOSITION, position);
        SetMarker(line, MARKER_END_LINE, m_marksAfterDelete.endLine);
        SetMarker(line, MARKER_EDITED_LINE, m_marksAfterDelete.edited);
    }
    if (!byChild) return;
    if (!Aids.inKey) m_editedOutsideKey = true;
    // Deletions, empty inserts and a null text stop here.
    if (!(modificationType & SC_MOD_INSERTTEXT) || length <= 0 || !text) return;
    // The lines the inserted text lands on are the child's, but for a line it only broke off
    // whole: the text in front of a line break put at a line's end, or behind one put at its start.
    const std::string_view inserted(text, static_cast<size_t>(length));
    const long first = Send(SCI_LINEFROMPOSITION, position);
    const long last = Send(SCI_LINEFROMPOSITION, position + length);
    const bool firstKept =
        (inserted.front() == '\r' || inserted.front() == '\n') && position == Send(SCI_GETLINEENDPOSITION, first);
    const bool lastKept = last > first && inserted.back() == '\n' && position == Send(SCI_POSITIONFROMLINE, first);
    for (long line = first; line <= last; ++line) {
        if ((line == first && firstKept) || (line == last && lastKept)) continue;
        SetMarker(line, MARKER_END_LINE, false);
        SetMarker(line, MARKER_EDITED_LINE, true);
    }
}

void CEditorView::OnMarginClick(int position) {
    // position is the start of the clicked line, so its 0-based line plus 1 is what
    // ToggleBreakpoint expects.
    ToggleBreakpoint(static_cast<int>(Send(SCI_LINEFROMPOSITION, position)) + 1);
}
