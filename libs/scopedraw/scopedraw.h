// scopedraw: the oscilloscope screen renderer. One DsoDisplay draws one screen: it pulls the
// acquisition, references, decoders, math and FFT results and drawing settings from its host
// through fourteen callbacks, renders trace layers on a draw loop of its own, and composes them
// with the overlays when the host paints (Paint) or asks for a picture (GetPixmap).
//
// Seven operations have ordinals only (StartDrawThread ... ResetPersistence): a host reaches
// them through DsoDisplayOrdinal, each an entry taking the renderer.
#pragma once

#include "common/scope/PaintSetting.h"
#include "common/scope/RefChInfo.h"
#include "common/scope/ev/EvSettings.h"
#include "common/scope/wave/WaveRecords.h"

#include <QByteArray>
#include <QImage>
#include <QPainterPath>
#include <QList>
#include <QPixmap>
#include <QRect>
#include <QVariant>

#include <array>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#define SCOPEDRAW_API __attribute__((visibility("default")))
// Members that the library keeps to itself: the ordinal-only operations have no exported name.
#define SCOPEDRAW_LOCAL __attribute__((visibility("hidden")))

class CtrlPanelParam;
class LaBusWaveBase;
namespace dso {
class LaDecodeHandler;
}
class LaWaveBase;
class PersistBuffer;
class QPainter;
class WaveBase;
struct DsoDisplayOrdinals;

// Two resources: a draw pass takes both without waiting or skips its turn; a picture and a host
// suspension each take one and wait for it. (Standard primitives, which the thread checker
// sees through.)
class DrawResources
{
public:
    void Acquire()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_freed.wait(lock, [this] { return m_available > 0; });
        --m_available;
    }
    bool TryAcquireAll()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_available < kResources)
            return false;
        m_available = 0;
        return true;
    }
    void Release(int count)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_available = std::min(kResources, m_available + count);
        }
        m_freed.notify_all();
    }

    static constexpr int kResources = 2;

private:
    std::mutex m_mutex;
    std::condition_variable m_freed;
    int m_available = kResources;
};

// What the cursor step draws of one pane, computed on the draw loop: per cursor group the
// channel read, where its trace crosses the two time cursors (divisions from the centre, up
// positive), where the value boxes stand (moved only by more than half a division) and the
// values as texts.
struct CursorPaneInfo
{
    int channel[4] = {0, 0, 0, 0};
    double crossing[4][2] = {};
    double labelPos[4][2] = {};
    QString valueText[4][2];
};

// One decoded packet's colours (0x00BBGGRR) and text.
struct DsoDecodeText
{
    uint32_t textColor = 0xFFFFFF;
    uint32_t fillColor = 0;
    QString text;
};

// The reads the decode rows make of one decoder's results, which the analysis library's decode
// handler offers (times in picoseconds; GetDecodeInfo: one flag byte per record, bits 0-4 the
// records its entry spans, bit 5 drawn as a line).
class DsoDecodeReads
{
public:
    virtual ~DsoDecodeReads() = default;
    virtual int64_t GetWaveFirstTS() const = 0;
    virtual int64_t GetWaveLastTS() const = 0;
    virtual bool IsDecodeProcessing() const = 0;
    virtual bool IsDecodeNeedDraw() const = 0;
    virtual bool GetDecodeCvtRange(int64_t from, int64_t to, uint32_t *first, uint32_t *last) = 0;
    virtual bool PreCheckDecodeData() const = 0;
    virtual const uint8_t *GetDecodeInfo() const = 0;
    virtual int GetDecodeInfoCnt() const = 0;
    virtual int64_t GetTimestamp(uint32_t record) const = 0;
    virtual bool GetDecodeData(uint32_t record, DsoDecodeText *out) = 0;
    virtual QString GetDecodeData_Reduced(uint32_t record) = 0;
};

