/*
 * Turns a list of capture files into decoder reports. run() first converts older files to
 * projects, loads the template if one is asked for, then passes the files one by one to
 * convertFile and finally merges the parts in one-file mode. Loading fills a LoadedFile with label
 * and setting copies plus pointers into the hidden view's capture, and a single decode handler is
 * rebound to that data for label after label. The view must therefore keep its capture until the
 * file's last decode is over. Widget access goes through onWindowThread, while progress travels in
 * atomics that another thread may read at any time.
 */
#include "apps/mixscope/shell/batch/BatchConvertThread.h"

#include "apps/mixscope/decode/DecodeLabelSetup.h"
#include "apps/mixscope/decode/DecodeRowsControl.h"
#include "apps/mixscope/decode/DecodeRunSync.h"
#include "apps/mixscope/files/loader/WaveFileLoader.h"
#include "apps/mixscope/logicanalyser/window/LaSubWindow.h"
#include "apps/mixscope/subwindow/SubWindowKinds.h"
#include "apps/mixscope/shell/mainwindow/VKRMainWindow.h"
#include "apps/mixscope/waveform/view/WaveformArea.h"
#include "core/decode/DecoderCatalogue.h"
#include "core/decode/LaDecodeHandler.h"
#include "core/decode/LaDecodeReport.h"

#include <QFile>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QSaveFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstring>

namespace {

// Full scale of m_iLoadProgress; onRequestProgressUpdate divides by 100, so 10000 shows as 100
// percent.
constexpr int kProgressDone = 10000;

bool IsLawFile(const QString &path)
{
    return path.endsWith(QLatin1String(".law"), Qt::CaseInsensitive);
}

// path with everything from its file name's last dot replaced by extension.
QString WithExtension(const QString &path, const QString &extension)
{
    // The dot counts only after the last slash, so a dotted folder is left alone: "/data.v2/run"
    // has its dot at 5 and its slash at 8, and the extension is appended instead of cutting the
    // path.
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    return (dot > slash ? path.left(dot) : path) + extension;
}

QString DecoderNameOf(const CHINFO &label)
{
    // The length is bounded by the field's size because a name that fills the array has no
    // terminating zero.
    return QString::fromLatin1(label.szDecodeName, int(qstrnlen(label.szDecodeName, sizeof label.szDecodeName)));
}

} // namespace

// Labels, settings and hasSettings are parallel vectors indexed by label number, and are copies
// that outlive a reset of the view.
struct BatchConvertThread::LoadedFile {
    std::vector<CHINFO> labels;
    std::vector<_PLUGINCFG> settings; // per label; zero for labels without a decoder
    std::vector<bool> hasSettings;
    CURSOR_INFO cursors{};
    // The capture and aux pointers come from the view and are not copies, so they must not be used
    // once another file is loaded.
    CaptureLists *capture = nullptr;
    void *aux = nullptr;
    bool mappedStorage = false;
    int64_t triggerTimestamp = 0;
    int64_t captureTime = 0;
    uint64_t sampleRate = 0;
    int32_t channelCount = 0;
};

// Must run on the GUI thread because it creates widgets. The stop flag is borrowed and has to
// outlive the worker.
BatchConvertThread::BatchConvertThread(const BatchConvertSettings &request, const std::atomic<bool> *stop)
    : m_request(request), m_pStop(stop), m_pHandler(new LaDecodeHandler)
{
    m_pMain = new VKRMainWindow;
    m_pLaFrame = m_pMain->createSubWindow(SubWindowKinds::kLogicAnalyser);
    m_pPaFrame = m_pMain->createSubWindow(SubWindowKinds::kProtocolAnalyser);
    m_pLa = m_pLaFrame ? qobject_cast<LaSubWindow *>(m_pLaFrame->widget()) : nullptr;
    // Either frame may be null if its window could not be made; a missing logic-analyser window
    // later makes loadFile answer 0.
    for (QMdiSubWindow *frame : {m_pLaFrame, m_pPaFrame}) {
        if (!frame)
            continue;
        frame->hide();
        frame->widget()->blockSignals(true);
        frame->widget()->hide();
    }
    if (m_pLa && m_pLa->Waveform()) {
        m_pLa->Waveform()->blockSignals(true);
        // The view's own decoders are bound by a load but never started: the worker decodes.
        DecodeRowsControl::Of(*m_pLa->Waveform()).m_fNoAutoDecode = true;
    }
    // Blocking signals silences emissions only; calls that onWindowThread posts to m_pMain are
    // still delivered.
    m_pMain->blockSignals(true);
    m_pMain->hide();
}

