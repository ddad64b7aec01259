// One waveform window: a page of the main window's waveform tabs. It keeps the window's
// settings per work mode, its copy of the acquired data, its reference channels, the analysis
// results shown in it and its report tabs, and paints itself through the renderer it is given
// (the main window's: the active window paints through it, and the renderer's callbacks answer
// for the active window).
//
// Threads. The GUI thread builds the window, owns its widgets and calls the widget operations
// (visibility of the panels, report tabs, eventFilter, GetPixmap) and setWaveData from the
// acquisition-finished slot. Everything else may be called from any thread: the renderer's draw
// thread takes lockData and the three result locks, reads the copies and paintSetting; the
// analysis workers store results and read settings. Those operations touch no widget: the
// drawing widget's size is kept in a member the GUI thread updates on resize. The owner stops
// every thread that reads a window (draw loop, workers) before it deletes the window.
#pragma once

#include "apps/scopeapp/waveform/WfmLock.h"

#include "common/scope/CtrlPanelParam.h"
#include "common/scope/PaintSetting.h"
#include "common/scope/RefChInfo.h"
#include "common/scope/ev/EvSettings.h"
#include "common/scope/ev/PowerSeqList.h"
#include "common/scope/wave/WaveRecords.h"
#include "libs/scopedraw/scopedraw.h"

#include <QByteArray>
#include <QFont>
#include <QList>
#include <QMutex>
#include <QPixmap>
#include <QSize>
#include <QWidget>

#include <array>
#include <functional>

class QSplitter;
class QTabWidget;

class WfmSubWnd : public QWidget
{
    Q_OBJECT

public:
    // Work modes, each with its own settings slot.
    enum WorkMode : int { kScopeMode = 0, kEvMode = 1, kPowerSeqMode = 2 };
    static constexpr int kWorkModes = 3;
    static constexpr int kHitRadius = 10;      // pixels around a trace that still hit it
    static constexpr int kEnvShowAcqTime = 5;  // environment value: draw the acquisition time
    static constexpr int32_t kImageFlags = 7;  // every PAINT_SETTING this window builds

    // An environment value by key (the main window's EnvValue).
    using EnvSource = std::function<QVariant(int)>;

    // `display` stays the caller's and must outlive the window.
    explicit WfmSubWnd(DsoDisplay *display, QWidget *parent = nullptr);
    ~WfmSubWnd() override;

    DsoDisplay *display() const { return m_display; }
    void setEnvSource(EnvSource source);
    // Demo instruments: every settings slot carries the demo mark from now on.
    void setDemo(bool demo);
    bool isDemo() const;
    // The screen font of the drawing (the layout measures it).
    void setScreenFont(const QFont &font);
    QFont screenFont() const;

    // ---- Settings per work mode (any thread).
    // Stores into the slot of `workMode`; false, nothing stored, for an unknown mode.
    bool setCtrlParam(const CtrlPanelParam &settings, int workMode);
    CtrlPanelParam ctrlParam() const;               // the slot of the current work mode
    CtrlPanelParam ctrlParam(int workMode) const;   // default settings for an unknown mode
    bool setWorkMode(int workMode);
    int workMode() const;

    // ---- The data lock over the wave data and the reference-channel store (any thread; pairs
    // on one thread). Answers true; an unlock the calling thread does not hold answers false.
    bool lockData(bool lock);

    // ---- The acquisition: a deep copy in and out (buffers included), under the data lock.
    void setWaveData(const WAVE_DATA &frame);
    WAVE_DATA waveData() const;
    bool hasWaveData() const;

    // ---- Result locks, pairs on one thread like lockData.
    bool lockDecodeList(bool lock);
    bool lockMathList(bool lock);
    bool lockFFTList(bool lock);
    // Threads waiting for any of the four locks (for tests and diagnostics).
    int lockWaiters() const;

