// The editor's typing aids: indentation and block ends, closing brackets and quotes, call tips
// and completion lists. The aids themselves come later; the notifications already arrive here.
#include "ide/EditorView.h"

void CEditorView::OnCharAdded(int character) {}

void CEditorView::OnAutoCCompleted(const char* text, int position, int character, int method) {}

void CEditorView::OnAutoCSelectionChange(const char* text, int id, int position) {}
