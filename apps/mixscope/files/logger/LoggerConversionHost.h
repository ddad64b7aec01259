#pragma once
// What the logger dialogs and their worker ask of the main window, which converts the parts of a
// logger file through its hidden logic-analyser window. The main window implements it.

#include <QList>
#include <QString>

#include <atomic>

class LoggerConversionHost
{
public:
    virtual ~LoggerConversionHost() = default;

    // The parts of a logger file as project files; the name of part k's file, the logger file's
    // own name when it is no logger file, empty after a cancel. Runs on the conversion worker:
    // the count, progress and cancel words are read by the GUI thread.
    virtual QString convertLoggerFile(const QString &loggerFile, const QString &outputFolder, const QList<int> *parts,
                                      int k, std::atomic<int> *converted, std::atomic<int> *progress,
                                      const std::atomic<bool> *cancel, bool *allLoaded) = 0;
    // The split count of a logger file; 0 when it is none.
    virtual unsigned int readLoggerSplitCount(const QString &path) = 0;
    // Progress of the file the conversion is writing, 0 to 10000.
    virtual int fileProgress() const = 0;

protected:
    LoggerConversionHost() = default;
    LoggerConversionHost(const LoggerConversionHost &) = default;
    LoggerConversionHost &operator=(const LoggerConversionHost &) = default;
};