// The host callbacks, in the order SetHostCallbacks takes them.
namespace DsoHost {
using GetStatus = int (*)();                       // bit 0x0001 data, 0x0100 redraw, 0x8000 closing
using Lock = bool (*)(bool lock);                  // wave, decoders, math, FFT
using GetWaveData = WAVE_DATA (*)();
using GetRefChannels = QList<REF_CH_INFO> (*)();
using GetDecoders = QList<dso::LaDecodeHandler *> (*)();
using GetCalResults = QList<WAVE_CAL_DATA> (*)();  // math, FFT
using GetPaintSetting = PAINT_SETTING (*)();
using GetEVSettings = EV_SETTINGS (*)();
using DrawPassDone = int (*)();
using GetEnvValue = QVariant (*)(int key);
} // namespace DsoHost

// Host status bits the draw loop reads.
namespace DsoStatus {
constexpr int kWaveform = 0x0001;
constexpr int kRedraw = 0x0100;
constexpr int kClosing = 0x8000;
} // namespace DsoStatus

class SCOPEDRAW_API DsoDisplay
{
public:
    DsoDisplay();
    ~DsoDisplay();
    DsoDisplay(const DsoDisplay &) = delete;
    DsoDisplay &operator=(const DsoDisplay &) = delete;

    // ---- Control (the unnamed ones are reached through DsoDisplayOrdinal).
    void ClearLoadStatus();
    // Every layer becomes a null image; the list lengths stay.
    void ClearWaveform();
    // true takes one of the two resources a draw pass needs (waiting for a running pass), false
    // gives back one that an earlier true took; an unpaired false does nothing.
    void SetSuspend(bool suspend);
    // One draw pass on the caller's thread.
    void UpdateThDraw();
    void ConvertTrigPosToRect(const PAINT_SETTING &setting, WAVE_DATA *data);
    void DrawMathInfo(const PAINT_SETTING &setting, QPainter *painter, int item);

    // ---- Painting.
    // The screen into `rect`; settings from `setting` or, when null, from the host.
    void Paint(QRect rect, QPainter *painter, const QList<REF_CH_INFO> &refs, const PAINT_SETTING *setting);
    // The picture variant of Paint, for GetPixmap's caller who holds a draw resource.
    void Paint_Image(QRect rect, QPainter *painter, const QList<REF_CH_INFO> &refs, const PAINT_SETTING *setting);
    void Paint_SecDisplayWnd(QRect rect, QPainter *painter);
    // Analog traces, references and grid of pane 0 only.
    void Paint_WaveDisplay(QRect rect, QPainter *painter, const PAINT_SETTING *setting);
    // A complete picture of width x height outside the draw loop; `data` stays the caller's.
    // With imageFlags 0x8000 the caller's ctrlRects are laid out for the picture's size.
    QPixmap GetPixmap(int width, int height, WAVE_DATA *data, QList<REF_CH_INFO> refs, PAINT_SETTING &setting);

    // ---- Layout: replaces the four ctrlRects tables of `setting` for a screen of `size`.
    // Zone z's table is ctrlRects[z]; references (when given) place their markers in the zones
    // their pane mask names. The decode and digital row columns take `setting`'s row height.
    void RecalculateCtrlRect(PAINT_SETTING *setting, const CtrlPanelParam &param, const QSize &size,
                             const QFont &font, const QList<REF_CH_INFO> *refs = nullptr);

    // ---- Analog trace layers.
    void ConvertWaveToPixmap_Std(WAVE_DATA *data, const PAINT_SETTING &setting);
    void ConvertZoomWaveToPixmap(WAVE_DATA *data, const PAINT_SETTING &setting);
    void ConvertWaveToPixmap_Std_2ndWnd(WAVE_DATA *data, const PAINT_SETTING &setting);
    // Persistence: every trace into its pane's and channel's accumulation buffer (nothing while a
    // loaded state is shown); the high-update-rate form: density images under the traces.
    void ConvertWaveToPixmap_Persist(WAVE_DATA *data, const PAINT_SETTING &setting);
    void ConvertWaveToPixmap_PersistHUR(WAVE_DATA *data, const PAINT_SETTING &setting);

