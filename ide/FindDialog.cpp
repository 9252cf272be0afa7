// Find and Replace in the current editor.
#include "ide/FindDialog.h"

#include "ide/EditorView.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Each click asks the callback for the current editor, so Find Next works in whichever editor is
// active at that moment; FindNext returns at once when the callback gives null.
CFindDialog::CFindDialog(QWidget* parent, std::function<CEditorView*()> activeView)
    : QDialog(parent), m_activeView(std::move(activeView)) {
    auto* grid = new QGridLayout(this);
    // The replace label, field and both replace buttons sit in rows 1 and 2, and Open hides them
    // for Find, so without this constraint the dialog would keep the taller size.
    grid->setSizeConstraint(QLayout::SetFixedSize);  // shrinks when the replace row is hidden
    m_findText = new QLineEdit(this);
    m_replaceText = new QLineEdit(this);
    m_replaceLabel = new QLabel(QStringLiteral("Re&place with:"), this);
    m_replaceLabel->setBuddy(m_replaceText);
    auto* findLabel = new QLabel(QStringLiteral("Fi&nd what:"), this);
    findLabel->setBuddy(m_findText);
    m_matchCase = new QCheckBox(QStringLiteral("Match &case"), this);
    m_wholeWord = new QCheckBox(QStringLiteral("Match &whole word only"), this);
    auto* findNext = new QPushButton(QStringLiteral("&Find Next"), this);
    findNext->setDefault(true);
    m_replaceButton = new QPushButton(QStringLiteral("&Replace"), this);
    m_replaceAllButton = new QPushButton(QStringLiteral("Replace &All"), this);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    grid->addWidget(findLabel, 0, 0);
    grid->addWidget(m_findText, 0, 1);
    grid->addWidget(findNext, 0, 2);
    grid->addWidget(m_replaceLabel, 1, 0);
    grid->addWidget(m_replaceText, 1, 1);
    grid->addWidget(m_replaceButton, 1, 2);
    grid->addWidget(m_matchCase, 2, 0, 1, 2);
    grid->addWidget(m_replaceAllButton, 2, 2);
    grid->addWidget(m_wholeWord, 3, 0, 1, 2);
    grid->addWidget(close, 3, 2);
    connect(findNext, &QPushButton::clicked, this, [this] { FindNext(m_activeView()); });
    connect(m_replaceButton, &QPushButton::clicked, this, &CFindDialog::Replace);
    connect(m_replaceAllButton, &QPushButton::clicked, this, &CFindDialog::ReplaceAll);
    connect(close, &QPushButton::clicked, this, &QDialog::hide);
}

// A multi-line or empty selection leaves the find field as it was. So does a null view, which also
// leaves the dialog unshown. The replace row's four widgets are shown or hidden together, so one
// dialog serves both commands.
void CFindDialog::Open(CEditorView* view, bool replace) {
    if (!view) return;
    const long start = view->Send(QsciScintillaBase::SCI_GETSELECTIONSTART);
    const long end = view->Send(QsciScintillaBase::SCI_GETSELECTIONEND);
    const std::string selected = view->TextRange(start, end);
    if (!selected.empty() && selected.find('\n') == std::string::npos)
        m_findText->setText(QString::fromStdString(selected));
    setWindowTitle(replace ? QStringLiteral("Replace") : QStringLiteral("Find"));
    for (QWidget* widget :
         std::initializer_list<QWidget*>{m_replaceLabel, m_replaceText, m_replaceButton, m_replaceAllButton}) {
        widget->setVisible(replace);
    }
    show();
    raise();
    activateWindow();
    m_findText->setFocus();
    m_findText->selectAll();
}

int CFindDialog::SearchFlags() const {
    return (m_matchCase->isChecked() ? QsciScintillaBase::SCFIND_MATCHCASE : 0) |
           (m_wholeWord->isChecked() ? QsciScintillaBase::SCFIND_WHOLEWORD : 0);
}

