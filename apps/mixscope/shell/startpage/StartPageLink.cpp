/*
 * Passes the page's signals on to the host and brings the host's answers back: a changed list is
 * stored and then read again, and the window count sets the add-page buttons.
 */
#include "apps/mixscope/shell/startpage/StartPageLink.h"

#include "apps/mixscope/services/dialogs/vkrNewPageWidget.h"
#include "apps/mixscope/shell/startpage/StartPageHost.h"
#include "apps/mixscope/shell/startpage/vkrStartMenu.h"

// As a child of the page the link goes with it; host must outlive both, since the handlers use it
// unchecked.
StartPageLink::StartPageLink(StartPageHost *host, vkrStartMenu *page, vkrNewPageWidget *newPage)
    : QObject(page), m_host(host), m_page(page), m_newPage(newPage)
{
    connect(page, &vkrStartMenu::sig_OpenFile, this, [this](const QString &file) { m_host->openFile(file); });
    connect(page, &vkrStartMenu::sig_UpdateRecentList, this, &StartPageLink::onUpdateRecentFileList);
}

void StartPageLink::refreshRecentFiles()
{
    m_page->setRecentFiles(m_host->recentFiles());
}

void StartPageLink::updateNewPageButtons()
{
    if (m_newPage)
        m_newPage->SetButtonsEnabled(m_host->windowCount() < kNewPageWindowLimit);
}

void StartPageLink::onUpdateRecentFileList(QStringList files)
{
    m_host->storeRecentFiles(files);
    // What was stored, not what was asked: the store may refuse or cut entries.
    refreshRecentFiles();
}
