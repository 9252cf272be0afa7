// The source editor of one document: a Scintilla control set up for Brambly's BASIC, with its
// colours, three margins, the breakpoint, current-statement and highlight markers, F1 help on
// the word at the caret and F9 / margin clicks for breakpoints. What it needs shown elsewhere
// (help topics, asset previews, the changed breakpoints) it asks for by its signals; its
// document tells it the file's path.
#pragma once

#include "ide/core/editing/BlockStructure.h"
#include "ide/core/editing/CallTips.h"
#include "ide/core/editing/InsertedClosers.h"
#include "ide/core/editing/LineContext.h"
#include "ide/core/editing/TypedCharacter.h"
#include "ide/core/editing/UntouchedInserts.h"

#include <Qsci/qsciscintillabase.h>

#include <QString>

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class CEditorDoc;

inline constexpr int MARKER_CURRENT = 1;
inline constexpr int MARKER_BREAKPOINT = 2;
inline constexpr int MARKER_HIGHLIGHT = 3;
// Not shown: the end lines the editor wrote itself, and the lines the child changed whose opener
// may still need its end line.
inline constexpr int MARKER_END_LINE = 4;
inline constexpr int MARKER_EDITED_LINE = 5;

class CEditorView : public QsciScintillaBase {
    Q_OBJECT
public:
    explicit CEditorView(CEditorDoc* document, QWidget* parent = nullptr);
    ~CEditorView() override;

    CEditorDoc* GetDocument() const { return m_document; }
    // The path of the document's file; empty for an untitled document.
    void SetDocumentPath(const QString& path) { m_documentPath = path; }

    // Sets up lexer, styles, margins and markers; runs once, when the view is first shown.
    void OnInitialUpdate();

    // Adds a breakpoint on the 1-based line, or removes the one there.
    void ToggleBreakpoint(int line);

    // Scintilla messages with typed arguments (the control's own overloads are ambiguous).
    long Send(unsigned int message, unsigned long wParam = 0, long lParam = 0) const;
    long SendText(unsigned int message, unsigned long wParam, const char* text) const;

    // The document's bytes, exactly (NUL bytes included).
    std::string Text() const;
    // The same without a copy, valid until the next edit.
    std::string_view TextView() const;
    // The bytes from start up to end.
    std::string TextRange(long start, long end) const;
    // The bytes of the line without its line end.
    std::string LineText(long line) const;
    // Replaces the document's bytes, exactly.
    void SetText(const std::string& bytes);
    // The line break that Enter and the typing aids write: the document's own line ends.
    std::string LineBreak() const;

    // Whether the position lies in a comment, in a string or in code.
    ide::LineContext ContextAt(long position) const;

    // Brings the editor's end lines in line with the blocks before the text is saved or compiled:
    // as when the caret leaves its line, also for the caret's own line.
    void SettleEndLines();
    // Runs an editing command of the control (paste, cut, delete...) as one undo step together with
    // what it makes of the editor's end lines.
    void EditCommand(unsigned int message);

Q_SIGNALS:
    // The help topic (code-page text) to show in the Help tab.
    void HelpWanted(const std::string& key);
    // The asset file (code-page path) to preview in the Help tab.
    void AssetPreviewWanted(const std::string& path);
    // A breakpoint was set or taken away, or the view with its breakpoints is going.
    void BreakpointsChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // A double click on the completion list takes its name, with the brackets, as one undo step.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetStyle(int style, long fore);
    void ShowHelpForWordAtCaret();

