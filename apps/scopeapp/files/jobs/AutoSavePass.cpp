/*
 * Decides whether an auto-save is due and, if so, runs one save job for each selected row of the
 * settings. All refusals come before beginSaving, and nothing returns between it and endSaving, so
 * the two stay paired.
 */
#include "apps/scopeapp/files/jobs/AutoSavePass.h"

#include "apps/scopeapp/files/jobs/DataExportJobs.h"
#include "apps/scopeapp/files/jobs/FileJobs.h"
#include "apps/scopeapp/files/jobs/WaveFileHost.h"
#include "core/seams/ProgramClock.h"

#include <QFileInfo>
#include <QStringList>
#include <QtDebug>

QStringList RunAutoSavePass(AutoSaveHost &host, const AUTOSAVE_SETTING &setting, const QList<SAVEAS_SETTING> &types,
                            int kind)
{
    QStringList written;
    if (kind != setting.iSaveMode || !host.acquisitionRunning() || host.rollMode() || setting.fStart == 0)
        return written;
    if (setting.fExcludeTimeout && host.acquisitionTimedOut())
        return written;
    const QDateTime now = programClock().currentDateTime();
    const uint64_t nowMs = uint64_t(now.toMSecsSinceEpoch());
    if (setting.iSaveMode == 1) {
        // The interval is in picoseconds, and dividing by 1e9 gives milliseconds: 1 s is 1e12,
        // hence 1000. The elapsed time must exceed it, not just equal it.
        const uint64_t since = nowMs - host.lastPassMs();
        if (!(double(since) > double(setting.ui64Interval) / 1e9))
            return written;
    }

    host.beginSaving();
    const QString folder = setting.saveDir();
    const SaveJobTable jobs = ExportJobTable();
    for (int bit = 0; bit < 128; ++bit) {
        if (!setting.selectsRow(bit))
            continue;
        // A selection without its row (a record edited outside the program) is passed over.
        if (bit >= types.size())
            continue;
        SAVEAS_SETTING copy = types[bit];
        // Tries up to 100 names and stops at the first free one; if all are taken, the last is
        // used.
        for (int n = 0; n <= kAutoSaveMaxRepeat; ++n) {
            copy.strFilePath = makeAutoSaveFileName(copy, folder, now, n);
            if (!QFileInfo::exists(copy.strFilePath))
                break;
        }
        _FILE_SAVE_PROGRESS progress;
        FileJobCancel cancel{false};
        if (RunSaveJob(host.fileHost(), copy, host.currentWindowIndex(), progress, cancel, jobs))
            written.append(copy.strFilePath);
        else
            qWarning("auto save: %s was not written", qPrintable(copy.strFilePath));
    }
    host.endSaving();
    // Stores the time the pass began, so the interval runs from start to start.
    host.setLastPassMs(nowMs);
    return written;
}
