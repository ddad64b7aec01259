/*
 * Routes a save request to the one job that handles its file type and passes the window index,
 * progress record and cancel flag on unchanged.
 */
#include "apps/scopeapp/files/jobs/FileJobs.h"

#include "apps/scopeapp/files/jobs/WaveformFileJobs.h"

bool RunSaveJob(WaveFileHost &host, const SAVEAS_SETTING &setting, int windowIndex, _FILE_SAVE_PROGRESS &progress,
                FileJobCancel &cancel, const SaveJobTable &jobs)
{
    switch (setting.iFileType) {
    case FILE_WFM:
        return SaveWaveformFile(host, setting.strFilePath, windowIndex, setting.fSettingOnly, progress, cancel);
    case FILE_TXT:
    case FILE_CSV:
    case FILE_CSV_REPORT:
    case FILE_MATLAB:
        // An empty std::function tests false, so a job not supplied ends in false here; calling it
        // would throw std::bad_function_call.
        return jobs.dataExport && jobs.dataExport(host, setting, windowIndex, progress, cancel);
    case FILE_ODT:
    case FILE_HTML:
    case FILE_PDF:
        return jobs.reportDocument && jobs.reportDocument(host, setting, windowIndex, progress, cancel);
    case FILE_BMP:
    case FILE_PNG:
    case FILE_JPG:
        return jobs.picture && jobs.picture(host, setting, windowIndex, progress, cancel);
    default:
        return false;
    }
}
