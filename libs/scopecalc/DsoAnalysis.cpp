/*
 * Runs four workers (measurement, math, FFT and decode) over one acquisition and keeps copies of
 * their results. Run_Single stores wave and settings in the object, sets each worker off and polls
 * until all four are idle. The workers' callbacks are plain function pointers without a context,
 * so static forwarders find the object through s_current and give empty values when there is none.
 * Results come in through those callbacks during a pass and are copied once more at its end. The
 * dialogs and settings updates start new passes through rerun, and a look-up by ordinal offers
 * part of the interface as plain functions.
 */
#include "libs/scopecalc/DsoAnalysis.h"

#include "core/seams/ProgramClock.h"
#include "libs/scopecalc/scopecalc.h"

#include <cstring>

std::atomic<DsoAnalysis *> DsoAnalysis::s_current{nullptr};

namespace {

MEAS_SETTINGS EmptyMeasSettings()
{
    MEAS_SETTINGS m;
    m.bMeasStatistics = 0;
    m.i64MeasParam1 = 1;
    m.i64MeasParam2 = 0;
    return m;
}

// The settings handed to the measurement worker pass through here, so a field that is not named in
// this list does not reach it.
void TakeMeasSettings(MEAS_SETTINGS &to, const MEAS_SETTINGS &from)
{
    to.listMeasState = from.listMeasState;
    to.listMeasItem = from.listMeasItem;
    to.bMeasStatistics = from.bMeasStatistics;
    to.i64MeasParam1 = from.i64MeasParam1;
    to.i64MeasParam2 = from.i64MeasParam2;
}

MEAS_SETTINGS MeasSettingsOf(const CtrlPanelParam &p)
{
    MEAS_SETTINGS m;
    TakeMeasSettings(m, p.MeasSettings());
    return m;
}

// Compares raw bytes: for floating point values 0.0 and -0.0 count as different, while two NaNs
// with the same bits count as equal. Only fit for types without pointers or padding.
template <typename T> bool SameBytes(const T &a, const T &b) { return std::memcmp(&a, &b, sizeof(T)) == 0; }

} // namespace

DsoAnalysis::DsoAnalysis(GetHostFlagsFn getHostFlags, LockHostWaveDataFn lockHostWaveData, GetWaveDataFn getWaveData,
                         GetCtrlParamFn getCtrlParam, PassStartingFn passStarting, GetMeasSettingsFn getMeasSettings,
                         GetFFTSettingsFn getFFTSettings, GetMathSettingsFn getMathSettings,
                         ResultReadyFn resultReady, MeasSettingsChangedFn measSettingsChanged,
                         MathSettingsChangedFn mathSettingsChanged, FFTSettingsChangedFn fftSettingsChanged,
                         GetEnvPropertyFn getEnvProperty, GetResultBytesFn getResultBytes)
    : m_getHostFlags(getHostFlags), m_lockHostWaveData(lockHostWaveData), m_getWaveData(getWaveData),
      m_getCtrlParam(getCtrlParam), m_passStarting(passStarting), m_getMeasSettings(getMeasSettings),
      m_getFFTSettings(getFFTSettings), m_getMathSettings(getMathSettings), m_resultReady(resultReady),
      m_measSettingsChanged(measSettingsChanged), m_mathSettingsChanged(mathSettingsChanged),
      m_fftSettingsChanged(fftSettingsChanged), m_getEnvProperty(getEnvProperty), m_getResultBytes(getResultBytes)
{
    // Set before the workers are built, because their forwarders look the object up here. A second
    // object takes the place of the first.
    s_current.store(this);
    m_meas = new JxMeasurement(fwdCtrlParam, fwdResultReady, fwdWaveData, fwdForceInitial, fwdMeasSettings,
                               fwdEnvProperty, fwdSavedResults);
    m_math = new JxMath(fwdCtrlParam, fwdResultReadyInt, fwdWaveData, fwdForceInitial, fwdMathSettings,
                        fwdEnvProperty, fwdMathResultUpdate);
    m_fft = new JxFFT(fwdCtrlParam, fwdResultReadyInt, fwdWaveData, fwdForceInitial, fwdFFTSettings, fwdEnvProperty,
                      fwdFFTResultUpdate);
    m_decode = new JxDecode(fwdCtrlParam, fwdWaveData, fwdResultReadyInt, fwdDataLockVoid, fwdEnvProperty);
    // One default entry each, so the two lists are not empty before the first pass replaces them
    // with the caller's.
    m_fftSettings.listFftCh.append(FFT_CH_SETTING());
    m_mathSettings.listMathCh.append(MATH_CH_SETTING());
    m_measSettings = EmptyMeasSettings();
}