    // ---- The persistence state: every buffer of the four panes, and its restore (false, nothing
    // changed, when the array is cut or announces more than its bytes can hold).
    QByteArray Save() const;
    bool Load(const QByteArray &state);

    // ---- References: loaded waveforms shifted by their own time offset, and point pairs.
    void ConvertRefWaveToPixmap_Std(QList<REF_CH_INFO> refs, const PAINT_SETTING &setting);
    void ConvertRefPointToPixmap(WAVE_DATA *data, const PAINT_SETTING &setting);
    void ConvertRefPointToPixmap_2ndWnd(WAVE_DATA *data, const PAINT_SETTING &setting);

    // ---- Digital rows: channel rows as logic traces, bus rows as value bands with their texts.
    void ConvertDigitalWaveToPixmap(WAVE_DATA *data, const PAINT_SETTING &setting);
    static void ConvertLaChToPixmap(QPainter *painter, LaWaveBase *view, const LA_CH_SETTING &row,
                                    const TRIG_INFO &info, int pane, const PAINT_SETTING &setting, QRect rowRect);
    // `value` is not read.
    static void ConvertLaBusToPixmap(QPainter *painter, LaBusWaveBase *view, const TRIG_INFO &info,
                                     const LA_CH_SETTING &row, int64_t value, int pane, const PAINT_SETTING &setting,
                                     QRect rowRect);

    // ---- Decode rows: the k-th reader with the k-th decode item, in the decode pane's image.
    void ConvertDecodeToPixmap(QList<DsoDecodeReads *> handlers, WAVE_DATA *data, const PAINT_SETTING &setting);
    // The name column of the decode rows in the digital pane.
    void DrawDecodeLabel(const PAINT_SETTING &setting, QPainter *painter, int pane);

    // ---- Math results: time traces in red, or X-Y plots (operation 4).
    void ConvertMathToPixmap(QList<WAVE_CAL_DATA> results, WAVE_DATA *data, const PAINT_SETTING &setting);
    // The X-Y plot of result r into pane `pane`'s image with the caller's painter; `capacity`
    // bounds its points. The time per division, sample period and samples on screen are not read.
    void ConvertMathToPixmap_Without_Time(int r, int pane, int width, int height, int capacity, int64_t timePerDiv,
                                          int64_t samplePeriod, int64_t onScreen, WAVE_CAL_DATA result,
                                          WAVE_DATA *data, const PAINT_SETTING &setting, QImage *image,
                                          QPainter *painter);

    // ---- The spectrum of the first FFT item (the FFT layers keep their own lock).
    void ConvertFFTToPixmap(QList<WAVE_CAL_DATA> results, WAVE_DATA *data, const PAINT_SETTING &setting);
    void DrawWave_FFT(const PAINT_SETTING &setting, QPainter *painter, int fftPane);
    // The FFT window: its background, the spectrum when `result` is valid, and the FFT grid.
    void Paint_FFT(int fftPane, QRect rect, WAVE_CAL_DATA result, QPainter *painter);
    // What the FFT layer shows: the result it was drawn from and the sample rate of that
    // acquisition (an empty result and 0 before the first spectrum), so that a peak table beside
    // the spectrum lists the peaks it marks, at its frequencies.
    struct DrawnSpectrum
    {
        WAVE_CAL_DATA result;
        int64_t sampleRate = 0;
    };
    DrawnSpectrum DrawnFFT() const;

