/*
 * Saves a report model to one file or a series of part files, choosing the writer by report kind
 * and by the file format. LaRptSaveThread::run and SaveReportNow both go through SaveFiles, which
 * works out the files and their row ranges and calls WriteOne for each. WriteOne casts the model
 * to the class its kind calls for and returns the writer's result and save status. After every
 * file SaveFiles calls fileDone, which emits a signal in the threaded case and stores the status
 * in the direct one. The model, view and cursors are borrowed and must stay valid until the save
 * ends.
 */
#include "apps/mixscope/reports/saving/LaRptSaveThread.h"

#include "apps/mixscope/reports/LaMeasReport.h"
#include "apps/mixscope/reports/saving/TransitionReportWriter.h"
#include "apps/mixscope/reports/timingcheck/LaTimingMeasReport.h"
#include "apps/mixscope/reports/timingcheck/TimingHtmlReport.h"
#include "apps/mixscope/services/system/WaveformViewDoor.h"
#include "core/decode/LaDecodeReport.h"

namespace {

// Where the file went: the progress value of the file and the model's save status.
struct SaveTarget {
    // Atomic because the saving thread writes it while on_UpdateProgress may read it from another
    // thread.
    std::atomic<double> *progress;
    std::function<void(bool written, int status)> fileDone;
};

TimingHtmlReportInput HtmlInput(const cPASaveCSVDat &o, const QString &location)
{
    TimingHtmlReportInput in;
    in.title = o.strReportTitle;
    in.userText = o.fUserInfo ? o.strUserInfo : QString();
    in.location = location;
    in.fileName = o.strFileName;
    in.embedded = o.iHtmlSaveType;
    in.waveformPicture = o.fAllWaveform;
    in.overviewPicture = o.fOverlapImage;
    in.userLogo = o.fUserImage;
    in.userLogoPath = o.strUserImage;
    in.optionsInUse = o.fUseSettingsFile;
    in.openInBrowser = o.fOpenReport;
    in.options = o.HtmlOptions;
    return in;
}

// One file of kind's model: the writer the suffix selects.
bool WriteOne(int32_t kind, QAbstractItemModel *model, const cPASaveCSVDat &o, const ReportSaveExtras &extras,
              WaveformViewDoor *view, const QString &htmlLocation, std::atomic<double> *progress, int *status)
{
    const QString &name = o.strFileName;
    // The suffix test asks for no dot and ignores case. A name such as "r.txt" sets neither flag:
    // kinds 0 to 2 then write plain text and kind 4 writes CSV. With formatFromRecord exactly one
    // of the two flags is set.
    const bool csv = extras.formatFromRecord ? o.fCsvFormat : name.endsWith(QLatin1String("csv"), Qt::CaseInsensitive);
    const bool html =
        extras.formatFromRecord ? !o.fCsvFormat : name.endsWith(QLatin1String("html"), Qt::CaseInsensitive);
    // The writers of the other kinds count in a plain double of this thread; the window sees
    // their progress when a file is done.
    double local = 0;
    bool ok = false;
    switch (kind) {
    case 0:
    case 1:
        // TransitionReportWriter is no QObject, so qobject_cast cannot find it; dynamic_cast
        // crosses from the model to this second base class.
        if (auto *w = dynamic_cast<TransitionReportWriter *>(model)) {
            ok = csv ? w->ExportQuoted(name, o, extras, &local) : w->ExportPlain(name, o, extras, &local);
            *status = w->SaveStatus();
        }
        break;
    case 2:
        if (auto *m = qobject_cast<LaDecodeReport *>(model)) {
            const DecodeReportSaveOptions d = ToDecodeSaveOptions(o, extras);
            ok = csv ? m->SaveAsCsv(name, d, progress) : m->SaveAsText(name, d, progress);
            *status = m->m_iSaveStatus;
            // Returns here because this writer counts in the shared progress itself. Going on to
            // the store below would set it back to local, which is still 0.
            return ok;
        }
        break;
    case 3:
        if (auto *m = qobject_cast<LaMeasReport *>(model)) {
            // A range of rows arrives as one part (SaveFiles) or as the record's row range.
            const bool ranged = o.fSplitFiles || (o.fSaveRange && o.fRowRange);
            ok = ranged ? m->SaveCsv(name, &local, o.iRangeFrom, o.iRangeTo, !extras.noHeader)
                        : m->SaveCsv(name, &local, 0, -1, !extras.noHeader);
            *status = m->SaveStatus();
        }
        break;
    case 4:
        if (auto *m = qobject_cast<LaTimingMeasReport *>(model)) {
            // The HTML writer takes the view by reference, so a null view must not get there;
            // without one the CSV writer runs, with capture time 0.
            if (html && view)
                ok = WriteTimingHtmlReport(*m, HtmlInput(o, htmlLocation), *view, &local);
            else
                ok = m->SaveCsvFile(name, view ? view->GetCaptureTime() : 0, &local);
            *status = m->saveError;
        }
        break;
    default:
        break;
    }
    *progress = local;
    return ok;
}

// The files of one save and their rows; each written by WriteOne.
bool SaveFiles(int32_t kind, QAbstractItemModel *model, const cPASaveCSVDat &options, const ReportSaveExtras &extras,
               WaveformViewDoor *view, bool fromThread, const SaveTarget &target)
{
    *target.progress = 0;
    if (kind < 0 || !model)
        return false;
    const int rows = model->rowCount();
    const QString htmlLocation = fromThread ? options.strHtmlFolder : options.strFileName;
    bool result = false;
    // The result is overwritten by each file, so the last one decides what SaveFiles returns.
    auto one = [&](const cPASaveCSVDat &o) {
        *target.progress = 0;
        int status = 0;
        result = WriteOne(kind, model, o, extras, view, htmlLocation, target.progress, &status);
        target.fileDone(result, status);
    };
    const bool byRows = options.iRangeKind != 0 && !extras.endIsDuration;
    if (options.fSplitFiles) {
        // At least 1, or i * L would stay 0 and the loop would never end. With 70000 rows and
        // 32000 lines per file the parts are 0 to 31999, 32000 to 63999 and 64000 to 95999; the
        // last runs past the final row, where the writer has to stop. With no rows no file is
        // written and the result is false.
        const int64_t L = std::max(options.iLinesPerFile, 1);
        for (int64_t i = 0; i * L < rows; ++i) {
            cPASaveCSVDat o = options;
            o.strFileName = options.SplitFileName(int(i));
            o.iRangeFrom = int32_t(i * L);
            o.iRangeTo = int32_t(i * L + L - 1);
            one(o);
        }
    } else if (options.fSaveRange && byRows) {
        // One file with the rows begin to end: carried to the writer as a split part.
        cPASaveCSVDat o = options;
        o.fSplitFiles = true;
        one(o);
    } else {
        one(options);
    }
    return result;
}

} // namespace

