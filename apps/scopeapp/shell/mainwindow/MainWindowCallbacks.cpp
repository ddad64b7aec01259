// The host callbacks: plain functions the scope libraries call on their own threads. Each reads
// g_pMainWindow first and answers its neutral value when there is none; each answers for the
// window the GUI thread last published as active, and touches no widget.

#include "apps/scopeapp/shell/mainwindow/MainWindow.h"

#include "apps/scopeapp/acquisition/DsoAcquisition.h"
#include "apps/scopeapp/dialogs/EnvValue.h"
#include "apps/scopeapp/waveform/WfmSubWnd.h"
#include "libs/scopecalc/DsoAnalysis.h"
#include "libs/scopedraw/scopedraw.h"

#include <QMutexLocker>
#include <QThread>

namespace {

MainWindow *Window() { return g_pMainWindow.load(); }

// What `read` gives of the active waveform window; R's empty value without one.
template <typename R, typename F> R FromActiveWindow(F read)
{
    MainWindow *w = Window();
    if (!w)
        return R();
    const MainWindow::WindowUse use(*w);
    WfmSubWnd *sub = use.get();
    return sub ? R(read(*sub)) : R();
}

CtrlPanelParam *DrawnSettings(DsoDisplay *display)
{
    return reinterpret_cast<DsoOrdinal::GetCtrlParam>(DsoDisplayOrdinal(DsoOrdinal::kGetCtrlParam))(display);
}

void WakeDrawLoop(DsoDisplay *display)
{
    reinterpret_cast<DsoOrdinal::WakeDrawThread>(DsoDisplayOrdinal(DsoOrdinal::kWakeDrawThread))(display);
}

} // namespace

// ---- State word.

uint32_t MainWindow::flags() const
{
    std::lock_guard<std::mutex> guard(stateMutex);
    return stateFlags;
}

void MainWindow::setFlags(uint32_t set, uint32_t clear)
{
    std::unique_lock<std::mutex> guard(stateMutex);
    stateFlags = (stateFlags & ~clear) | set;
}

void MainWindow::requestRedraw()
{
    std::unique_lock<std::mutex> guard(stateMutex);
    stateFlags |= kRedraw;
    const bool closing = stateFlags & kClosing;
    guard.unlock();
    if (!closing && display)
        WakeDrawLoop(display);
}

int MainWindow::flagsCallback()
{
    MainWindow *w = Window();
    return w ? int(w->flags()) : 0;
}

// ---- The four window locks, pinned per calling thread: the window that a lock took is the one
// its unlock releases, whatever tab became current in between.

MainWindow::PinnedLock MainWindow::pinnedLocks[MainWindow::kLockKinds];

// A draw pass that took a lock before the program began to close releases it after the window
// pointer was cleared: the unlock needs only its pin, or the window's destructor would wait
// for the lock for ever.
bool MainWindow::pinnedLock(LockKind kind, bool lock)
{
    MainWindow *w = Window();
    if (lock && !w)
        return false;
    PinnedLock &pin = pinnedLocks[kind];
    const Qt::HANDLE me = QThread::currentThreadId();
    WfmSubWnd *target = nullptr;
    {
        QMutexLocker guard(&pin.guard);
        auto it = pin.byThread.find(me);
        if (lock) {
            target = it != pin.byThread.end() ? it->window : w->workerWindow();
            if (!target)
                return false;
            PinnedLock::Pin &p = pin.byThread[me];
            p.window = target;
            ++p.depth;
        } else {
            if (it == pin.byThread.end())
                return false;
            target = it->window;
            if (--it->depth == 0)
                pin.byThread.erase(it);
        }
    }
    switch (kind) {
    case kLockWave: return target->lockData(lock);
    case kLockDecode: return target->lockDecodeList(lock);
    case kLockMath: return target->lockMathList(lock);
    case kLockFFT: return target->lockFFTList(lock);
    case kLockKinds: break;
    }
    return false;
}

bool MainWindow::lockWaveDataCallback(bool lock) { return pinnedLock(kLockWave, lock); }
bool MainWindow::lockDecodeListCallback(bool lock) { return pinnedLock(kLockDecode, lock); }
bool MainWindow::lockMathListCallback(bool lock) { return pinnedLock(kLockMath, lock); }
bool MainWindow::lockFFTListCallback(bool lock) { return pinnedLock(kLockFFT, lock); }

// ---- Copies of the active window's data.

WAVE_DATA MainWindow::waveDataCallback()
{
    MainWindow *w = Window();
    return w ? w->waveData() : WAVE_DATA();
}

QList<REF_CH_INFO> MainWindow::refChannelsCallback()
{
    return FromActiveWindow<QList<REF_CH_INFO>>([](WfmSubWnd &sub) { return sub.refChannels(); });
}

QList<dso::LaDecodeHandler *> MainWindow::decodeHandlersCallback()
{
    return FromActiveWindow<QList<dso::LaDecodeHandler *>>([](WfmSubWnd &sub) { return sub.decodeHandlers(); });
}