    // ---- Lists, read by copy under their lock. The decode handlers and the references'
    // loaded waveforms are shared, not copied.
    QList<dso::LaDecodeHandler *> decodeHandlers() const;
    void setDecodeHandlers(const QList<dso::LaDecodeHandler *> &handlers);
    QList<WAVE_CAL_DATA> mathResults() const;
    void setMathResults(const QList<WAVE_CAL_DATA> &results);
    QList<WAVE_CAL_DATA> fftResults() const;
    void setFFTResults(const QList<WAVE_CAL_DATA> &results);
    QList<REF_CH_INFO> refChannels() const;
    void setRefChannels(const QList<REF_CH_INFO> &refs);
    QByteArray measResult() const;
    void setMeasResult(const QByteArray &bytes);

    EV_SETTINGS evSettings() const;
    void setEvSettings(const EV_SETTINGS &settings);
    QList<PowerSeqItem> powerSeqSettings() const;
    void setPowerSeqSettings(const QList<PowerSeqItem> &items);

    // ---- Panels (GUI thread). 1 shows, 0 hides, -1 toggles.
    void setMeasPanelVisible(int show);
    bool isMeasPanelVisible() const;
    // Shown: split 80 to 20 with the drawing when report tabs exist.
    void setReportAreaVisible(bool show);
    bool isReportAreaVisible() const;
    QWidget *measPanel() const { return m_measPanel; }
    QTabWidget *reportTabs() const { return m_reportTabs; }
    QSplitter *reportSplitter() const { return m_reportSplit; }
    QWidget *drawingWidget() const { return m_canvas; }

    // ---- Drawing.
    // The renderer's settings of this window for the drawing widget's size (any thread);
    // `picture` chooses the picture layers.
    PAINT_SETTING paintSetting(bool picture = false) const;
    // The same for a picture of `size`.
    PAINT_SETTING paintSetting(const QSize &size, bool picture) const;
    // A picture of the window's screen; the drawing widget's size when `size` is empty.
    QPixmap GetPixmap(QSize size = QSize());
    // The analog channel whose trace lies under `point` of the drawing widget, or -1.
    int analogChannelAt(QPoint point);

signals:
    // A mouse press on an analog channel's trace.
    void sig_AnalogChannelHit(int channel);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void markDemo(CtrlPanelParam &settings) const;

    DsoDisplay *m_display;

    // Settings, work mode, demo mark, font, the drawing size and the environment source.
    mutable QMutex m_stateMutex;
    std::array<CtrlPanelParam, kWorkModes> m_settings;
    int m_workMode = kScopeMode;
    bool m_demo = false;
    QFont m_screenFont;
    QSize m_canvasSize;
    EnvSource m_env;
    EV_SETTINGS m_evSettings;
    QList<PowerSeqItem> m_powerSeq;
    QList<REF_CH_INFO> m_paintRefs;  // m_refs as last stored: a repaint never waits for a draw pass

    mutable WfmLock m_dataLock;      // m_wave, m_refs
    WAVE_DATA m_wave;
    QList<REF_CH_INFO> m_refs;
    mutable WfmLock m_decodeLock;    // m_decoders
    QList<dso::LaDecodeHandler *> m_decoders;
    mutable WfmLock m_mathLock;      // m_math
    QList<WAVE_CAL_DATA> m_math;
    mutable WfmLock m_fftLock;       // m_fft
    QList<WAVE_CAL_DATA> m_fft;
    mutable QMutex m_measMutex;  // m_measResult
    QByteArray m_measResult;

    // Widgets (GUI thread).
    QSplitter *m_reportSplit = nullptr;   // drawing row over the report tabs
    QSplitter *m_drawRow = nullptr;       // drawing beside the measurement panel
    QWidget *m_canvas = nullptr;
    QWidget *m_measPanel = nullptr;
    QTabWidget *m_reportTabs = nullptr;
};

// A deep copy of an acquisition: the sample buffers are copied, not shared.
WAVE_DATA DeepCopyWave(const WAVE_DATA &wave);
