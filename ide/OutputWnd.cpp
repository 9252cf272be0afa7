// The Information pane.
#include "ide/OutputWnd.h"

#include "ide/HtmlCtrl.h"
#include "ide/InformationPane.h"

#include <QTabWidget>

COutputWnd* InformationPane = nullptr;

COutputWnd::COutputWnd(QWidget* parent) : QDockWidget(QStringLiteral("Information"), parent) {
    setObjectName("InformationPane");
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    m_wndTabs = new QTabWidget(this);
    m_wndTabs->setTabPosition(QTabWidget::South);
    m_wndTabs->setDocumentMode(true);
    m_wndHelp = new CHtmlCtrl(m_wndTabs);
    m_wndStatus = new CHtmlCtrl(m_wndTabs);
    m_wndTabs->addTab(m_wndHelp, QStringLiteral("Help"));
    m_wndTabs->addTab(m_wndStatus, QStringLiteral("Status"));
    setWidget(m_wndTabs);
}

void COutputWnd::OnCreate() {
    ShowHelpTopic("index");
}

CHtmlCtrl* COutputWnd::SelectTab(int tab) {
    if (!isVisible()) EnsureVisible();
    CHtmlCtrl* view = tab == StatusTab ? m_wndStatus : m_wndHelp;
    m_wndTabs->setCurrentWidget(view);
    return view;
}

void COutputWnd::EnsureVisible() {
    show();
}
