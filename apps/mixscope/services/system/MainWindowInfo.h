#pragma once
// What widgets inside the main window read of it: its user-interface language and its recent
// files. The main window implements it; tests give a plain widget with the accessible name
// "VKRMainWindow" that implements it.

#include <QStringList>

class QWidget;

class MainWindowInfo
{
public:
    virtual ~MainWindowInfo() = default;

    // Index of the current language in "en", "zh_TW", "zh_CN" (0, 1, 2); -1 or above 2 when the
    // system locale is used.
    virtual int CurrentLanguageIndex() const = 0;
    // The recent project files, most recent first, as full paths.
    virtual QStringList RecentFiles() const = 0;
};

// The main window of FindMainWindow(widget), when it offers the interface; else null.
MainWindowInfo *FindMainWindowInfo(QWidget *widget);