DsoAnalysis::~DsoAnalysis()
{
    // Each loop ends after its current pass; the pass may still call the forwarders.
    for (VirtualAnalysisTh *w : {static_cast<VirtualAnalysisTh *>(m_meas), static_cast<VirtualAnalysisTh *>(m_math),
                                 static_cast<VirtualAnalysisTh *>(m_fft), static_cast<VirtualAnalysisTh *>(m_decode)}) {
        if (w)
            w->Stop(true);
    }
    delete m_meas;
    delete m_math;
    delete m_fft;
    delete m_decode;
    DeleteMeasUI();
    // The current facade must never be one that is gone.
    DsoAnalysis *self = this;
    // Clears the pointer only if it still names this object, so a newer one that has taken over
    // stays current. The exchange writes the found value back on failure, hence the local
    // variable.
    s_current.compare_exchange_strong(self, nullptr);
    delete m_resultModel;
}

DsoAnalysis *DsoAnalysis::CurrentInstance() { return s_current.load(); }
JxMeasurement *DsoAnalysis::MeasurementWorker() { return m_meas; }
JxMath *DsoAnalysis::MathWorker() { return m_math; }
JxFFT *DsoAnalysis::FFTWorker() { return m_fft; }
JxDecode *DsoAnalysis::DecodeWorker() { return m_decode; }

// ---- The pass.

int DsoAnalysis::idleMask() const
{
    // One bit per worker, set while it is idle. 15 means all four are; 13 means that only math (2)
    // is at work.
    return (m_meas->IsIdle() ? 1 : 0) | (m_math->IsIdle() ? 2 : 0) | (m_fft->IsIdle() ? 4 : 0) |
           (m_decode->IsIdle() ? 8 : 0);
}

void DsoAnalysis::SetRAMBuf(WAVE_DATA *wave)
{
    std::lock_guard<std::mutex> lock(m_dataLock);
    // A null pointer leaves the wave of the pass before in place.
    if (wave)
        m_waveData = *wave;
}

void DsoAnalysis::Run_Single(const CtrlPanelParam &param, WAVE_DATA *wave, bool notify, QByteArray results,
                             bool restoreResults)
{
    // Done ahead of the busy test, so saved results are taken over even when the pass itself is
    // refused. The measurement worker can fetch them through fwdSavedResults.
    if (restoreResults) {
        std::lock_guard<std::mutex> lock(m_resultMutex);
        m_measResults = results;
    }
    // The argument can be m_ctrlParam itself, as UpdateMeasurementSettings passes it on through
    // rerun. The copy keeps the pass independent of the object that is overwritten below.
    const CtrlPanelParam local = param;
    // Tests and takes the flag in one step, so two callers cannot both get in. A return added
    // below must store false first, or later passes are refused.
    if (m_busy.exchange(true))
        return;
    // An unusable wave does not end the pass: the workers are told that there is no data and are
    // still set off.
    if (!wave || wave->scaleRecords.isEmpty() || wave->bufferSizes.isEmpty() || wave->bufferSizes.first() == 0) {
        m_meas->SetNoData();
        m_math->SetNoData();
        m_fft->SetNoData();
        m_decode->SetNoData();
    }
    // Resets what an earlier StopAllThreads left behind; otherwise the polling loop below would
    // end at once.
    m_abort.store(false);
    m_meas->SetNotify(notify);
    m_math->SetNotify(notify);
    m_fft->SetNotify(notify);
    m_decode->SetNotify(notify);
    // The wave and settings are replaced next, and a worker in the middle of a pass may still be
    // fetching them. The pass is given up rather than queued.
    if (idleMask() != 15) {
        m_busy.store(false);
        return;
    }
    SetRAMBuf(wave);
    // Must come before the assignment below, as m_ctrlParam still holds the settings of the
    // previous pass. The outcome is stored in m_forceInitial before the measurement worker is set
    // off, which can then ask for it.
    const bool changed = IsCtrlParamChange(m_ctrlParam, local);
    m_ctrlParam = local;

    if (!m_meas->IsRunning())
        m_meas->Start();
    {
        std::lock_guard<std::mutex> lock(m_measMutex);
        TakeMeasSettings(m_measSettings, local.MeasSettings());
    }
    // The host hears of the pass after the new settings are stored and before the first worker is
    // told to calculate.
    if (m_passStarting)
        m_passStarting();
    m_forceInitial.store(changed);
    m_meas->SetStartCal();

    if (!m_math->IsRunning())
        m_math->Start();
    // Stored ahead of SetStartCal, since the worker may fetch its settings as soon as it wakes.
    m_mathSettings.listMathCh = local.listMathItem;
    m_math->SetStartCal();

    if (!m_fft->IsRunning())
        m_fft->Start();
    m_fftSettings.listFftCh = local.listFftItem;
    m_fft->SetStartCal();

    if (!m_decode->IsRunning())
        m_decode->Start();
    m_decode->SetStartCal();

    bool done = false;
    // Relies on SetStartCal clearing the idle flag before it returns, as CalWaveWorker does.
    // Otherwise a worker that has not begun yet would look like one that has finished. The calling
    // thread is held here until all are idle or StopAllThreads sets m_abort.
    while (!m_abort.load()) {
        if (idleMask() == 15) {
            done = true;
            break;
        }
        programClock().sleepMs(1);
    }
    // An aborted pass skips this final copy; what the workers' callbacks have stored so far stays.
    if (done) {
        QStandardItemModel *model = m_meas->GetModel();
        const QByteArray bytes = m_meas->GetResultData();
        const QList<WAVE_CAL_DATA> math = m_math->GetResults();
        const QList<WAVE_CAL_DATA> fft = m_fft->GetResults();
        // setModel locks m_resultMutex itself, so it has to run before the lock below. The mutex
        // is not recursive and the thread would block on itself.
        setModel(model);
        std::lock_guard<std::mutex> lock(m_resultMutex);
        m_measResults = bytes;
        m_mathResults = math;
        m_fftResults = fft;
    }
    m_busy.store(false);
}

