// The ribbon at the top of the main window.
#include "ide/Ribbon.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int LargeIconSize = 32;
constexpr int SmallIconSize = 16;
// Small items stack this many to a column, and a large button spans this many rows so it is as
// tall as a full column.
constexpr int StackedItemsPerColumn = 3;
// The application button is a square of this many pixels.
constexpr int ApplicationButtonSize = 45;

}  // namespace

CRibbonPanel::CRibbonPanel(const QString& caption, QWidget* parent) : QFrame(parent) {
    setObjectName("RibbonPanel");
    setFrameShape(QFrame::StyledPanel);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 3, 4, 1);
    outer->setSpacing(1);
    m_grid = new QGridLayout;
    m_grid->setSpacing(1);
    m_grid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Stretch factor 1 hands spare height to the grid, which keeps the caption at the bottom.
    outer->addLayout(m_grid, 1);
    auto* label = new QLabel(caption, this);
    label->setAlignment(Qt::AlignCenter);
    // The disabled label is drawn in the palette's greyed colour.
    label->setEnabled(false);
    outer->addWidget(label);
}

QToolButton* CRibbonPanel::AddLarge(QAction* action) {
    auto* button = new QToolButton(this);
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIconSize(QSize(LargeIconSize, LargeIconSize));
    button->setAutoRaise(true);
    button->setMinimumWidth(52);
    // Expanding vertically lets the button fill all three rows it spans.
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    // A partly filled column of small items is closed first, so a large button never shares it:
    // with two small items in column 0, m_stackedRow is 2, the large button goes to column 1 and
    // the next item starts at column 2.
    if (m_stackedRow != 0) {
        ++m_column;
        m_stackedRow = 0;
    }
    // The button spans rows 0 to 2 of a single column, and m_column moves past it.
    m_grid->addWidget(button, 0, m_column++, StackedItemsPerColumn, 1);
    return button;
}

QToolButton* CRibbonPanel::AddLargeSplit(QAction* action, QMenu* menu) {
    QToolButton* button = AddLarge(action);
    button->setMenu(menu);
    // The main part runs the action and only the arrow opens the menu.
    button->setPopupMode(QToolButton::MenuButtonPopup);
    return button;
}

QToolButton* CRibbonPanel::AddSmall(QAction* action) {
    auto* button = new QToolButton(this);
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setIconSize(QSize(SmallIconSize, SmallIconSize));
    button->setAutoRaise(true);
    // Expanding horizontally gives the items stacked in one column a common width.
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    AddStacked(button);
    return button;
}

void CRibbonPanel::AddCheckBox(QAction* action) {
    // The box's text and starting state are taken from the action.
    auto* box = new QCheckBox(action->iconText(), this);
    box->setChecked(action->isChecked());
    // trigger toggles the checkable action and runs its command; the comparison stops the echo
    // when the action's toggled signal sets the box back to the state it already has.
    connect(box, &QCheckBox::toggled, action, [action](bool on) {
        if (action->isChecked() != on) action->trigger();
    });
    // A change to the action from elsewhere, such as a menu, is mirrored in the box.
    connect(action, &QAction::toggled, box, &QCheckBox::setChecked);
    AddStacked(box);
}

void CRibbonPanel::AddStacked(QWidget* widget) {
    m_grid->addWidget(widget, m_stackedRow, m_column);
    // Placement comes first, then the row advances; the third item goes in at row 2, the row
    // reaches 3, and the next item opens a new column at row 0.
    if (++m_stackedRow == StackedItemsPerColumn) {
        ++m_column;
        m_stackedRow = 0;
    }
}

CRibbonCategory::CRibbonCategory(QWidget* parent) : QWidget(parent) {
    m_panels = new QHBoxLayout(this);
    m_panels->setContentsMargins(4, 3, 4, 3);
    m_panels->setSpacing(4);
    // The trailing stretch keeps the panels packed to the left.
    m_panels->addStretch(1);
}

CRibbonPanel* CRibbonCategory::AddPanel(const QString& caption) {
    auto* panel = new CRibbonPanel(caption, this);
    // Inserting at count() - 1 puts each panel before the stretch, in the order the panels are
    // added.
    m_panels->insertWidget(m_panels->count() - 1, panel);
    return panel;
}

