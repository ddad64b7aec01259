#pragma once
// The collaborators of the file commands that later families build: the old-format (.law)
// converter, the logger-file check and dialog, the save-as dialog, the import wizard and the
// analog-save dialog. Those families fill this registry at start-up; a command whose part is
// missing says plainly that it is unavailable. Tests register scripted parts.

#include "apps/mixscope/services/project/SAVE_AS_OPTION.h"

#include <atomic>
#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

class QWidget;
class VirtualSubWindow;

struct FileCommandParts
{
    // Converts an old-format waveform file into a project file; true on success.
    std::function<bool(const QString &lawFile, const QString &target, QWidget *parent)> convertLawFile;
    // The logger-file check: the name to open (a repaired copy's name, the same name), or empty.
    std::function<QString(const QString &fileName, QWidget *parent)> checkLoggerFile;
    // True when the file is a logger file; family then holds the family that recorded it.
    std::function<bool(const QString &fileName, int *family)> isLoggerFile;
    // The logger-file dialog (it converts through the main window): the project file to open, or
    // empty when it was rejected.
    std::function<QString(const QString &fileName, QWidget *parent)> runLoggerOpenDialog;
    // The remote conversion of a logger file into a folder (parts: the part numbers, null for all)
    // under its progress dialog, run to its end.
    std::function<void(const QString &logFile, const QString &destination, const QList<int> *parts, QWidget *parent)>
        runLoggerConvertDialog;
    // The save-as dialog for a window; rows is the protocol window's report rows (0 for the logic
    // analyser). True when accepted, with the choice in option.
    std::function<bool(VirtualSubWindow *view, const QString &proposal, int rows, QWidget *parent,
                       SAVE_AS_OPTION &option)> runSaveAsDialog;
    // The import wizard: the file its import produced, or empty.
    std::function<QString(QWidget *parent)> runImportWizard;
    // The analog-save dialog: the 305-byte record, or empty when not accepted.
    std::function<QByteArray(VirtualSubWindow *view, QWidget *parent)> runSaveAnalogDialog;
    // The window's analog export of that record, on the wait dialog's worker: progress 0..10000,
    // the window's cancel flag polled; true when written or stopped.
    std::function<bool(VirtualSubWindow *view, const QByteArray &record, std::atomic<int> *progress)> saveAnalogData;
    // Report rows of a protocol-analyser window (the larger of its two tables).
    std::function<int(VirtualSubWindow *view)> reportRows;
    // The protocol-analyser window's conversion into a logic-analyser project file at target,
    // run as a busy job: true when the job ran, saved whether the file was written.
    std::function<bool(VirtualSubWindow *paWindow, QWidget *waveformArea, const QString &target, bool *saved)>
        convertToLogicAnalyser;
    // The new window's tool bar starts the connection of the stacked oscilloscope.
    std::function<void(VirtualSubWindow *view)> connectStackedScope;
};

FileCommandParts &fileCommandParts();