QList<WAVE_CAL_DATA> MainWindow::mathResultsCallback()
{
    return FromActiveWindow<QList<WAVE_CAL_DATA>>([](WfmSubWnd &sub) { return sub.mathResults(); });
}

QList<WAVE_CAL_DATA> MainWindow::fftResultsCallback()
{
    return FromActiveWindow<QList<WAVE_CAL_DATA>>([](WfmSubWnd &sub) { return sub.fftResults(); });
}

PAINT_SETTING MainWindow::paintSettingCallback()
{
    MainWindow *w = Window();
    return w ? w->paintSetting() : PAINT_SETTING();
}

EV_SETTINGS MainWindow::evSettingsCallback()
{
    return FromActiveWindow<EV_SETTINGS>([](WfmSubWnd &sub) { return sub.evSettings(); });
}

QList<PowerSeqItem> MainWindow::powerSeqSettingsCallback()
{
    return FromActiveWindow<QList<PowerSeqItem>>([](WfmSubWnd &sub) { return sub.powerSeqSettings(); });
}

CtrlPanelParam MainWindow::ctrlParamCallback()
{
    MainWindow *w = Window();
    return w ? w->ctrlParam() : CtrlPanelParam();
}

// ---- The draw loop's end of pass: keep drawing while the renderer's last pass used other
// settings than the window's current ones.

int MainWindow::drawFinishedCallback()
{
    MainWindow *w = Window();
    if (!w || !w->display)
        return 0;
    const CtrlPanelParam *drawn = DrawnSettings(w->display);
    const bool stale = !drawn || drawn->DisplayDiffers(w->ctrlParam());
    if (stale) {
        w->setFlags(kRedraw, 0);
        WakeDrawLoop(w->display);
    } else {
        w->setFlags(0, kRedraw);
    }
    ++w->drawPasses;
    w->emitAcrossThreads([w] { emit w->sig_UpdateRequired(); });
    return 1;
}

QVariant MainWindow::envPropertyCallback(int key)
{
    return EnvValue(key);
}

// ---- Analysis.

bool MainWindow::analysisRequestCallback()
{
    MainWindow *w = Window();
    return w && w->analysisRequest.exchange(0) != 0;
}

MEAS_SETTINGS MainWindow::measSettingsCallback()
{
    MainWindow *w = Window();
    return w ? w->measSettings() : MEAS_SETTINGS();
}

_FFT_SETTINGS MainWindow::fftSettingsCallback()
{
    MainWindow *w = Window();
    _FFT_SETTINGS out;
    if (!w)
        return out;
    const WindowUse use(*w);
    WfmSubWnd *sub = use.get();
    if (sub) {
        QMutexLocker guard(&w->fftSettingsLock);
        out.listFftCh = sub->ctrlParam().listFftItem;
    }
    return out;
}

_MATH_SETTINGS MainWindow::mathSettingsCallback()
{
    MainWindow *w = Window();
    _MATH_SETTINGS out;
    if (!w)
        return out;
    const WindowUse use(*w);
    WfmSubWnd *sub = use.get();
    if (!sub) {
        out.listMathCh = {MathItem()};
        return out;
    }
    QMutexLocker guard(&w->mathSettingsLock);
    out.listMathCh = sub->ctrlParam().listMathItem;
    return out;
}

int MainWindow::analysisResultCallback(int kind)
{
    MainWindow *w = Window();
    if (!w)
        return 0;
    w->onAnalysisResultReady(kind);
    return 1;
}

void MainWindow::setMeasSettingsCallback(const MEAS_SETTINGS &settings)
{
    if (MainWindow *w = Window())
        w->setMeasSettings(settings);
}

void MainWindow::setMathSettingsCallback(const _MATH_SETTINGS &settings)
{
    if (MainWindow *w = Window())
        w->setMathSettings(settings);
}

void MainWindow::setFFTSettingsCallback(const _FFT_SETTINGS &settings)
{
    if (MainWindow *w = Window())
        w->setFFTSettings(settings);
}

QByteArray MainWindow::measResultCallback()
{
    MainWindow *w = Window();
    if (!w)
        return {};
    const WindowUse use(*w);
    WfmSubWnd *sub = use.get();
    if (!sub)
        return {};
    QMutexLocker guard(&w->measResultLock);
    return sub->measResult();
}

MEAS_SETTINGS MainWindow::ownMeasSettingsCallback()
{
    MainWindow *w = Window();
    return w && w->ownMeasSettings ? *w->ownMeasSettings : MEAS_SETTINGS();
}

bool MainWindow::alwaysTrueCallback() { return true; }

// ---- Acquisition.

int MainWindow::acquisitionFinishedCallback()
{
    MainWindow *w = Window();
    if (!w)
        return 0;
    w->setFlags(kAcqFinished, 0);
    w->emitAcrossThreads([w] { emit w->sig_AcquisitionFinished(); });
    return 1;
}