// Decides what ForceInitial answers during the pass. The math, FFT and measurement lists are not
// compared, so a change in those alone returns false.
bool DsoAnalysis::IsCtrlParamChange(CtrlPanelParam a, CtrlPanelParam b)
{
    if (!SameBytes(a.i64VoltDiv, b.i64VoltDiv) || !SameBytes(a.dbPosition, b.dbPosition) ||
        !SameBytes(a.iProbeType, b.iProbeType) || std::memcmp(a.iPanelMask, b.iPanelMask, 4 * 256) != 0)
        return true;
    if (a.bDigitalOn != b.bDigitalOn || a.i64HorzPos != b.i64HorzPos || a.i64TimeDiv != b.i64TimeDiv ||
        a.iPanelCount != b.iPanelCount || a.iDisplayLayout != b.iDisplayLayout)
        return true;
    // Equal sizes are needed before the loop, which uses one index for both lists.
    if (a.listDigitalLine.size() != b.listDigitalLine.size())
        return true;
    for (int i = 0; i < a.listDigitalLine.size(); ++i) {
        const DigitalLine &x = a.listDigitalLine[i], &y = b.listDigitalLine[i];
        if (std::memcmp(x.name, y.name, 32) != 0 || x.kind != y.kind || x.colorIndex != y.colorIndex ||
            x.radix != y.radix || x.flags != y.flags || x.width != y.width || std::memcmp(x.channels, y.channels, 32) != 0)
            return true;
    }
    return false;
}

// ---- Results.

void DsoAnalysis::setModel(QStandardItemModel *model)
{
    // Takes ownership of the model. The pointers are swapped under the lock and the old model is
    // deleted after it. NotifyThResultReady and the end of Run_Single can hand in the same model
    // one after the other, so an unchanged pointer must not be deleted.
    QStandardItemModel *old = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_resultMutex);
        old = m_resultModel;
        m_resultModel = model;
    }
    if (old != model)
        delete old;
}

QList<WAVE_CAL_DATA> DsoAnalysis::GetMathWaveResult()
{
    std::lock_guard<std::mutex> lock(m_resultMutex);
    return m_mathResults;
}

QList<WAVE_CAL_DATA> DsoAnalysis::GetFFTWaveResult()
{
    std::lock_guard<std::mutex> lock(m_resultMutex);
    return m_fftResults;
}