    void OnUpdateUI(int updated);
    void OnModified(int position, int modificationType, const char* text, int length, int token);
    void OnMarginClick(int position);
    // The typing aids.
    void OnCharAdded(int character);
    void OnAutoCCompleted(const char* text, int position, int character, int method);
    void OnAutoCSelectionChange(const char* text, int id, int position);
    void AddedCharacter(int character);
    // Steps over a closer the aids put in instead of typing it again; false when the character
    // is to be typed.
    bool StepOverTypedCloser(const QString& typed);
    // Backspace right behind an opener whose closer the aids put right behind it takes both;
    // false when the key is Scintilla's.
    bool DeleteEmptyPair(QKeyEvent* event);
    // A key typed into the editor, with the aids around Scintilla's own handling of it.
    void TypeKey(QKeyEvent* event);
    // Before Scintilla handles a key: whether the completion list takes it to accept its name.
    // Enter and "(" take it only after a move through the list, Tab only while the word is not a
    // whole name yet; Home and End, and Enter and "(" before a move, close the list.
    bool ListTakesKey(QKeyEvent* event);
    // Whether the word before the caret is a whole name already (ide::IsWholeName).
    bool WordBeforeCaretIsWholeName() const;
    // Whether the key needs an undo step of its own, opened before it: it edits a line the editor
    // wrote (or joins one to the lines above it), or so that the editor's end lines change with it,
    // which must then be undone together with the key, their marks with them. Typing elsewhere
    // groups into undo steps as Scintilla groups it.
    bool KeyNeedsOwnStep(QKeyEvent* event) const;
    // The lines that carry the marker.
    std::vector<long> MarkedLines(int marker) const;
    // Makes the end-line edits that the structure asks for at this moment. Inside an open undo step
    // they join it; otherwise they are an undo step of their own.
    void ReconcileEndLines(ide::SettleMoment moment);
    void ApplyEndLineEdits(const ide::SEndLineEdits& edits);
    // Keeps the marks of the editor's end lines and of the edited lines in step with an edit; an
    // edit by the child takes the end-line mark off the lines it changes.
    void MarksBeforeDelete(int position, int length, bool byChild);
    void MarksAfterEdit(int position, int modificationType, int length, const char* text, bool byChild);
    bool HasMarker(long line, int marker) const;
    // The text is about to change, not by undo or redo: the aids' undo step open, if any, marks
    // the state before it.
    void BeforeTextChange();
    void SetMarker(long line, int marker, bool on);
    // Before Scintilla handles Enter: moves the caret behind the closers the aids put at the end
    // of its line, and settles the end lines as the line is done (an end line typed on it takes the
    // place of the editor's beside it).
    void PrepareEnter(QKeyEvent* event);
    void IndentNewLine(long line);
    // After a key or a click has moved the caret: puts it where an undone or redone aid had it,
    // forgets closers typed ahead that it left, empties the lines the aids indented that it left
    // without anything typed on them, and settles the end lines once it has left its line.
    void CaretSettled();
    // A mark of an aid's undo step met by an undo or redo (see CAidUndoStep).
    void OnUndoMark(int mark, bool redone);
    // Puts the caret and the end-line marks where an undone or redone aid's step had them.
    void RestoreStateAfterUndoRedo();
    void EmptyBlankLinesLeft(long caretLine);
    // After "(" typed in front of position: the call tip of the word before it.
    ide::SParenthesisEdit ParenthesisEditAt(long position) const;
    void ShowCallTip(long position);
    void CloseParenthesis(long position);
    void ShowAssetList();
    // Shows m_completionList; typedLength is how much of the word before the caret is typed.
    void ShowList(long typedLength);
    void OnListItemPressed();
    void CompleteName();
    void PreviewAsset(const std::string& item);
    // The saved program's path in code-page text; empty for an untitled document.
    std::string DocumentPath() const;

    CEditorDoc* m_document;
    QString m_documentPath;
    ide::CallTipMap m_callTips;  // function name -> its declaration
    bool m_assetListShown = false;
    bool m_inAssetPreview = false;
    std::string m_completionList;
    bool m_listMovedThrough = false;  // the child moved through the completion list on screen
    ide::CInsertedClosers m_insertedClosers;
    ide::CUntouchedInserts m_writtenIndentation;  // the indentation the aids gave new lines

    // The caret and the marked end lines at an edge of one of the aids' undo steps.
    struct SUndoState {
        long caret;
        std::vector<long> endLines;
    };
    class CAidUndoStep;
    // What the aids are doing right now, shared by all views: the views of one document all hear
    // its changes and its undo history, and all of them run on the user-interface thread.
    struct SAidActivity {
        std::vector<SUndoState> undoStates;  // by the number their undo marks carry
        CAidUndoStep* openStep = nullptr;    // the aids' undo step being made, if any
        bool editing = false;                // the edits under way are the aids' own, not the child's
        bool inKey = false;                  // a key is being handled
    };
    static SAidActivity Aids;
    // The state an undo or redo in progress restores once it is done.
    std::optional<std::size_t> m_stateAfterUndoRedo;
    bool m_inListDoubleClick = false;  // a double click on the completion list is being handled
    bool m_editedOutsideKey = false;   // the child changed the text by the mouse since the last look
    // The marks of the line that the deletion under way leaves.
    struct SLineMarks {
        bool endLine = false;
        bool edited = false;
    };
    SLineMarks m_marksAfterDelete;
    long m_caretLine = 0;  // the caret's line when last looked at
};

// Every live editor view.
extern std::set<CEditorView*> OpenEditorViews;

// Set by the Debug command until the debugged program ends; the view shows its hint once.
extern bool EditDebugHintPending;
