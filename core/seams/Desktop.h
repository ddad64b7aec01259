#pragma once
// The desktop around the windows: its URL handler (browser, mail program, file manager) and its
// screens. Tests install a scripted desktop (testing/ScriptedDesktop.h) that records the links
// and gives a fixed screen.

#include <QRect>
#include <QString>
#include <QUrl>

class QWidget;

class Desktop
{
public:
    virtual ~Desktop();

    // Hands the link to the desktop's handler (QDesktopServices::openUrl); false when none took it.
    virtual bool openUrl(const QUrl &url) = 0;

    // Shows the file selected in the desktop's file manager (org.freedesktop.FileManager1's
    // ShowItems over the session bus); where no file manager answers, opens its folder with the
    // URL handler, but only when the desktop has a program registered for folders. False when
    // neither took it.
    virtual bool showInFolder(const QString &filePath) = 0;

    // The geometry of the screen that shows widget (the primary screen for nullptr), whole and
    // without the desktop's panels.
    virtual QRect screenGeometry(const QWidget *widget) = 0;
    virtual QRect availableGeometry(const QWidget *widget) = 0;
};

// The implementation in force: the real one unless a test installed its own.
Desktop &desktop();

// Installs an implementation (not owned); nullptr restores the real one.
void setDesktop(Desktop *d);