BatchConvertThread::~BatchConvertThread()
{
    // The handler was bound to capture pointers taken from the private view, so it goes before the
    // windows. The deletion has to happen on the windows' thread, after run() has returned.
    m_pHandler.reset();
    delete m_pMain; // and the windows it made
}

QString BatchConvertThread::ReportStem(const QString &path)
{
    // Without a slash lastIndexOf gives -1 and mid(0) keeps the whole name. "/in/run.1.law" gives
    // "run.1." and a name without a dot is returned whole.
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot + 1);
}

void BatchConvertThread::onWindowThread(const std::function<void()> &call)
{
    // A blocking queued call to the caller's own thread would deadlock, so that case calls
    // directly. From the worker, the windows' thread must be running its event loop or the wait
    // never ends.
    if (QThread::currentThread() == m_pMain->thread())
        call();
    else
        QMetaObject::invokeMethod(m_pMain, call, Qt::BlockingQueuedConnection);
}

QString BatchConvertThread::convertLawFile(const QString &lawFile)
{
    QString target = WithExtension(lawFile, QStringLiteral(".MSW"));
    // A project of that name is the user's: it is neither replaced nor deleted.
    if (QFileInfo::exists(target)) {
        // The folder is created on first need and removed with its contents when the worker is
        // destroyed.
        if (!m_pCopyFolder)
            m_pCopyFolder.reset(new QTemporaryDir);
        // The running number keeps same-named sources from different folders apart: they become
        // "1_run.MSW" and "2_run.MSW". A source listed twice also gets here, as its first
        // conversion has already taken the name beside it.
        target = m_pCopyFolder->filePath(QString::number(++m_iCopies) + QLatin1Char('_') + QFileInfo(target).fileName());
    }
    WaveFileLoader loader;
    loader.setFiles(0, lawFile, 1, target);
    return WaveFileLoader::LawStatusWritten(loader.Run()) ? target : QString();
}

int BatchConvertThread::loadFile(const QString &path, LoadedFile *file)
{
    int result = 0;
    m_iLoadProgress = 0;
    // The lambda may capture locals by reference because onWindowThread returns only after it has
    // run.
    onWindowThread([&] {
        result = m_pMain->loadFileIntoWindows(path, m_pLaFrame, m_pPaFrame);
        if (result != 1 || !m_pLa || !m_pLa->Waveform()) {
            // An answer of 1 without a usable logic-analyser view is turned into 0, so callers
            // need to test for 1 alone before using m_pLa or the file's data.
            result = result == 1 ? 0 : result;
            return;
        }
        // What the section staged (labels' widgets, decoder settings) is applied as after an open.
        m_pLa->FinishFileLoad();
        WaveformArea &view = *m_pLa->Waveform();
        const int n = view.LabelCount();
        // Copied, since the view's label count is reset before the next load while template labels
        // serve the whole run.
        file->labels.assign(view.LabelTable(), view.LabelTable() + n);
        file->settings.assign(size_t(n), _PLUGINCFG{});
        file->hasSettings.assign(size_t(n), false);
        for (int i = 0; i < n; ++i) {
            // A decode label without a handler keeps hasSettings false, which later makes
            // convertFile ask for the decoder's defaults.
            if (file->labels[size_t(i)].iType != kLabelDecode || !view.DecodeHandler(i))
                continue;
            view.GetDecodeSetting(&file->settings[size_t(i)], i);
            file->hasSettings[size_t(i)] = true;
        }
        file->cursors = view.CursorInfo();
        file->capture = view.GetCaptureLists();
        file->aux = view.GetCaptureSummary();
        file->mappedStorage = view.IsMappedStorage();
        file->triggerTimestamp = view.GetTriggerTimeStamp();
        file->captureTime = view.GetCaptureTime();
        // Clamped before the cast, as a negative rate would wrap to a huge unsigned value.
        file->sampleRate = uint64_t(std::max<qint64>(m_pLa->GetSampleRate(), 0));
        file->channelCount = m_pLa->GetPortCount(0) * m_pLa->GetChannelsPerPort(0);
    });
    m_iLoadProgress = kProgressDone;
    return result;
}

