#pragma once
// The dialogs the main window runs that other parts of the program build: the start-up text
// dialog, the busy dialog, the about box and the multi-device dialog. The main
// window reaches them only through here, so that it runs and is tested with simple stand-ins.

#include "apps/mixscope/shell/mainwindow/cDeviceManager.h"

#include <QString>
#include <QStringList>

class QDialog;
class QMdiSubWindow;
class QWidget;
class VKRMainWindow;

class MainWindowParts
{
public:
    virtual ~MainWindowParts();

    // The start-up text dialog (no parent); the main window runs it modally.
    virtual QDialog *createInitDialog(const QString &title) = 0;
    virtual void showStartupText(QDialog *initDialog, const QString &text) = 0;

    // The busy dialog in its progress form while a window is prepared (step 0 logic analyser,
    // 1 protocol analyser), shown without its own event loop.
    virtual QDialog *createPrepareDialog(VKRMainWindow *mainWindow, int step) = 0;
    virtual void setPrepareProgress(QDialog *dialog, int value) = 0;

    // Runs a job of the main window (VKRMainWindow::runJob) on a worker thread while the busy
    // dialog is modal; returns when the main window has emitted sig_ForceStop(). An empty title
    // keeps the dialog's own.
    virtual void runBusyJob(VKRMainWindow *mainWindow, int kind, QMdiSubWindow *window, const QString &title) = 0;

    virtual void runAbout(QWidget *parent) = 0;

    // The multi-device dialog; an empty chooser counts as cancelled.
    virtual cDeviceManager::DeviceChooser deviceChooser() = 0;
};

// The parts in force: the program's own unless a test installed others.
MainWindowParts &mainWindowParts();
// Installs parts (not owned); nullptr restores the program's own.
void setMainWindowParts(MainWindowParts *parts);

// The program's choice among several devices: the multi-device dialog, run modally.
cDeviceManager::DeviceChooser programDeviceChooser();
