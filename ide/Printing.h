// Printing the text of an editor: with the print dialog, straight to the default printer
// (Quick Print), as a preview, and the page set-up.
#pragma once

class CEditorView;
class IPrompts;
class QWidget;

// A printer that is not ready is told through prompts.
void PrintView(CEditorView* view, bool withDialog, IPrompts& prompts);
void PrintPreview(CEditorView* view);
void PrintSetup(QWidget* parent);