void BatchConvertThread::run()
{
    // Older waveform files become projects first; a failed conversion shows as a file that
    // does not open.
    QStringList files = m_request.fileList;
    // Three lists share one index: files holds what is loaded, shown what error messages name, and
    // stems what report names derive from. For "/in/run.law" with an existing run.MSW, files has
    // the temporary "1_run.MSW" while stems keeps "/in/run.MSW", so the report is still named
    // after "run.".
    const QStringList shown = files;
    QStringList stems = files;
    for (int i = 0; i < files.size(); ++i) {
        if (!IsLawFile(files[i]))
            continue;
        stems[i] = WithExtension(files[i], QStringLiteral(".MSW"));
        const QString copy = convertLawFile(files[i]);
        // An empty path stays in the list so that the indexes keep matching; convertFile reports
        // it as a file that did not open.
        files[i] = copy;
        if (!copy.isEmpty())
            m_convertedCopies << copy;
    }
    QString templateFile = m_request.templateFile;
    if (m_request.useTemplate && IsLawFile(templateFile))
        templateFile = convertLawFile(templateFile); // kept after the run, as a project the user may reuse

    if (DecodeNames().isEmpty() || DllPaths().isEmpty()) {
        emit sig_Error(kErrorNoDecoders, QString());
        return;
    }

    if (m_request.useTemplate) {
        m_iFileIdx = 0;
        m_iStep = kStepLoading;
        LoadedFile t;
        if (templateFile.isEmpty() || loadFile(templateFile, &t) != 1) {
            emit sig_Error(kErrorTemplate, m_request.templateFile);
            return;
        }
        // Labels, cursors and settings are kept, but not the template's capture pointers: each
        // source is decoded against its own capture.
        m_templateLabels = t.labels;
        m_templateCursors = t.cursors;
        m_templateSettings = t.settings;
        onWindowThread([this] { m_pLa->Waveform()->ResetLabelCount(); });
    }

    // The atomic member is the loop counter itself, so progress requests see the current file
    // without further bookkeeping. A stop takes effect between files here and between labels in
    // convertFile.
    for (m_iFileIdx = 0; m_iFileIdx < files.size() && !stopped(); ++m_iFileIdx)
        convertFile(files[m_iFileIdx], shown[m_iFileIdx], stems[m_iFileIdx]);

    // Merging waits until the file loop is over because a decoder's group collects parts from
    // several sources.
    if (m_request.oneFile)
        mergeReports();

    // Sent from the worker itself, so the finished step is announced even if nobody asks for
    // progress again.
    m_iStep = kStepFinished;
    onRequestProgressUpdate();
    m_templateLabels.clear();
    m_templateSettings.clear();
    // Holds only projects that convertLawFile wrote for listed files, under names that did not
    // exist before, so a project the user already had is not deleted.
    for (const QString &copy : m_convertedCopies)
        QFile::remove(copy);
}

