// The renderer object, its control operations, the draw loop and the draw pass.
#include "libs/scopedraw/scopedraw.h"

#include "libs/scopedraw/ScopeDecodeReads.h"
#include "libs/scopedraw/persist/PersistBuffer.h"

#include "common/scope/CtrlPanelParam.h"

#include <QElapsedTimer>
#include <mutex>

#include <chrono>

// Keeps the scope picture up to date from a thread of its own. About every 16 ms the loop asks the
// host for its status and, when asked to redraw, runs a pass that takes the host's locks, copies
// the wave data and paint setting, and builds the layer images. Finished images are swapped in
// under pixmapMutex or fftMutex, so painting code reads whole layers while the next ones are
// built. Host callbacks have to be set before the thread is started, and stopping works by setting
// drawStop and then waking the loop.
DsoDisplay::DsoDisplay()
    : drawnParam(std::make_unique<CtrlPanelParam>()),
      drawnWaveHead(std::make_unique<WAVE_DATA>()),
      drawSemaphore(std::make_unique<DrawResources>())
{
    for (auto &pane : persistBuffers)
        for (int ch = 0; ch < kPersistChannels; ++ch)
            pane.push_back(std::make_unique<PersistBuffer>());
}

DsoDisplay::~DsoDisplay()
{
    // The flag must be set before the wake: a loop woken first could find it still false and go
    // back to sleep.
    drawStop = true;
    WakeDrawThread();
    WaitUntilStopped();
}

void DsoDisplay::WaitUntilStopped()
{
    std::unique_lock<std::mutex> lock(loopMutex);
    // The loop calls host code; a host that stops the loop from there must not wait for itself.
    if (loopThread.joinable() && loopThread.get_id() == std::this_thread::get_id())
        return;
    // wait_for gives up loopMutex while it sleeps, and the ending loop needs that mutex to clear
    // drawRunning. The flag is tested again after each wake, so a timeout or a spurious wake does
    // no harm.
    while (drawRunning)
        loopEnded.wait_for(lock, std::chrono::milliseconds(100));
    // Joining with loopMutex held cannot deadlock here: once drawRunning is false, the loop has
    // only notify_all left to call, which takes no lock.
    if (loopThread.joinable())
        loopThread.join();
}

// Stores the callbacks without a lock, though the loop reads them from its own thread, so they
// belong before StartDrawThread. UpdateThDraw tests each one it uses for null; without the wave
// lock it draws nothing.
void DsoDisplay::SetHostCallbacks(DsoHost::GetStatus status, DsoHost::Lock wave, DsoHost::Lock decoders,
                                  DsoHost::Lock math, DsoHost::Lock fft, DsoHost::GetWaveData waveData,
                                  DsoHost::GetRefChannels refs, DsoHost::GetDecoders decoderList,
                                  DsoHost::GetCalResults mathResults, DsoHost::GetCalResults fftResults,
                                  DsoHost::GetPaintSetting paintSetting, DsoHost::GetEVSettings evSettings,
                                  DsoHost::DrawPassDone passDone, DsoHost::GetEnvValue envValue)
{
    getStatus = status;
    lockWave = wave;
    lockDecoders = decoders;
    lockMath = math;
    lockFFT = fft;
    getWaveData = waveData;
    getRefChannels = refs;
    getDecoders = decoderList;
    getMathResults = mathResults;
    getFFTResults = fftResults;
    getPaintSetting = paintSetting;
    getEVSettings = evSettings;
    drawPassDone = passDone;
    getEnvValue = envValue;
}

void DsoDisplay::StartDrawThread()
{
    if (!getStatus)
        return;
    // Of two callers starting at once, only the one that turns drawRunning from false to true goes
    // on. After StopDrawThread(false) the old loop may still be finishing, and a start during that
    // time returns here without effect.
    bool expected = false;
    if (!drawRunning.compare_exchange_strong(expected, true))
        return;
    // Cleared only after the exchange is won, so a second start on a running loop cannot cancel a
    // stop already asked for.
    drawStop = false;
    std::lock_guard<std::mutex> lock(loopMutex);
    if (loopThread.joinable())
        loopThread.join(); // a loop that has ended: it cleared drawRunning as its last act
    // Assigning to a std::thread that is still joinable ends the program, hence the join before
    // it.
    loopThread = std::thread([this] { DrawThreadLoop(); });
}