    // ---- Composition steps: one layer of one pane into its plot rectangle.
    void DrawWave_Std(const PAINT_SETTING &setting, QPainter *painter, int pane);
    void DrawWave_Persist(const PAINT_SETTING &setting, QPainter *painter, int pane);
    void DrawDigitalWave(const PAINT_SETTING &setting, QPainter *painter, int pane);
    void DrawWave_Math(const PAINT_SETTING &setting, QPainter *painter, int pane);
    void DrawRefWave_Std(const PAINT_SETTING &setting, QPainter *painter, int pane);
    void DrawRefPoint(const PAINT_SETTING &setting, QPainter *painter, int pane);
    void DrawDecodeWave(const PAINT_SETTING &setting, QPainter *painter, int pane);
    void DrawWave_Std_2ndWnd(const PAINT_SETTING &setting, QPainter *painter, int pane);
    void DrawRefPoint_2ndWnd(const PAINT_SETTING &setting, QPainter *painter, int pane);
    void DrawZoomView(const PAINT_SETTING &setting, QPainter *painter);

    // ---- Overlays.
    // The analog channel (0-15) whose trace colour lies nearest the point within `radius`
    // pixels in the pane's trace layer over `rect`, or -1.
    int AnalogChHitTest(QPoint point, QRect rect, int pane, bool skip, int radius);
    // The rounded box of every information box (corner radii 3).
    static QPainterPath GetRoundRectPath(QRect rect);
    // The cursor values of every pane from an acquisition (null clears the value texts).
    void CalcCursorAndWaveIntcPosAndValue(WAVE_DATA *data, const PAINT_SETTING &setting);
    CursorPaneInfo CursorInfo(int pane) const;

    // ---- For tests and hosts that look at the layers (copies, under the layer lock).
    QList<QImage> AnalogLayers(bool altSet) const;
    QList<QImage> DigitalLayers(bool altSet) const;
    QList<QImage> DecodeLayers(bool altSet) const;
    QList<QImage> MathLayers(bool altSet) const;
    QList<QImage> RefWaveLayers(bool altSet) const;
    QList<QImage> RefPointLayers(bool altSet) const;
    QImage SecondWndRefPointLayer() const;
    QImage ZoomLayer(bool altSet) const;
    QImage SecondWndLayer() const;
    QList<QImage> FftLayers() const;
    bool IsDrawRunning() const { return drawRunning.load(); }
    bool IsPersistClearPending() const { return persistClearPending.load(); }
    bool IsStateLoaded() const { return stateLoaded.load(); }
    bool IsDrawnOnce() const { return drawnOnce.load(); }

private:
    friend struct DsoDisplayOrdinals;

    SCOPEDRAW_LOCAL void StartDrawThread();
    SCOPEDRAW_LOCAL void StopDrawThread(bool wait);
    SCOPEDRAW_LOCAL void DrawThreadLoop();
    SCOPEDRAW_LOCAL void SetHostCallbacks(DsoHost::GetStatus, DsoHost::Lock, DsoHost::Lock, DsoHost::Lock, DsoHost::Lock,
                                          DsoHost::GetWaveData, DsoHost::GetRefChannels, DsoHost::GetDecoders,
                                          DsoHost::GetCalResults, DsoHost::GetCalResults, DsoHost::GetPaintSetting,
                                          DsoHost::GetEVSettings, DsoHost::DrawPassDone, DsoHost::GetEnvValue);
    SCOPEDRAW_LOCAL void WakeDrawThread();
    SCOPEDRAW_LOCAL CtrlPanelParam *GetCtrlParam();
    SCOPEDRAW_LOCAL void ResetPersistence();

    // The per-pane layer lists of both sets but the FFT one, which has its own lock.
    SCOPEDRAW_LOCAL std::array<QList<QImage> *, 12> LayerLists();
    SCOPEDRAW_LOCAL void EmptyAllLayers();
    SCOPEDRAW_LOCAL void WaitUntilStopped();
    SCOPEDRAW_LOCAL void PaintPaneLayers(const PAINT_SETTING &s, QPainter *painter, int pane,
                                         const QList<REF_CH_INFO> &refs, bool picture);
    SCOPEDRAW_LOCAL void Blit(const QList<QImage> &layers, const PAINT_SETTING &setting, QPainter *painter, int pane);
    SCOPEDRAW_LOCAL void StoreLayers(QList<QImage> &target, QList<QImage> images);
    SCOPEDRAW_LOCAL void StoreLayer(QImage &target, QImage image);