QByteArray DsoAnalysis::UpdateMeasResult()
{
    std::lock_guard<std::mutex> lock(m_resultMutex);
    return m_measResults;
}

QByteArray DsoAnalysis::GetMeasResultArray() { return UpdateMeasResult(); }

QStandardItemModel *DsoAnalysis::GetMeasModel()
{
    // The model stays owned by this object. The pointer is good only until setModel puts another
    // model in its place.
    std::lock_guard<std::mutex> lock(m_resultMutex);
    return m_resultModel;
}

int DsoAnalysis::NotifyThResultReady(int kind)
{
    // Kinds outside 0 to 3 are refused with 0. An accepted kind returns 1 even when the host gave
    // no callback.
    if (kind < 0 || kind > 3)
        return 0;
    // Stored before the host is told, so that a call to GetMeasModel from inside its callback
    // finds the new model.
    if (kind == 0)
        setModel(m_meas->GetModel());
    if (m_resultReady)
        m_resultReady(kind);
    return 1;
}

void DsoAnalysis::UpdateMathResult()
{
    if (!m_math)
        return;
    // GetResults takes the worker's own mutex. Fetching first means the two mutexes are not held
    // together here, which leaves no lock order to keep.
    const QList<WAVE_CAL_DATA> list = m_math->GetResults();
    std::lock_guard<std::mutex> lock(m_resultMutex);
    m_mathResults = list;
}

void DsoAnalysis::UpdateFFTResult()
{
    if (!m_fft)
        return;
    const QList<WAVE_CAL_DATA> list = m_fft->GetResults();
    std::lock_guard<std::mutex> lock(m_resultMutex);
    m_fftResults = list;
}

QString DsoAnalysis::VISA_GetMeasData(int channel, int item, bool statistics)
{
    return m_meas->GetVISAData(channel, item, statistics);
}

void DsoAnalysis::ClearMeasurementResults()
{
    // The worker's call is made before m_measMutex is taken, so the lock covers only the reset of
    // the settings.
    m_meas->ClearAllMeasure();
    std::lock_guard<std::mutex> lock(m_measMutex);
    m_measSettings = EmptyMeasSettings();
}

// ---- Settings and data.

CtrlPanelParam DsoAnalysis::GetCtrlParam() { return m_ctrlParam; }
WAVE_DATA DsoAnalysis::GetWaveDataSettings() { return m_waveData; }
_MATH_SETTINGS DsoAnalysis::GetMathSettings() { return m_mathSettings; }
_FFT_SETTINGS DsoAnalysis::GetFFTSettings() { return m_fftSettings; }

// Gives the caller the host's settings as they are, and sends the host a copy in which the
// one-time states are used up: entries in state 2 are gone, states 1 and 3 to 5 are back to 0.
// States 0, 2, 3 reach the caller unchanged, while the host gets 0, 0 and loses the second item.
// The settings come straight from the host, not from the m_ctrlParam stored by Run_Single.
MEAS_SETTINGS DsoAnalysis::GetMeasSettings()
{
    const MEAS_SETTINGS result = m_getCtrlParam ? MeasSettingsOf(m_getCtrlParam()) : EmptyMeasSettings();
    MEAS_SETTINGS pruned;
    {
        std::lock_guard<std::mutex> lock(m_measMutex);
        TakeMeasSettings(m_measSettings, result);
        // Runs from the end so that removing an entry does not shift those still to be visited.
        for (int i = m_measSettings.listMeasState.size() - 1; i >= 0; --i) {
            const int32_t state = m_measSettings.listMeasState[i];
            if (state == 2) {
                m_measSettings.listMeasState.removeAt(i);
                // The item list may be shorter than the state list, so the index is checked
                // against it separately.
                if (i < m_measSettings.listMeasItem.size())
                    m_measSettings.listMeasItem.removeAt(i);
            } else if (state == 1 || (state >= 3 && state <= 5)) {
                m_measSettings.listMeasState[i] = 0;
            }
        }
        // Copied out so that the host's callback runs without m_measMutex; a callback that came
        // back to this method would otherwise block.
        TakeMeasSettings(pruned, m_measSettings);
    }
    if (m_measSettingsChanged)
        m_measSettingsChanged(pruned);
    return result;
}

