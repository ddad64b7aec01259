/*
 * Writes a report document for one window or for all of them. SaveReportDocument selects the
 * windows and gives each a fresh ReportInfo, so nothing carries over from one to the next; the
 * window's writer prepares it, the window adds its summaries and picture, and WriteReportDocument
 * hands the filled record back to the same writer for output.
 */
#include "apps/scopeapp/files/jobs/ReportDocumentJobs.h"

#include "apps/scopeapp/files/jobs/WaveFileHost.h"
#include "apps/scopeapp/files/WaveReportWriter.h"
#include "apps/scopeapp/waveform/WfmSubWnd.h"

#include <QDateTime>
#include <QLocale>

void FillReportInfo(ReportInfo &info, const QDate &date)
{
    info.strTitle = QStringLiteral("DSO Report");
    info.strVersion = QStringLiteral("1.9.76");
    info.strTime.clear();
    info.strDate = QLocale::c().toString(date, QStringLiteral("MMM dd, yyyy"));
}

bool WriteReportDocument(WfmSubWnd *window, const QString &path, const ReportInfo &info, int fileType)
{
    WaveReportWriter &writer = window->reportWriter();
    switch (fileType) {
    case FILE_ODT: return writer.writeOdt(path, info);
    case FILE_HTML: return writer.writeHtml(path, info);
    case FILE_PDF: return writer.writePdf(path, info);
    default: return true;
    }
}

bool SaveReportDocument(WaveFileHost &host, const SAVEAS_SETTING &setting, int windowIndex,
                        _FILE_SAVE_PROGRESS &progress, FileJobCancel &cancel)
{
    const int type = setting.iFileType;
    QList<WfmSubWnd *> windows = host.fileWindows();
    // -1 takes every window. Another index takes just that window, and one outside the list leaves
    // none, which ends in false below.
    if (windowIndex != -1)
        windows = windowIndex >= 0 && windowIndex < windows.size() ? QList<WfmSubWnd *>{windows[windowIndex]}
                                                                   : QList<WfmSubWnd *>{};
    progress.start(windows.size());
    if (windows.isEmpty() || (type != FILE_ODT && type != FILE_HTML && type != FILE_PDF))
        return false;
    bool ok = true;
    for (WfmSubWnd *w : windows) {
        // Checked only between windows, so a report already begun is finished. A cancel leaves ok
        // as it was: the job then returns true although windows were skipped.
        if (!ok || cancel)
            break;
        ReportInfo info;
        // The acquisition's own time stamp; a record without one (a loaded settings file) is dated today.
        const int64_t stamp = w->sharedWaveData().i64Item32;
        FillReportInfo(info, stamp > 0 ? QDateTime::fromMSecsSinceEpoch(stamp).date() : QDate::currentDate());
        WaveReportWriter &writer = w->reportWriter();
        if (type == FILE_ODT)
            writer.prepareOdt(info);
        else if (type == FILE_HTML)
            writer.prepareHtml(info);
        else
            writer.preparePdf(info);
        w->summarizeHorizontal(info);
        w->summarizeAcquire(info);
        w->summarizeTrigger(info);
        w->summarizeChannels(info);
        w->summarizeMath(info);
        w->summarizeFFT(info);
        w->summarizeMeasurements(info);
        if (setting.iReportOption & REPORT_INC_DECODE)
            w->summarizeDecode(info);
        // Fixed marks between the steps, not measured progress.
        progress.dbPercent = 20.0;
        w->renderPicture(setting, info.pixReport);
        progress.dbPercent = 60.0;
        ok = WriteReportDocument(w, setting.strFilePath, info, type);
        ++progress.iDone;
    }
    return ok;
}