    // Overlay steps of the painting entry points.
    SCOPEDRAW_LOCAL void PaintOverlaysBefore(const PAINT_SETTING &s, QPainter *painter, bool picture);
    SCOPEDRAW_LOCAL void PaintPaneOverlays(const PAINT_SETTING &s, QPainter *painter, int pane,
                                           const QList<REF_CH_INFO> &refs, bool picture);
    SCOPEDRAW_LOCAL void DrawGrid(const PAINT_SETTING &s, QPainter *painter, int pane);
    SCOPEDRAW_LOCAL void DrawGrid_FFT(const PAINT_SETTING &s, QPainter *painter, int fftPane);
    SCOPEDRAW_LOCAL void DrawGrid_Dynamic(const PAINT_SETTING &s, QPainter *painter, int pane);
    SCOPEDRAW_LOCAL void DrawGnd(const PAINT_SETTING &s, QPainter *painter, int pane);
    SCOPEDRAW_LOCAL void DrawGnd_Math(const PAINT_SETTING &s, QPainter *painter, int pane);
    SCOPEDRAW_LOCAL void DrawRefGnd(const PAINT_SETTING &s, const QList<REF_CH_INFO> &refs, QPainter *painter,
                                    int pane);
    SCOPEDRAW_LOCAL void DrawVoltDiv(const PAINT_SETTING &s, QPainter *painter);
    SCOPEDRAW_LOCAL void DrawVoltDiv_Math(const PAINT_SETTING &s, QPainter *painter);
    SCOPEDRAW_LOCAL void DrawHorzInfo(const PAINT_SETTING &s, QPainter *painter);
    SCOPEDRAW_LOCAL void DrawLaLabel(const PAINT_SETTING &s, QPainter *painter, int pane);
    SCOPEDRAW_LOCAL void DrawIcons(const PAINT_SETTING &s, QPainter *painter, int pane);
    SCOPEDRAW_LOCAL void DrawAcqTime(const PAINT_SETTING &s, QPainter *painter);
    SCOPEDRAW_LOCAL void DrawTrigPos(const PAINT_SETTING &s, QPainter *painter, int pane);
    SCOPEDRAW_LOCAL void DrawThreshold(const PAINT_SETTING &s, QPainter *painter, int pane);
    SCOPEDRAW_LOCAL void DrawTrigInfo(const PAINT_SETTING &s, QPainter *painter);
    SCOPEDRAW_LOCAL void DrawCursor(const PAINT_SETTING &s, QPainter *painter, int pane);
    SCOPEDRAW_LOCAL bool EnvFlag(int key) const;

    // Trace layers; the alternate set is for pictures, the first for the screen.
    QList<QImage> analogPixmaps, digitalPixmaps, decodePixmaps, mathPixmaps, fftPixmaps, refPointPixmaps,
        refWavePixmaps;
    QImage secondWndPixmap, secondWndRefPointPixmap, zoomPixmap;
    QList<QImage> altAnalogPixmaps, altDigitalPixmaps, altDecodePixmaps, altMathPixmaps, altRefPointPixmaps,
        altRefWavePixmaps;
    QImage altZoomPixmap;
    DrawnSpectrum fftDrawn;   // with fftPixmaps, under fftMutex

    // Written by one thread, polled by the other.
    std::atomic<bool> drawRunning{false};
    std::atomic<bool> drawStop{false};
    std::atomic<bool> drawnOnce{false};
    std::atomic<bool> persistClearPending{false};
    std::atomic<bool> stateLoaded{false};