QVariant DsoAnalysis::GetEnvProperty(int key) { return m_getEnvProperty ? m_getEnvProperty(key) : QVariant(); }
bool DsoAnalysis::ForceInitial() { return m_forceInitial.load(); }
bool DsoAnalysis::GetSinXStat() { return m_sinxState; }
bool DsoAnalysis::IsRunSingleBusy() { return m_busy.load(); }

bool DsoAnalysis::WaveFileLock(bool lock, int)
{
    // Lock and unlock come as separate calls, so each lock needs its unlock from the same thread.
    // While it is held, SetRAMBuf waits, and with it a new pass.
    if (lock)
        m_dataLock.lock();
    else
        m_dataLock.unlock();
    return true;
}

QStringList DsoAnalysis::GetLaDecodeName()
{
    QStringList names;
    for (const _BUS_DECODE_CFG &cfg : m_ctrlParam.listBus)
        names << QString::fromLatin1(cfg.szDecodeName, int(strnlen(cfg.szDecodeName, sizeof cfg.szDecodeName)));
    return names;
}

QList<dso::LaDecodeHandler *> DsoAnalysis::GetLaDecodeHandler() { return m_decode->TakeDecodeHandlers(); }
LaDecodeInfoLoader *DsoAnalysis::GetLaDecodeInfoLoader() { return m_decode->GetDecodeInfoLoader(); }

bool DsoAnalysis::OpenDecodeSettingDlg(CtrlPanelParam *param, _BUS_DECODE_CFG *cfg)
{
    return m_decode->OpenDecodeSettingDlg(param, cfg);
}

// ---- Settings updates.

void DsoAnalysis::rerun(const CtrlPanelParam &param)
{
    // Fetches the wave from the host again instead of using the stored one. The false at the end
    // of the call leaves the stored measurement bytes as they are, so the empty array is not used.
    WAVE_DATA wave = m_getWaveData ? m_getWaveData() : WAVE_DATA();
    Run_Single(param, &wave, true, QByteArray(), false);
}

void DsoAnalysis::UpdateMeasurementSettings()
{
    if (!m_meas || m_meas->IsBusy())
        return;
    rerun(m_ctrlParam);
}

void DsoAnalysis::UpdateMathSettings()
{
    // The new list is read from the dialog, so without an open one there is nothing to apply.
    if (!m_math || m_math->IsBusy() || !m_mathDlg)
        return;
    // The change goes into a copy, because Run_Single needs the old settings in m_ctrlParam to
    // compare with.
    CtrlPanelParam param = m_ctrlParam;
    param.listMathItem = m_mathDlg->GetMathSettings().listMathCh;
    rerun(param);
}

void DsoAnalysis::UpdateFFTSettings()
{
    if (!m_fft || m_fft->IsBusy() || !m_fftDlg)
        return;
    CtrlPanelParam param = m_ctrlParam;
    param.listFftItem = m_fftDlg->GetFFTSettings().listFftCh;
    rerun(param);
}

void DsoAnalysis::UpdateEditMeasSettings(MEAS_SETTINGS settings)
{
    if (!m_meas || m_meas->IsBusy())
        return;
    CtrlPanelParam param = m_ctrlParam;
    TakeMeasSettings(param.MeasSettings(), settings);
    // The host must have the new settings before the pass starts: the measurement worker gets them
    // through GetMeasSettings, which asks the host and does not look at param.
    if (m_measSettingsChanged)
        m_measSettingsChanged(settings);
    rerun(param);
}

void DsoAnalysis::UpdateNewMeasSetting(MEAS_SETTINGS settings)
{
    // Only passes the settings on to the host; no new pass is started here.
    if (m_measSettingsChanged)
        m_measSettingsChanged(settings);
}

void DsoAnalysis::UpdateNewMathSetting(_MATH_SETTINGS settings)
{
    if (m_mathSettingsChanged)
        m_mathSettingsChanged(settings);
}

void DsoAnalysis::UpdateNewFFTSetting(_FFT_SETTINGS settings)
{
    if (m_fftSettingsChanged)
        m_fftSettingsChanged(settings);
}

void DsoAnalysis::UpdateMathUICtrlParam(CtrlPanelParam param)
{
    if (m_mathDlg)
        m_mathDlg->SetCtrlParam(param);
}

// ---- Workers.