// Without wait this returns while a pass may still be running. With wait it returns once the loop
// has ended, but leaves the join to the next start or to the destructor.
void DsoDisplay::StopDrawThread(bool wait)
{
    drawStop = true;
    WakeDrawThread();
    if (!wait)
        return;
    std::unique_lock<std::mutex> lock(loopMutex);
    if (loopThread.joinable() && loopThread.get_id() == std::this_thread::get_id())
        return;
    while (drawRunning)
        loopEnded.wait_for(lock, std::chrono::milliseconds(100));
}

// The loop tests drawStop under this same mutex just before it sleeps. Taking it here keeps the
// notify from falling between that test and the sleep, where it would be lost. A wake only
// shortens the sleep; the status still decides whether anything is drawn.
void DsoDisplay::WakeDrawThread()
{
    std::lock_guard<std::mutex> locker(wakeMutex);
    wakeCondition.notify_one();
}

void DsoDisplay::DrawThreadLoop()
{
    constexpr qint64 kPeriodMs = 16;
    while (!drawStop) {
        QElapsedTimer watch;
        watch.start();
        const int status = getStatus ? getStatus() : 0;
        // Only the low 16 bits count, read as signed, so bit 15 ends the loop: 0x8001 becomes
        // negative and breaks, 0x7FFF does not.
        if (int16_t(uint16_t(status)) < 0)
            break;
        const int wanted = DsoStatus::kWaveform | DsoStatus::kRedraw;
        // A picture or a host suspension holds a resource: this turn draws nothing, and waits not.
        if ((status & wanted) == wanted && drawSemaphore->TryAcquireAll()) {
            UpdateThDraw();
            drawSemaphore->Release(DrawResources::kResources);
        }
        const qint64 elapsed = watch.elapsed();
        if (drawStop)
            break;
        // Sleeps for what is left of the period: a turn of 5 ms waits 11 ms, one of 20 ms goes
        // straight on.
        if (elapsed < kPeriodMs) {
            std::unique_lock<std::mutex> locker(wakeMutex);
            if (!drawStop)
                wakeCondition.wait_for(locker, std::chrono::milliseconds(kPeriodMs - elapsed));
        }
    }
    {
        // Changing the flag under loopMutex keeps a waiter from missing the notify between its
        // test of drawRunning and its sleep.
        std::lock_guard<std::mutex> lock(loopMutex);
        drawRunning = false;
    }
    loopEnded.notify_all();
}

// Runs one pass with all layers built from one copy of the data and one of the setting. If the
// wave lock is refused, the old layers stay; if there is no data, they are emptied; in both cases
// drawPassDone is not called. After a full pass it is called last, with the host locks already
// given back.
void DsoDisplay::UpdateThDraw()
{
    if (!lockWave || !lockWave(true))
        return;
    WAVE_DATA data = getWaveData ? getWaveData() : WAVE_DATA();
    if (!data.dataPresent) {
        EmptyAllLayers();
        lockWave(false);
        return;
    }
    const QList<REF_CH_INFO> refs = getRefChannels ? getRefChannels() : QList<REF_CH_INFO>();
    if (lockDecoders)
        lockDecoders(true);
    if (lockMath)
        lockMath(true);
    if (lockFFT)
        lockFFT(true);
    const PAINT_SETTING setting = getPaintSetting ? getPaintSetting() : PAINT_SETTING();

    // The persistence forms of the analog layer replace the standard one when they are chosen.
    // The zoom strip walks the whole record again: it is built beside the standard layer.
    std::thread zoom([&] { ConvertZoomWaveToPixmap(&data, setting); });
    // The flag wins over the level: with both set, the HUR form is drawn.
    if (setting.param.uModeFlags & ModeFlag::kPersistence)
        ConvertWaveToPixmap_PersistHUR(&data, setting);
    else if (setting.param.iPersistLevel != 0)
        ConvertWaveToPixmap_Persist(&data, setting);
    else
        ConvertWaveToPixmap_Std(&data, setting);
    // The zoom thread borrows data and setting by reference, so it has to end before they go out
    // of scope and before the host locks are released.
    zoom.join();
    ConvertRefWaveToPixmap_Std(refs, setting);
    ConvertWaveToPixmap_Std_2ndWnd(&data, setting);
    ConvertDigitalWaveToPixmap(&data, setting);
    if (getDecoders)
        scopedraw::DrawHostDecoders(*this, getDecoders(), &data, setting);
    // Empty result lists keep the math and FFT layers of the previous pass.
    if (getFFTResults) {
        const QList<WAVE_CAL_DATA> fft = getFFTResults();
        if (!fft.isEmpty())
            ConvertFFTToPixmap(fft, &data, setting);
    }
    if (getMathResults) {
        const QList<WAVE_CAL_DATA> math = getMathResults();
        if (!math.isEmpty())
            ConvertMathToPixmap(math, &data, setting);
    }
    ConvertRefPointToPixmap(&data, setting);
    ConvertRefPointToPixmap_2ndWnd(&data, setting);

    CalcCursorAndWaveIntcPosAndValue(&data, setting);

    // The painting reads what was drawn last (the trigger box's sample rates) under its own lock.
    WAVE_DATA head = data;
    // Only the copy loses its sample buffers, so the header kept for painting does not hold on to
    // a whole record between passes.
    head.buffers.clear();
    head.bufferSizes.clear();
    {
        std::lock_guard<std::mutex> locker(paintMutex);
        *drawnParam = setting.param;
        *drawnWaveHead = std::move(head);
        drawnOnce = true;
    }

    if (lockDecoders)
        lockDecoders(false);
    if (lockMath)
        lockMath(false);
    if (lockFFT)
        lockFFT(false);
    lockWave(false);
    if (drawPassDone)
        drawPassDone();
}

