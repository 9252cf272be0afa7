// The ribbon at the top of the main window: a row with the application button (the File menu),
// the quick-access buttons, the category tabs and, at the right, extra buttons (Style, About);
// under it the page of the chosen category, a row of captioned panels of large and small buttons.
// Every button shows a QAction, so enabling and running commands stays with the actions.
#pragma once

#include <QFrame>
#include <QWidget>

class QAction;
class QGridLayout;
class QHBoxLayout;
class QMenu;
class QStackedWidget;
class QTabBar;
class QToolButton;

class CRibbonPanel : public QFrame {
    Q_OBJECT
public:
    CRibbonPanel(const QString& caption, QWidget* parent);
    // A button with a large icon and its label under it.
    QToolButton* AddLarge(QAction* action);
    // A button with a large icon whose arrow opens menu.
    QToolButton* AddLargeSplit(QAction* action, QMenu* menu);
    // A small button with its label beside it; three stack in one column.
    QToolButton* AddSmall(QAction* action);
    // A check box that shows and toggles a checkable action; stacked as small buttons are.
    void AddCheckBox(QAction* action);

private:
    void AddStacked(QWidget* widget);

    QGridLayout* m_grid;
    int m_column = 0;
    int m_stackedRow = 0;  // the next row in the current column of small items
};

class CRibbonCategory : public QWidget {
    Q_OBJECT
public:
    explicit CRibbonCategory(QWidget* parent);
    CRibbonPanel* AddPanel(const QString& caption);

private:
    QHBoxLayout* m_panels;
};

class CRibbonBar : public QWidget {
    Q_OBJECT
public:
    explicit CRibbonBar(QWidget* parent);
    void SetApplicationMenu(const QIcon& icon, const QString& tooltip, QMenu* menu);
    void AddQuickAccess(QAction* action);
    CRibbonCategory* AddCategory(const QString& label);
    // A button at the right of the tab row: it opens menu, or runs action.
    QToolButton* AddTabRowMenu(const QString& label, const QString& tooltip, QMenu* menu);
    QToolButton* AddTabRowButton(QAction* action);
    void SetActiveCategory(CRibbonCategory* category);
    CRibbonCategory* ActiveCategory() const;

private:
    QToolButton* m_applicationButton;
    QHBoxLayout* m_quickAccess;
    QHBoxLayout* m_tabRowRight;
    QTabBar* m_tabs;
    QStackedWidget* m_pages;
};