    // Panes 0 to 3: one persistence buffer per channel (kPersistChannels). Enumerators, not
    // static members: a static member taken by reference would be exported as a unique symbol,
    // which keeps the library from unloading.
    enum : int { kPersistPanes = 4, kPersistChannels = 256 };
    std::array<std::vector<std::unique_ptr<PersistBuffer>>, kPersistPanes> persistBuffers;

    std::unique_ptr<CtrlPanelParam> drawnParam;   // settings of the last completed pass
    std::unique_ptr<WAVE_DATA> drawnWaveHead;     // its acquisition without the sample buffers
    std::array<CursorPaneInfo, 4> cursorInfo;     // under pixmapMutex

    DsoHost::GetStatus getStatus = nullptr;
    DsoHost::Lock lockWave = nullptr;
    DsoHost::Lock lockDecoders = nullptr;
    DsoHost::Lock lockMath = nullptr;
    DsoHost::Lock lockFFT = nullptr;
    DsoHost::GetWaveData getWaveData = nullptr;
    DsoHost::GetRefChannels getRefChannels = nullptr;
    DsoHost::GetDecoders getDecoders = nullptr;
    DsoHost::GetCalResults getMathResults = nullptr;
    DsoHost::GetCalResults getFFTResults = nullptr;
    DsoHost::GetPaintSetting getPaintSetting = nullptr;
    DsoHost::GetEVSettings getEVSettings = nullptr;
    DsoHost::DrawPassDone drawPassDone = nullptr;
    DsoHost::GetEnvValue getEnvValue = nullptr;

    std::mutex wakeMutex;
    mutable std::mutex pixmapMutex;               // the trace layers
    std::condition_variable wakeCondition;
    mutable std::mutex fftMutex;                  // the FFT layers
    std::mutex paintMutex;                        // one painting entry point at a time
    std::unique_ptr<DrawResources> drawSemaphore; // 2 resources; a pass needs both
    std::atomic<int> suspensions{0};              // resources SetSuspend(true) holds

    std::mutex loopMutex;                         // guards loopThread and the stop wait
    std::condition_variable loopEnded;
    std::thread loopThread;
};

// The ordinal-only operations.
namespace DsoOrdinal {
constexpr int kStartDrawThread = 1;   // void (DsoDisplay *)
constexpr int kStopDrawThread = 2;    // void (DsoDisplay *, bool wait)
constexpr int kDrawThreadLoop = 3;    // void (DsoDisplay *)
constexpr int kSetHostCallbacks = 4;  // void (DsoDisplay *, the 14 callbacks in order)
constexpr int kWakeDrawThread = 5;    // void (DsoDisplay *)
constexpr int kGetCtrlParam = 6;      // CtrlPanelParam *(DsoDisplay *): owned by the renderer
constexpr int kResetPersistence = 7;  // void (DsoDisplay *)

using StartDrawThread = void (*)(DsoDisplay *);
using StopDrawThread = void (*)(DsoDisplay *, bool);
using DrawThreadLoop = void (*)(DsoDisplay *);
using SetHostCallbacks = void (*)(DsoDisplay *, DsoHost::GetStatus, DsoHost::Lock, DsoHost::Lock, DsoHost::Lock,
                                  DsoHost::Lock, DsoHost::GetWaveData, DsoHost::GetRefChannels,
                                  DsoHost::GetDecoders, DsoHost::GetCalResults, DsoHost::GetCalResults,
                                  DsoHost::GetPaintSetting, DsoHost::GetEVSettings, DsoHost::DrawPassDone,
                                  DsoHost::GetEnvValue);
using WakeDrawThread = void (*)(DsoDisplay *);
using GetCtrlParam = CtrlPanelParam *(*)(DsoDisplay *);
using ResetPersistence = void (*)(DsoDisplay *);
} // namespace DsoOrdinal

extern "C" {
// The entry of an ordinal (cast it to its DsoOrdinal type); null outside 1..7.
SCOPEDRAW_API void *DsoDisplayOrdinal(int32_t ordinal);
}
