#pragma once
// The figures of the volume that holds a folder, as the logger dialogs show them. One small
// function, so that a test can give the figures it needs.

#include <QString>
#include <QtGlobal>

#include <functional>

struct LoggerVolumeSpace
{
    qint64 total = 0;       // bytes of the volume
    qint64 available = 0;   // bytes the user may still write
    qint64 free = 0;        // bytes free on the volume
};

// All zero when the folder's volume cannot be queried.
LoggerVolumeSpace loggerVolumeSpace(const QString &folder);

// Replaces the query (an empty function restores the real one).
void setLoggerVolumeSpaceQuery(std::function<LoggerVolumeSpace(const QString &folder)> query);