void BatchConvertThread::convertFile(const QString &path, const QString &shownPath, const QString &stemSource)
{
    m_iStep = kStepLoading;
    LoadedFile file;
    if (path.isEmpty() || loadFile(path, &file) != 1) {
        emit sig_Error(kErrorFileOpen, shownPath);
        return;
    }
    m_iStep = kStepDecoding;
    const bool useTemplate = m_request.useTemplate;
    // With a template its label table replaces the file's own for every source; otherwise the
    // file's labels are used. The index, count and settings below all refer to the chosen table.
    std::vector<CHINFO> &labels = useTemplate ? m_templateLabels : file.labels;
    const int count = int(labels.size());
    std::vector<int> decodeLabels;
    for (int i = 0; i < count; ++i)
        if (labels[size_t(i)].iType == kLabelDecode)
            decodeLabels.push_back(i);
    m_iDecodePos = 1;
    m_iDecodeCount = int(decodeLabels.size());

    const QString stem = m_request.outputFolder + ReportStem(stemSource);
    const QString extension = m_request.csv ? QStringLiteral(".CSV") : QStringLiteral(".TXT");
    for (int label = 0; label < count && !stopped(); ++label) {
        if (labels[size_t(label)].iType != kLabelDecode)
            continue;
        // Translates a table index into a place among the decode labels: with decode labels at 2,
        // 5 and 6, label 5 is shown as 2 of 3.
        m_iDecodePos = int(std::find(decodeLabels.begin(), decodeLabels.end(), label) - decodeLabels.begin()) + 1;
        m_iStep = kStepDecoding;
        // The binding below points at this local, so it has to stay in scope until the decode and
        // the report are finished.
        _PLUGINCFG settings{};
        bool withSettings = true;
        if (useTemplate) {
            settings = m_templateSettings[size_t(label)];
        } else {
            settings = file.settings[size_t(label)];
            withSettings = file.hasSettings[size_t(label)];
            // Settings stored without a rate take the rate of the file they came from.
            if (settings.u64SampleRate == 0)
                settings.u64SampleRate = file.sampleRate;
        }
        DecodeLabelView binding;
        binding.labels = labels.data();
        binding.labelCount = count;
        binding.capture = file.capture;
        binding.aux = file.aux;
        binding.flag = file.mappedStorage;
        binding.sampleRate = file.sampleRate;
        binding.triggerTimestamp = file.triggerTimestamp;
        binding.captureTime = file.captureTime;
        // Cursors follow the label table in use, while capture, rates and channel count come from
        // the source file.
        binding.cursors = useTemplate ? &m_templateCursors : &file.cursors;
        binding.channelShift = false; // the lower channel bank
        binding.maxChannels = file.channelCount;
        binding.labelSettings = withSettings ? &settings : nullptr;
        bool ready = PrepareDecodeHandler(binding, label, m_pHandler.get());
        // A label the file gave no settings starts from the decoder's defaults, not the last label's.
        if (ready && !withSettings)
            m_pHandler->DefaultSetting();
        // Order matters: the handler is bound, then given defaults if needed, then run. A failure
        // costs this label alone and the loop goes on with the next one.
        if (!ready || !RunDecodeSync(*m_pHandler, true)) {
            emit sig_Error(kErrorDecode, shownPath);
            continue;
        }
        m_iStep = kStepSaving;
        LaDecodeReport *report = m_pHandler->Report();
        if (!report) {
            emit sig_Error(kErrorDecode, shownPath);
            continue;
        }
        // Set before any row is written, so that the report has this file's capture time and
        // sample rate.
        report->SetTimestampBase(&file.captureTime, int64_t(file.sampleRate));
        // A report without rows produces no file and joins no merge group.
        if (report->rowCount() == 0)
            continue;
        const QString decoder = DecoderNameOf(labels[size_t(label)]);
        // For stem "/out/run.", decoder "I2C" and CSV output this gives "/out/run._I2C.CSV", or
        // "/out/run.I2C_Temp.CSV" as a part in one-file mode.
        const QString reportPath = m_request.oneFile ? stem + decoder + QStringLiteral("_Temp") + extension
                                                     : stem + QLatin1Char('_') + decoder + extension;
        if (!writeReport(*m_pHandler, reportPath)) {
            emit sig_Error(kErrorDecode, shownPath);
            continue;
        }
        if (!m_request.oneFile)
            continue;
        // Groups are found by decoder name, so parts from different sources meet in one list, in
        // the order they were written.
        auto group = std::find_if(m_mergeGroups.begin(), m_mergeGroups.end(),
                                  [&](const MergeGroup &g) { return g.first == decoder; });
        if (group == m_mergeGroups.end())
            m_mergeGroups.append(MergeGroup(decoder, QStringList{reportPath}));
        else
            group->second << reportPath;
    }
    // Reached only after the decodes are over, since the handler reads the view's capture through
    // the binding.
    onWindowThread([this] { m_pLa->Waveform()->ResetLabelCount(); });
}

