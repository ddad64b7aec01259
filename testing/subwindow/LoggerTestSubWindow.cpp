/*
 * Replaces the window's data with one logger part, read in chunks of up to 64 KiB until the reader
 * returns zero or less, and records the call's arguments for a test.
 */
#include "testing/subwindow/LoggerTestSubWindow.h"

#include "apps/mixscope/services/binding/RuntimeLibraryLoader.h"

int32_t LoggerTestSubWindow::SplitBaseSizeForModel(int)
{
    return 3000;   // MiB: the run time's full part
}

bool LoggerTestSubWindow::LoadLoggerPart(const QString &, int32_t dataFlag, const QByteArray &extra, qint64,
                                         const QString &label)
{
    partLabels << label;
    lastDataFlag = dataFlag;
    lastExtra = extra;
    data.clear();
    char chunk[65536];
    for (;;) {
        const int32_t n = RuntimeLibraryLoader::laLogReadData(chunk, int32_t(sizeof chunk));
        if (n <= 0)
            break;
        data.append(chunk, n);
    }
    SetModified(true);
    // An empty part returns false, though its label is already recorded.
    return !data.isEmpty();
}