void MainWindow::ignoreCountCallback(uint32_t) {}

// ---- The bodies behind the analysis callbacks (any thread).

MEAS_SETTINGS MainWindow::measSettings() const
{
    const WindowUse use(*this);
    WfmSubWnd *sub = use.get();
    if (!sub)
        return MEAS_SETTINGS();
    QMutexLocker guard(&measSettingsLock);
    return sub->ctrlParam().MeasSettings();
}

void MainWindow::setMeasSettings(const MEAS_SETTINGS &settings)
{
    const WindowUse use(*this);
    WfmSubWnd *sub = use.get();
    if (!sub)
        return;
    QMutexLocker guard(&measSettingsLock);
    // Called by the measurement pass on its own thread: only the measurement list is its own.
    sub->editCtrlParam([&](CtrlPanelParam &p) { p.MeasSettings() = settings; });
    lastMeasSettings = settings;
}

void MainWindow::setMathSettings(const _MATH_SETTINGS &settings)
{
    const WindowUse use(*this);
    WfmSubWnd *sub = use.get();
    if (!sub)
        return;
    CtrlPanelParam p;
    {
        QMutexLocker guard(&mathSettingsLock);
        sub->editCtrlParam([&](CtrlPanelParam &slot) {
            slot.listMathItem = settings.listMathCh;
            p = slot;
        });
    }
    if (analysis)
        analysis->UpdateMathUICtrlParam(p);
    requestRedraw();
    QMetaObject::invokeMethod(sub, "update", Qt::QueuedConnection);
}

void MainWindow::setFFTSettings(const _FFT_SETTINGS &settings)
{
    const WindowUse use(*this);
    WfmSubWnd *sub = use.get();
    if (!sub)
        return;
    {
        QMutexLocker guard(&fftSettingsLock);
        sub->editCtrlParam([&](CtrlPanelParam &p) { p.listFftItem = settings.listFftCh; });
    }
    requestRedraw();
    QMetaObject::invokeMethod(sub, "update", Qt::QueuedConnection);
}

namespace {

// The analysis replaces (and deletes) its model at its next pass: the GUI thread gets a copy of
// its own, taken while the model is the fresh one.
QStandardItemModel *CopyMeasModel(DsoAnalysis *analysis, QThread *target)
{
    auto model = reinterpret_cast<DsoAnalysisOrdinalNo::Model>(DsoAnalysisOrdinal(DsoAnalysisOrdinalNo::kGetMeasModel));
    QStandardItemModel *source = model(analysis);
    if (!source)
        return nullptr;
    auto *copy = new QStandardItemModel(source->rowCount(), source->columnCount());
    for (int c = 0; c < source->columnCount(); ++c)
        copy->setHorizontalHeaderItem(c, new QStandardItem(source->headerData(c, Qt::Horizontal).toString()));
    for (int r = 0; r < source->rowCount(); ++r)
        for (int c = 0; c < source->columnCount(); ++c)
            if (QStandardItem *item = source->item(r, c))
                copy->setItem(r, c, item->clone());
    copy->moveToThread(target);
    return copy;
}

} // namespace

void MainWindow::showAcquiredMeasurement()
{
    // An acquisition's pass reports nothing itself: its measurement rows are read here, while the
    // worker waits for this window to take the frame, before the next pass replaces them.
    if (analysis)
        onMeasurementUpdate(CopyMeasModel(analysis, thread()), analysis->GetMeasResultArray());
}

void MainWindow::onAnalysisResultReady(int kind)
{
    const WindowUse use(*this);
    WfmSubWnd *sub = use.get();
    switch (kind) {
    case 0:
        setFlags(0, kMeasPending);
        if (analysis)
            emitAcrossThreads([this] {
                emit sig_MeasurementUpdate(CopyMeasModel(analysis, thread()), analysis->GetMeasResultArray());
            });
        break;
    case 1:
        setFlags(0, kMathPending);
        if (sub && analysis)
            sub->setMathResults(analysis->GetMathWaveResult());
        emitAcrossThreads([this] { emit sig_MathUpdate(); });
        break;
    case 2:
        setFlags(0, kFFTPending);
        if (sub && analysis)
            sub->setFFTResults(analysis->GetFFTWaveResult());
        emitAcrossThreads([this] { emit sig_FFTUpdate(); });
        break;
    case 3: {
        std::unique_lock<std::mutex> guard(stateMutex);
        if (stateFlags & kDecodePosted)
            break;
        stateFlags = (stateFlags & ~kDecodePending) | kDecodePosted;
        guard.unlock();
        emitAcrossThreads([this] { emit sig_DecodeUpdate(); });
        break;
    }
    default:
        setFlags(0, kMeasPending | kMathPending | kFFTPending | kDecodePending);
        break;
    }
}