// Lists the six main pane lists, then their six alternate ones. Callers must hold pixmapMutex
// while they use the pointers. The FFT images are left out because fftMutex guards them.
std::array<QList<QImage> *, 12> DsoDisplay::LayerLists()
{
    return {&analogPixmaps,    &digitalPixmaps,    &decodePixmaps,    &mathPixmaps,
            &refPointPixmaps,  &refWavePixmaps,    &altAnalogPixmaps, &altDigitalPixmaps,
            &altDecodePixmaps, &altMathPixmaps,    &altRefPointPixmaps, &altRefWavePixmaps};
}

void DsoDisplay::EmptyAllLayers()
{
    std::lock_guard<std::mutex> locker(pixmapMutex);
    for (QList<QImage> *list : LayerLists())
        list->clear();
    zoomPixmap = QImage();
    secondWndPixmap = QImage();
    secondWndRefPointPixmap = QImage();
    altZoomPixmap = QImage();
    // Taken after pixmapMutex, as in ClearWaveform; keep that order, since the opposite one
    // elsewhere could deadlock.
    std::lock_guard<std::mutex> fftLocker(fftMutex);
    fftPixmaps.clear();
    fftDrawn = DrawnSpectrum();
}

CtrlPanelParam *DsoDisplay::GetCtrlParam() { return drawnParam.get(); }

void DsoDisplay::ResetPersistence()
{
    persistClearPending = true;
    stateLoaded = false;
}

void DsoDisplay::ClearLoadStatus() { stateLoaded = false; }

// Unlike EmptyAllLayers, this keeps the length of each list and puts null images in it, and it
// leaves the zoom strips as they are.
void DsoDisplay::ClearWaveform()
{
    std::lock_guard<std::mutex> locker(pixmapMutex);
    stateLoaded = false;
    for (QList<QImage> *list : LayerLists())
        for (QImage &image : *list)
            image = QImage();
    secondWndPixmap = QImage();
    secondWndRefPointPixmap = QImage();
    std::lock_guard<std::mutex> fftLocker(fftMutex);
    for (QImage &image : fftPixmaps)
        image = QImage();
    fftDrawn = DrawnSpectrum();
}

void DsoDisplay::SetSuspend(bool suspend)
{
    if (suspend) {
        drawSemaphore->Acquire();
        // Counted only after the resource is taken, so a resume on another thread cannot give back
        // one that is not held yet.
        ++suspensions;
        return;
    }
    // Only a resource a suspension took goes back: the semaphore never holds more than two.
    int held = suspensions.load();
    while (held > 0) {
        // A failed exchange reloads held, so the loop retries with the current count. If two
        // threads resume with a count of 1, one releases and the other sees 0 and leaves.
        if (suspensions.compare_exchange_weak(held, held - 1)) {
            drawSemaphore->Release(1);
            return;
        }
    }
}

