// The frame every file job of the oscilloscope program shares: its progress record, the cancel
// flag, the result codes and the choice of job by file type. A job runs on a pool thread under
// the wait dialog (save-as and open) or directly on the GUI thread (auto save).
#pragma once

#include "apps/scopeapp/files/SaveAsSetting.h"
#include "apps/scopeapp/files/WaveFileFormat.h"

#include <atomic>
#include <cstdint>
#include <functional>

// The job writes it, the wait dialog reads it.
struct _FILE_SAVE_PROGRESS
{
    std::atomic<int32_t> iTotal{0};   // items: windows or files
    std::atomic<int32_t> iDone{0};    // items finished
    std::atomic<double> dbPercent{0}; // within the current item, 0 to 100

    void start(int total)
    {
        iTotal = total;
        iDone = 0;
        dbPercent = 0;
    }
};

// The caller's flag: raised once (the dialog's Cancel), read by the job between items and
// inside long loops.
using FileJobCancel = std::atomic<bool>;

class WaveFileHost;

// The jobs of the types that are not the waveform file, which come with their writers; a
// missing one writes nothing and fails.
struct SaveJobTable
{
    std::function<bool(WaveFileHost &, const SAVEAS_SETTING &, int, _FILE_SAVE_PROGRESS &, FileJobCancel &)>
        dataExport, picture, reportDocument;
};

// The job of `setting.iFileType`: the waveform file for FILE_WFM, the table's job for the other
// types, nothing (false) for a value outside 0..10.
bool RunSaveJob(WaveFileHost &host, const SAVEAS_SETTING &setting, int windowIndex, _FILE_SAVE_PROGRESS &progress,
                FileJobCancel &cancel, const SaveJobTable &jobs = SaveJobTable());
