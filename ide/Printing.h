// Printing the text of an editor: with the print dialog, straight to the default printer
// (Quick Print), as a preview, and the page set-up.
#pragma once

class CEditorView;
class QWidget;

void PrintView(CEditorView* view, bool withDialog);
void PrintPreview(CEditorView* view);
void PrintSetup(QWidget* parent);
