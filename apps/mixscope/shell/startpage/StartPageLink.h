#pragma once
// Ties the start page and the add-page buttons to the main window: a clicked file is opened, a
// shortened recent list is stored and shown again as stored, and the add-page buttons are usable
// only while fewer than four windows are open (more can still be added from the tool bars).

#include <QObject>

class StartPageHost;
class vkrNewPageWidget;
class vkrStartMenu;

class StartPageLink : public QObject
{
    Q_OBJECT
public:
    static constexpr int kNewPageWindowLimit = 4;

    // newPage may be null. Not owned; the link is a child of the page.
    StartPageLink(StartPageHost *host, vkrStartMenu *page, vkrNewPageWidget *newPage);

    // The page shows the stored recent list (each time it is shown).
    void refreshRecentFiles();
    // Enables the add-page buttons for 0 to 3 open windows.
    void updateNewPageButtons();

public slots:
    void onUpdateRecentFileList(QStringList files);

private:
    StartPageHost *m_host;
    vkrStartMenu *m_page;
    vkrNewPageWidget *m_newPage;
};