bool DsoAnalysis::StartMeasurementThread() { return m_meas->Start(); }
bool DsoAnalysis::IsMeasurementThreadRunning() { return m_meas->IsRunning(); }
bool DsoAnalysis::StartMathThread() { return m_math->Start(); }
bool DsoAnalysis::IsMathThreadRunning() { return m_math->IsRunning(); }
bool DsoAnalysis::StartFFTThread() { return m_fft->Start(); }
bool DsoAnalysis::IsFFTThreadRunning() { return m_fft->IsRunning(); }
bool DsoAnalysis::StartDecodeThread() { return m_decode->Start(); }
bool DsoAnalysis::IsDecodeThreadRunning() { return m_decode->IsRunning(); }
void DsoAnalysis::TerminateMeasurementTh(bool wait) { m_meas->Stop(wait); }
void DsoAnalysis::TerminateMathTh(bool wait) { m_math->Stop(wait); }
void DsoAnalysis::TerminateFFTTh(bool wait) { m_fft->Stop(wait); }
void DsoAnalysis::TerminateDecodeTh(bool wait) { m_decode->Stop(wait); }
bool DsoAnalysis::StartMeasurementThread_SettingsOnly() { return false; }
void DsoAnalysis::Run() {}

void DsoAnalysis::StopAllThreads(bool wait)
{
    // From here on the forwarders find no object, so late callbacks from the workers get empty
    // values and store nothing. The abort flag then takes Run_Single out of its polling loop.
    // Without wait the method ends there and does not stop the workers itself.
    s_current.store(nullptr);
    m_abort.store(true);
    if (!wait)
        return;
    int running;
    do {
        // Asked again in each round, because a Run_Single that is still setting workers off can
        // start one that has already ended.
        m_meas->Stop(false);
        m_math->Stop(false);
        m_fft->Stop(false);
        m_decode->Stop(false);
        running = (m_meas->IsRunning() ? 1 : 0) | (m_math->IsRunning() ? 2 : 0) | (m_fft->IsRunning() ? 4 : 0) |
                  (m_decode->IsRunning() ? 8 : 0);
        programClock().sleepMs(100);
    } while (running != 0);
    // Waits for Run_Single to leave as well, since it still uses the object after its loop. A
    // waiting call must therefore not come from the thread that is inside Run_Single, which would
    // wait for itself.
    while (m_busy.load())
        programClock().sleepMs(100);
}

// ---- Dialogs.

void DsoAnalysis::openDialog(AnalysisDialogKind kind, AnalysisSettingsDialog *&slot, const AnalysisDialogArgs &args)
{
    // A slot is only filled while its dialog runs (it is emptied when the run ends): a second
    // open from inside that run, such as the button pressed again while the dialog is not on
    // the screen, leaves the running dialog alone instead of deleting it under its own loop.
    if (slot)
        return;
    slot = MakeAnalysisDialog(kind, args);
    if (!slot)
        return;
    // Blocks in the dialog's own event loop. The slot is filled meanwhile, which is what lets
    // UpdateMathSettings and UpdateFFTSettings read the new lists from the running dialog.
    slot->exec();
    delete slot;
    slot = nullptr;
}

void DsoAnalysis::OpenMeasUI(CtrlPanelParam param, QFont font)
{
    AnalysisDialogArgs args;
    args.font = font;
    args.param = param;
    // Two separate ways out of the dialog: applyMeas hands settings to the host, and update starts
    // a new pass through the forwarder.
    args.applyMeas = m_measSettingsChanged;
    args.update = fwdMeasRerun;
    openDialog(AnalysisDialogKind::MeasPicker, m_measDlg, args);
}

void DsoAnalysis::OpenMathUI(CtrlPanelParam param, QFont font)
{
    AnalysisDialogArgs args;
    args.font = font;
    args.param = param;
    args.applyMath = m_mathSettingsChanged;
    args.update = fwdMathRerun;
    openDialog(AnalysisDialogKind::Math, m_mathDlg, args);
}

void DsoAnalysis::OpenFFTUI(CtrlPanelParam param, QFont font)
{
    AnalysisDialogArgs args;
    args.font = font;
    args.param = param;
    args.applyFFT = m_fftSettingsChanged;
    args.update = fwdFFTRerun;
    openDialog(AnalysisDialogKind::FFT, m_fftDlg, args);
}

