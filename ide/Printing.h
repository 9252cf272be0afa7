// Printing the text of a Scintilla control (an editor): with the print dialog, straight to the
// default printer (Quick Print), as a preview, and the page set-up.
#pragma once

class IPrompts;
class QsciScintillaBase;
class QWidget;

// A printer that is not ready is told through prompts.
void PrintView(QsciScintillaBase* control, bool withDialog, IPrompts& prompts);
void PrintPreview(QsciScintillaBase* control);
void PrintSetup(QWidget* parent);