DecodeReportSaveOptions ToDecodeSaveOptions(const cPASaveCSVDat &o, const ReportSaveExtras &extras)
{
    DecodeReportSaveOptions d;
    d.rowCount = o.iTotalLines;
    d.split = o.fSplitFiles;
    // Range kind 0 is a range by cursors; other kinds count as a range here only when fRowRange is
    // set.
    d.rangeSelected = o.fSaveRange && (o.iRangeKind == 0 || o.fRowRange);
    d.noHeader = extras.noHeader;
    d.formatFlags = uint8_t(o.dwOptionFlags);
    d.cursors = extras.cursors;
    d.rangeMode = (o.iRangeKind == 0 ? 0u : 1u) | (extras.endIsDuration ? DecodeReportSaveOptions::kEndIsDuration : 0u);
    d.begin = o.iRangeFrom;
    d.end = o.iRangeTo;
    d.firstColumn = o.iColumnFrom;
    d.lastColumn = o.iColumnTo;
    d.duration = extras.duration;
    return d;
}

LaRptSaveThread::LaRptSaveThread(WaveformViewDoor *view, int32_t kind, QAbstractItemModel *model,
                                 const cPASaveCSVDat &options, const ReportSaveExtras &extras)
    : m_pView(view), m_iKind(kind), m_pModel(model), m_options(options), m_extras(extras)
{
}

LaRptSaveThread::~LaRptSaveThread()
{
    // run() uses this object's members, so they must not go before it has returned; a QThread must
    // not be destroyed while it runs either.
    wait();
}

void LaRptSaveThread::on_UpdateProgress()
{
    // run() emits only when a file is done. Progress in between reaches listeners only when
    // someone calls this slot, for example from a timer.
    emit sig_UpdateSaveProgress(m_dbProgress, kFlagProgress);
}

void LaRptSaveThread::run()
{
    SaveFiles(m_iKind, m_pModel, m_options, m_extras, m_pView, true,
              {&m_dbProgress, [this](bool, int) { emit sig_UpdateSaveProgress(m_dbProgress, kFlagFileWritten); }});
}

bool SaveReportNow(int32_t kind, QAbstractItemModel *model, const cPASaveCSVDat &options, int32_t *status,
                   WaveformViewDoor *view, const ReportSaveExtras &extras)
{
    // Nobody reads this value; SaveFiles and the decode writer need somewhere to count.
    std::atomic<double> progress{0};
    return SaveFiles(kind, model, options, extras, view, false, {&progress, [status](bool, int s) {
                                                                    if (status)
                                                                        *status = s;
                                                                }});
}