// The search starts at the selection end so that a selected match is not found again. Two target
// ranges are tried in order. With 100 characters and the selection ending at 40, it searches
// 40–100 first, then 0–40. The first hit is selected from its start to the target end that the
// search leaves behind.
bool CFindDialog::FindNext(CEditorView* view) {
    const std::string text = m_findText->text().toStdString();
    if (!view || text.empty()) return false;
    // The flags must be set before each search, because the checkboxes may have changed since the
    // last one.
    view->Send(QsciScintillaBase::SCI_SETSEARCHFLAGS, SearchFlags());
    const long length = view->Send(QsciScintillaBase::SCI_GETLENGTH);
    const long from = view->Send(QsciScintillaBase::SCI_GETSELECTIONEND);
    for (const auto& [start, end] : {std::pair{from, length}, std::pair{0L, from}}) {
        view->Send(QsciScintillaBase::SCI_SETTARGETRANGE, start, end);
        const long found = view->SendText(QsciScintillaBase::SCI_SEARCHINTARGET, text.size(), text.c_str());
        if (found >= 0) {
            view->Send(QsciScintillaBase::SCI_SETSEL, found, view->Send(QsciScintillaBase::SCI_GETTARGETEND));
            return true;
        }
    }
    return false;
}

// The target range is set to the selection, so the search can only succeed inside it. The
// selection is replaced only when the match starts at the selection's start and ends at its end.
void CFindDialog::Replace() {
    CEditorView* view = m_activeView();
    if (!view) return;
    const long start = view->Send(QsciScintillaBase::SCI_GETSELECTIONSTART);
    const long end = view->Send(QsciScintillaBase::SCI_GETSELECTIONEND);
    view->Send(QsciScintillaBase::SCI_SETTARGETRANGE, start, end);
    view->Send(QsciScintillaBase::SCI_SETSEARCHFLAGS, SearchFlags());
    const std::string text = m_findText->text().toStdString();
    // Replace the selection only when it is a match; then go on to the next one.
    if (start != end && view->SendText(QsciScintillaBase::SCI_SEARCHINTARGET, text.size(), text.c_str()) == start &&
        view->Send(QsciScintillaBase::SCI_GETTARGETEND) == end) {
        const std::string replacement = m_replaceText->text().toStdString();
        view->SendText(QsciScintillaBase::SCI_REPLACETARGET, replacement.size(), replacement.c_str());
        // The replaced text becomes the selection, so FindNext starts searching after it. A
        // replacement that contains the find text is therefore not matched again. Positions here
        // are byte offsets, hence the byte length of the UTF-8 replacement.
        view->Send(QsciScintillaBase::SCI_SETSEL, start, start + static_cast<long>(replacement.size()));
    }
    FindNext(view);
}

// Every replacement is grouped into one undo step. The range end is read again on each pass,
// because each replacement changes the document length.
void CFindDialog::ReplaceAll() {
    CEditorView* view = m_activeView();
    const std::string text = m_findText->text().toStdString();
    if (!view || text.empty()) return;
    const std::string replacement = m_replaceText->text().toStdString();
    view->Send(QsciScintillaBase::SCI_SETSEARCHFLAGS, SearchFlags());
    view->Send(QsciScintillaBase::SCI_BEGINUNDOACTION);
    long from = 0;
    while (true) {
        view->Send(QsciScintillaBase::SCI_SETTARGETRANGE, from, view->Send(QsciScintillaBase::SCI_GETLENGTH));
        if (view->SendText(QsciScintillaBase::SCI_SEARCHINTARGET, text.size(), text.c_str()) < 0) break;
        view->SendText(QsciScintillaBase::SCI_REPLACETARGET, replacement.size(), replacement.c_str());
        // The next search starts at the end of the inserted text. With find "a" and replace "aa"
        // on "aXa", the first pass gives "aaXa" and from 2, so the next match is at 3, not inside
        // the new "aa".
        from = view->Send(QsciScintillaBase::SCI_GETTARGETEND);
    }
    view->Send(QsciScintillaBase::SCI_ENDUNDOACTION);
}