bool BatchConvertThread::writeReport(LaDecodeHandler &handler, const QString &path)
{
    // The caller must have checked that Report() is not null, as convertFile does.
    LaDecodeReport &report = *handler.Report();
    DecodeReportSaveOptions options;
    options.rowCount = report.rowCount();
    // Without the time column the report starts at column 1; -1 takes every column.
    options.firstColumn = m_request.timeColumn ? -1 : 1;
    options.lastColumn = -1;
    options.noHeader = !m_request.header;
    m_dbReportProgress = 0.0;
    return m_request.csv ? report.SaveAsCsv(path, options, &m_dbReportProgress)
                         : report.SaveAsText(path, options, &m_dbReportProgress);
}

void BatchConvertThread::mergeReports()
{
    const QString extension = m_request.csv ? QStringLiteral(".CSV") : QStringLiteral(".TXT");
    // Tested before the replacements below, which remove the marker from the text.
    const bool nameMarker = m_request.separator.contains(QLatin1String("%FileName%"));
    QString separator = m_request.separator;
    // Turns the typed backslash and "n" into a real line feed, so "--\n" entered in the dialog
    // ends the line after the dashes.
    separator.replace(QLatin1String("\\n"), QLatin1String("\n"));
    separator.replace(QLatin1String("%FileName%"), QLatin1String("%1"));
    for (const MergeGroup &group : qAsConst(m_mergeGroups)) {
        if (stopped())
            break;
        // QSaveFile writes to a temporary file and replaces the target at commit, so an earlier
        // report of that name survives until then.
        QSaveFile merged(m_request.outputFolder + group.first + extension);
        if (!merged.open(QIODevice::WriteOnly | QIODevice::Truncate))
            continue;
        for (const QString &part : group.second) {
            if (stopped())
                break;
            QFile block(part);
            if (block.open(QIODevice::ReadOnly)) {
                // Parts are copied as raw bytes, keeping the encoding their writer chose, and each
                // is deleted once it has been read.
                merged.write(block.readAll());
                block.close();
                block.remove();
            }
            // The replacement works on a copy, so the pattern is intact for the next part. With
            // "== %FileName%" the text after a part becomes "== /out/run.I2C_Temp.CSV".
            const QString text = nameMarker ? QString(separator).replace(QLatin1String("%1"), part) : separator;
            merged.write(text.toLocal8Bit());
        }
        merged.commit();
    }
}

void BatchConvertThread::onRequestProgressUpdate()
{
    // Read once, so that the percentage and the step sent with it agree even if the worker moves
    // on meanwhile.
    const int step = m_iStep;
    double percent = 100.0;
    if (step == kStepLoading)
        percent = double(m_iLoadProgress / 100);
    else if (step == kStepDecoding)
        percent = double(PluginLoadProgress(&m_pHandler->Settings()) / 100);
    emit sig_UpdateProgress(m_iFileIdx, step, m_iDecodePos, m_iDecodeCount, percent);
}