CRibbonBar::CRibbonBar(QWidget* parent) : QWidget(parent) {
    setObjectName("Ribbon");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* tabRow = new QHBoxLayout;
    tabRow->setContentsMargins(2, 2, 4, 0);
    tabRow->setSpacing(2);
    m_applicationButton = new QToolButton(this);
    m_applicationButton->setObjectName("ApplicationButton");
    m_applicationButton->setFixedSize(ApplicationButtonSize, ApplicationButtonSize);
    m_applicationButton->setIconSize(QSize(LargeIconSize, LargeIconSize));
    // Clicking opens the menu at once; the button runs no action of its own.
    m_applicationButton->setPopupMode(QToolButton::InstantPopup);
    m_applicationButton->setAutoRaise(true);
    // The menu arrow is hidden, so only the icon shows.
    m_applicationButton->setStyleSheet("QToolButton::menu-indicator { image: none; }");
    tabRow->addWidget(m_applicationButton, 0, Qt::AlignVCenter);
    m_quickAccess = new QHBoxLayout;
    m_quickAccess->setSpacing(0);
    tabRow->addLayout(m_quickAccess);
    tabRow->addSpacing(8);
    m_tabs = new QTabBar(this);
    m_tabs->setDrawBase(false);
    m_tabs->setExpanding(false);
    // Bottom alignment sets the tabs on the page row below them.
    tabRow->addWidget(m_tabs, 0, Qt::AlignBottom);
    // The stretch pushes m_tabRowRight's buttons to the right edge.
    tabRow->addStretch(1);
    m_tabRowRight = new QHBoxLayout;
    m_tabRowRight->setSpacing(2);
    tabRow->addLayout(m_tabRowRight);
    column->addLayout(tabRow);

    m_pages = new QStackedWidget(this);
    m_pages->setObjectName("RibbonPages");
    column->addWidget(m_pages);
    // A fixed vertical policy keeps the ribbon at its layout height when the window is resized.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Tab i shows page i; this holds because AddCategory adds a page and its tab together, in the
    // same order.
    connect(m_tabs, &QTabBar::currentChanged, m_pages, &QStackedWidget::setCurrentIndex);
}

void CRibbonBar::SetApplicationMenu(const QIcon& icon, const QString& tooltip, QMenu* menu) {
    m_applicationButton->setIcon(icon);
    m_applicationButton->setToolTip(tooltip);
    m_applicationButton->setMenu(menu);
}

void CRibbonBar::AddQuickAccess(QAction* action) {
    auto* button = new QToolButton(this);
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setIconSize(QSize(SmallIconSize, SmallIconSize));
    button->setAutoRaise(true);
    m_quickAccess->addWidget(button);
}

CRibbonCategory* CRibbonBar::AddCategory(const QString& label) {
    auto* category = new CRibbonCategory(m_pages);
    m_pages->addWidget(category);
    m_tabs->addTab(label);
    return category;
}

QToolButton* CRibbonBar::AddTabRowMenu(const QString& label, const QString& tooltip, QMenu* menu) {
    auto* button = new QToolButton(this);
    button->setText(label);
    button->setToolTip(tooltip);
    button->setMenu(menu);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setAutoRaise(true);
    m_tabRowRight->addWidget(button);
    return button;
}

QToolButton* CRibbonBar::AddTabRowButton(QAction* action) {
    auto* button = new QToolButton(this);
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setIconSize(QSize(SmallIconSize, SmallIconSize));
    button->setAutoRaise(true);
    m_tabRowRight->addWidget(button);
    return button;
}

void CRibbonBar::SetActiveCategory(CRibbonCategory* category) {
    const int index = m_pages->indexOf(category);
    // A category not in this ribbon gives -1, and the current tab stays.
    if (index >= 0) m_tabs->setCurrentIndex(index);
}

CRibbonCategory* CRibbonBar::ActiveCategory() const {
    // The cast holds because AddCategory is the only way pages are added; with no categories,
    // currentWidget returns null.
    return static_cast<CRibbonCategory*>(m_pages->currentWidget());
}
