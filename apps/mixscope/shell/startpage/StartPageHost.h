#pragma once
// What the start page needs of the main window: the system recent list, opening a file and how
// many analyser windows are open. The main window implements it; the page is built and tested
// before the main window exists.

#include <QString>
#include <QStringList>

class StartPageHost
{
public:
    virtual ~StartPageHost() = default;

    // The system recent list as stored, newest first.
    virtual QStringList recentFiles() = 0;
    // Stores a changed system recent list.
    virtual void storeRecentFiles(const QStringList &files) = 0;
    // Opens a project file into a new analyser window.
    virtual void openFile(const QString &fileName) = 0;
    // Analyser windows open now.
    virtual int windowCount() const = 0;
};