void DsoDisplay::ConvertTrigPosToRect(const PAINT_SETTING &, WAVE_DATA *) {}
void DsoDisplay::DrawMathInfo(const PAINT_SETTING &, QPainter *, int) {}

// The caller builds the images without the lock, which covers just the swap. The old images leave
// in the parameter and are destroyed after the lock is gone.
void DsoDisplay::StoreLayers(QList<QImage> &target, QList<QImage> images)
{
    std::lock_guard<std::mutex> locker(pixmapMutex);
    target.swap(images);
}

void DsoDisplay::StoreLayer(QImage &target, QImage image)
{
    std::lock_guard<std::mutex> locker(pixmapMutex);
    target.swap(image);
}

// Returns a copy; Qt shares the pixel data, so this is cheap, and a later pass cannot change what
// the caller holds.
QList<QImage> DsoDisplay::AnalogLayers(bool altSet) const
{
    std::lock_guard<std::mutex> locker(pixmapMutex);
    return altSet ? altAnalogPixmaps : analogPixmaps;
}

QImage DsoDisplay::ZoomLayer(bool altSet) const
{
    std::lock_guard<std::mutex> locker(pixmapMutex);
    return altSet ? altZoomPixmap : zoomPixmap;
}

QImage DsoDisplay::SecondWndLayer() const
{
    std::lock_guard<std::mutex> locker(pixmapMutex);
    return secondWndPixmap;
}

QList<QImage> DsoDisplay::FftLayers() const
{
    std::lock_guard<std::mutex> locker(fftMutex);
    return fftPixmaps;
}

// ---- The ordinal-only entries.

struct DsoDisplayOrdinals
{
    // Static functions with the display as first argument can be handed out as plain addresses,
    // which member function pointers cannot. A null display is ignored.
    static void Start(DsoDisplay *d) { if (d) d->StartDrawThread(); }
    static void Stop(DsoDisplay *d, bool wait) { if (d) d->StopDrawThread(wait); }
    static void Loop(DsoDisplay *d) { if (d) d->DrawThreadLoop(); }
    static void Callbacks(DsoDisplay *d, DsoHost::GetStatus a, DsoHost::Lock b, DsoHost::Lock c, DsoHost::Lock e,
                          DsoHost::Lock f, DsoHost::GetWaveData g, DsoHost::GetRefChannels h,
                          DsoHost::GetDecoders i, DsoHost::GetCalResults j, DsoHost::GetCalResults k,
                          DsoHost::GetPaintSetting l, DsoHost::GetEVSettings m, DsoHost::DrawPassDone n,
                          DsoHost::GetEnvValue o)
    {
        // The order must match SetHostCallbacks exactly: four arguments share the Lock type and
        // two share GetCalResults, so a swap would still compile.
        if (d)
            d->SetHostCallbacks(a, b, c, e, f, g, h, i, j, k, l, m, n, o);
    }
    static void Wake(DsoDisplay *d) { if (d) d->WakeDrawThread(); }
    static CtrlPanelParam *Param(DsoDisplay *d) { return d ? d->GetCtrlParam() : nullptr; }
    static void Reset(DsoDisplay *d) { if (d) d->ResetPersistence(); }
};

// The void pointer carries no signature: the caller must cast it back to the exact type of the
// function chosen. An unknown ordinal gives null.
extern "C" void *DsoDisplayOrdinal(int32_t ordinal)
{
    switch (ordinal) {
    case DsoOrdinal::kStartDrawThread: return reinterpret_cast<void *>(&DsoDisplayOrdinals::Start);
    case DsoOrdinal::kStopDrawThread: return reinterpret_cast<void *>(&DsoDisplayOrdinals::Stop);
    case DsoOrdinal::kDrawThreadLoop: return reinterpret_cast<void *>(&DsoDisplayOrdinals::Loop);
    case DsoOrdinal::kSetHostCallbacks: return reinterpret_cast<void *>(&DsoDisplayOrdinals::Callbacks);
    case DsoOrdinal::kWakeDrawThread: return reinterpret_cast<void *>(&DsoDisplayOrdinals::Wake);
    case DsoOrdinal::kGetCtrlParam: return reinterpret_cast<void *>(&DsoDisplayOrdinals::Param);
    case DsoOrdinal::kResetPersistence: return reinterpret_cast<void *>(&DsoDisplayOrdinals::Reset);
    default: return nullptr;
    }
}