void DsoAnalysis::EditMeasUI(CtrlPanelParam param, int index, QFont font)
{
    AnalysisDialogArgs args;
    args.font = font;
    args.param = param;
    args.index = index;
    // No update callback is set here, because fwdEditApply ends in UpdateEditMeasSettings, which
    // both tells the host and starts the pass.
    args.applyMeas = fwdEditApply;
    openDialog(AnalysisDialogKind::MeasEdit, m_editDlg, args);
}

// Defines the same set of window functions for one dialog slot. With an empty slot they do nothing
// or return false. Close leaves the slot filled and Delete empties it, so a closed dialog can
// still exist: UIExist is then true and UIOpen false. The edit dialog in m_editDlg has no such
// set.
#define JX_DIALOG_OPS(Name, slot)                                                                                      \
    void DsoAnalysis::Close##Name##UI()                                                                                \
    {                                                                                                                  \
        if (slot)                                                                                                      \
            slot->close();                                                                                             \
    }                                                                                                                  \
    void DsoAnalysis::Delete##Name##UI()                                                                               \
    {                                                                                                                  \
        if (!slot)                                                                                                     \
            return;                                                                                                    \
        slot->close();                                                                                                 \
        delete slot;                                                                                                   \
        slot = nullptr;                                                                                                \
    }                                                                                                                  \
    void DsoAnalysis::SetShow##Name##UI()                                                                              \
    {                                                                                                                  \
        if (slot)                                                                                                      \
            slot->show();                                                                                              \
    }                                                                                                                  \
    void DsoAnalysis::SetHide##Name##UI()                                                                              \
    {                                                                                                                  \
        if (slot)                                                                                                      \
            slot->hide();                                                                                              \
    }                                                                                                                  \
    bool DsoAnalysis::is##Name##UIExist() { return slot != nullptr; }                                                  \
    bool DsoAnalysis::is##Name##UIOpen() { return slot && !slot->isHidden(); }

JX_DIALOG_OPS(Meas, m_measDlg)
JX_DIALOG_OPS(Math, m_mathDlg)
JX_DIALOG_OPS(FFT, m_fftDlg)
#undef JX_DIALOG_OPS

// ---- Forwarders.

CtrlPanelParam DsoAnalysis::fwdCtrlParam()
{
    // Loaded once into a local, so the test and the call use the same pointer even if
    // StopAllThreads clears s_current in between. The other forwarders follow the same pattern.
    DsoAnalysis *a = s_current.load();
    return a ? a->GetCtrlParam() : CtrlPanelParam();
}

WAVE_DATA DsoAnalysis::fwdWaveData()
{
    DsoAnalysis *a = s_current.load();
    return a ? a->GetWaveDataSettings() : WAVE_DATA();
}

MEAS_SETTINGS DsoAnalysis::fwdMeasSettings()
{
    DsoAnalysis *a = s_current.load();
    return a ? a->GetMeasSettings() : MEAS_SETTINGS();
}

_MATH_SETTINGS DsoAnalysis::fwdMathSettings()
{
    DsoAnalysis *a = s_current.load();
    return a ? a->GetMathSettings() : _MATH_SETTINGS();
}

_FFT_SETTINGS DsoAnalysis::fwdFFTSettings()
{
    DsoAnalysis *a = s_current.load();
    return a ? a->GetFFTSettings() : _FFT_SETTINGS();
}

QVariant DsoAnalysis::fwdEnvProperty(int key)
{
    DsoAnalysis *a = s_current.load();
    return a ? a->GetEnvProperty(key) : QVariant();
}

QByteArray DsoAnalysis::fwdSavedResults()
{
    DsoAnalysis *a = s_current.load();
    return a ? a->UpdateMeasResult() : QByteArray();
}

bool DsoAnalysis::fwdForceInitial()
{
    DsoAnalysis *a = s_current.load();
    return a && a->ForceInitial();
}

bool DsoAnalysis::fwdResultReady(int kind)
{
    DsoAnalysis *a = s_current.load();
    // Turns the 1 or 0 of NotifyThResultReady into a bool. Without a current object the answer is
    // false, and nothing is stored or reported.
    return a && a->NotifyThResultReady(kind) == 1;
}

int DsoAnalysis::fwdResultReadyInt(int kind) { return fwdResultReady(kind) ? 1 : 0; }

bool DsoAnalysis::fwdDataLock(bool lock)
{
    DsoAnalysis *a = s_current.load();
    // False means there was no current object, so the mutex was neither taken nor released.
    return a && a->WaveFileLock(lock, 0);
}

void DsoAnalysis::fwdDataLockVoid(bool lock) { fwdDataLock(lock); }

void DsoAnalysis::fwdMathResultUpdate()
{
    if (DsoAnalysis *a = s_current.load())
        a->UpdateMathResult();
}

void DsoAnalysis::fwdFFTResultUpdate()
{
    if (DsoAnalysis *a = s_current.load())
        a->UpdateFFTResult();
}

void DsoAnalysis::fwdMeasRerun()
{
    if (DsoAnalysis *a = s_current.load())
        a->UpdateMeasurementSettings();
}

void DsoAnalysis::fwdMathRerun()
{
    if (DsoAnalysis *a = s_current.load())
        a->UpdateMathSettings();
}

void DsoAnalysis::fwdFFTRerun()
{
    if (DsoAnalysis *a = s_current.load())
        a->UpdateFFTSettings();
}

void DsoAnalysis::fwdEditApply(const MEAS_SETTINGS &settings)
{
    // The edit dialog's way back in: the settings go to the host and a new pass starts, unless the
    // measurement worker is busy.
    if (DsoAnalysis *a = s_current.load())
        a->UpdateEditMeasSettings(settings);
}

// ---- The ordinal look-up.

namespace {

// Takes the object as an ordinary first parameter, because a pointer to a member function cannot
// be cast to void *. A null object gives false, a null pointer or no action.
struct Entries
{
    static void Run(DsoAnalysis *a) { if (a) a->Run(); }
    static void StopAll(DsoAnalysis *a, bool wait) { if (a) a->StopAllThreads(wait); }
    static bool Busy(DsoAnalysis *a) { return a && a->IsRunSingleBusy(); }
    static bool StartMeas(DsoAnalysis *a) { return a && a->StartMeasurementThread(); }
    static bool MeasRunning(DsoAnalysis *a) { return a && a->IsMeasurementThreadRunning(); }
    static bool StartMath(DsoAnalysis *a) { return a && a->StartMathThread(); }
    static bool MathRunning(DsoAnalysis *a) { return a && a->IsMathThreadRunning(); }
    static bool StartFFT(DsoAnalysis *a) { return a && a->StartFFTThread(); }
    static bool FFTRunning(DsoAnalysis *a) { return a && a->IsFFTThreadRunning(); }
    static bool StartDecode(DsoAnalysis *a) { return a && a->StartDecodeThread(); }
    static bool DecodeRunning(DsoAnalysis *a) { return a && a->IsDecodeThreadRunning(); }
    static void Clear(DsoAnalysis *a) { if (a) a->ClearMeasurementResults(); }
    static QStandardItemModel *Model(DsoAnalysis *a) { return a ? a->GetMeasModel() : nullptr; }
};

// The callers name F explicitly, so a function whose signature does not match the type given for
// its ordinal fails to compile instead of being cast unnoticed.
template <typename F> void *entry(F f) { return reinterpret_cast<void *>(f); }

} // namespace

// The void pointer carries no signature: the caller has to cast it back to the type used for that
// ordinal below before calling it. An unknown ordinal gives null, so the result needs a test
// first.
extern "C" void *DsoAnalysisOrdinal(int32_t ordinal)
{
    using namespace DsoAnalysisOrdinalNo;
    switch (ordinal) {
    case kRun: return entry<Action>(&Entries::Run);
    case kStopAllThreads: return entry<Stop>(&Entries::StopAll);
    case kIsRunSingleBusy: return entry<Query>(&Entries::Busy);
    case kStartMeasurementThread: return entry<Query>(&Entries::StartMeas);
    case kIsMeasurementThreadRunning: return entry<Query>(&Entries::MeasRunning);
    case kStartMathThread: return entry<Query>(&Entries::StartMath);
    case kIsMathThreadRunning: return entry<Query>(&Entries::MathRunning);
    case kStartFFTThread: return entry<Query>(&Entries::StartFFT);
    case kIsFFTThreadRunning: return entry<Query>(&Entries::FFTRunning);
    case kStartDecodeThread: return entry<Query>(&Entries::StartDecode);
    case kIsDecodeThreadRunning: return entry<Query>(&Entries::DecodeRunning);
    case kClearMeasurementResults: return entry<Action>(&Entries::Clear);
    case kGetMeasModel: return entry<Model>(&Entries::Model);
    default: return nullptr;
    }
}
