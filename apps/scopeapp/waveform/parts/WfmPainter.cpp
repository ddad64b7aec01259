// What a waveform window contributes to its painting: the renderer's settings built from the
// window's state, the paint and resize of its drawing surface, the status text box over the
// traces, and pictures of the window.
#include "apps/scopeapp/waveform/parts/WfmPainter.h"
#include "apps/scopeapp/waveform/parts/WfmMeasPanel.h"
#include "apps/scopeapp/waveform/parts/WfmMouse.h"
#include "apps/scopeapp/waveform/parts/WfmReportTabs.h"

#include "apps/scopeapp/waveform/WfmPositionRange.h"
#include "apps/scopeapp/waveform/WfmSubWndForm.h"
#include "apps/scopeapp/waveform/WfmZones.h"
#include "apps/scopeapp/waveform/WfmCursorReadouts.h"
#include "apps/scopeapp/waveform/WfmHighlights.h"
#include "apps/scopeapp/waveform/FFTReport.h"
#include "apps/scopeapp/waveform/WfmZoneView.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QResizeEvent>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>

#include "common/scope/wave/AnalogWaves.h"
#include "common/scope/wave/CalWaves.h"
#include "common/scope/wave/WaveBase.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {
// Gathers the window's shared state into one PAINT_SETTING, from which both the screen and the
// pictures are drawn, and handles the events of the canvas, the FFT area and the zone view. A
// canvas resize goes through eventFilter to layoutScreen and on to paintSetting, which computes
// the rectangles and stores them for hit tests. A canvas paint leaves the traces to the renderer
// and then puts the status box on top. Zooming stores a sample range in the model, which comes
// back in the settings as the highlighted range. paintSetting takes its mutexes one after another,
// not nested.
constexpr int kSlotPlotRole = CtrlRect::kPlot;
} // namespace

WfmPainter::WfmPainter(WfmSubWnd &window) : WfmPart(window) {}

// Without a source, or with a value that is not a number, ok is false and the result is 15. A
// number is brought into the range: 8 becomes 15, 40 stays, 300 becomes 100.
int WfmRowHeight(const WfmSubWnd::EnvSource &env)
{
    // The environment dialog keeps the value within 15 to 100; a damaged settings file may not.
    bool ok = false;
    const int v = env ? env(WfmSubWnd::kEnvRowHeight).toInt(&ok) : 0;
    return ok ? std::clamp(v, 15, 100) : 15;
}

// The reports get a fifth of the splitter's height: 1000 pixels become 800 and 200. Hiding the
// area, or showing it without tabs, leaves the splitter's sizes alone.
void WfmPainter::setReportAreaVisible(bool show)
{
    m_wnd.m_reportTabs->setVisible(show);
    if (!show || m_wnd.m_reportTabs->count() == 0)
        return;
    int total = 0;
    for (int size : m_wnd.m_reportSplit->sizes())
        total += size;
    // The sizes can add up to zero before the splitter is laid out, so its own height stands in.
    if (total <= 0)
        total = m_wnd.m_reportSplit->height();
    const int report = total / 5;
    m_wnd.m_reportSplit->setSizes({total - report, report});
}

// isHidden looks at the tabs' own flag; isVisible would also depend on the window around them
// being on the screen.
bool WfmPainter::isReportAreaVisible() const { return !m_wnd.m_reportTabs->isHidden(); }

PAINT_SETTING WfmPainter::paintSetting(bool picture) const
{
    QSize size;
    {
        // The lock needs this scope of its own: the overload called below takes the same
        // std::mutex, which a thread must not lock twice.
        std::lock_guard<std::mutex> guard(m_wnd.m_model.m_stateMutex);
        size = m_wnd.m_model.m_canvasSize;
    }
    return paintSetting(size, picture);
}

// Copies the model's state under its mutex, lays the panes out, then adds readouts, zone view,
// selection and highlights. Although const, it also writes window state: the hit-test tables when
// the size is the canvas's, and the zone view's record. layoutScreen calls it for that effect and
// drops the result.
PAINT_SETTING WfmPainter::paintSetting(const QSize &size, bool picture) const
{
    PAINT_SETTING s;
    WfmSubWnd::EnvSource env;
    QList<REF_CH_INFO> refs;
    bool forScreen = false;
    {
        std::lock_guard<std::mutex> guard(m_wnd.m_model.m_stateMutex);
        s.param = const_cast<WfmSubWndModel &>(m_wnd.m_model).slotOf(m_wnd.m_model.m_workMode);
        s.screenFont = m_wnd.m_model.m_screenFont;
        env = m_wnd.m_model.m_env;
        refs = m_wnd.m_model.m_paintRefs;
        // A picture of another size must not touch the hit-test tables of the screen. One of
        // exactly the canvas's size counts as the screen.
        forScreen = size == m_wnd.m_model.m_canvasSize;
        s.analogChannelCount = m_wnd.m_model.m_channelsPerDevice;
    }
    // The saving icon the renderer blinks while the window saves automatically.
    static const QImage savingIcon(QStringLiteral(":/Pic/res/Save_speed.png"));
    s.icons = {savingIcon};
    s.blinkIcon = m_wnd.m_autoSaveStarted && s.param.iRunState == -1 && !s.param.IsRollMode() && !s.param.IsStreamMode();
    s.imageFlags = WfmSubWnd::kImageFlags;
    s.altImageSet = picture;
    s.showAcqTime = env ? env(WfmSubWnd::kEnvShowAcqTime).toBool() : false;
    s.rowHeight = WfmRowHeight(env);
    s.fileReview = m_wnd.hasLoadedFile() ? 1 : 0;
    // Without a renderer or an area there is nothing to lay out: the caller gets settings without
    // rectangles, and the stored hit tables stay as they were.
    if (!m_wnd.m_display || !size.isValid() || size.isEmpty())
        return s;
    // One layout routine, the renderer's: the tables drawn with are the tables hit-tested.
    PAINT_SETTING laid;
    // Set before the layout call, since laid is a fresh setting and takes nothing else from s.
    laid.rowHeight = s.rowHeight;
    m_wnd.m_display->RecalculateCtrlRect(&laid, s.param, size, s.screenFont, &refs);
    const int zones = std::min(WfmZoneGridOf(s.param.iDisplayLayout).zones(), int(WfmSubWnd::kZones));
    for (int z = 0; z < zones; ++z)
        s.ctrlRects[z] = laid.ctrlRects[z];
    if (forScreen) {
        // All tables are replaced, including those of zones the grid does not show, so no
        // rectangle of an earlier layout with more zones is left to be hit.
        std::lock_guard<std::mutex> guard(m_wnd.mtxHitRects);
        for (int z = 0; z < WfmSubWnd::kZones; ++z)
            m_wnd.lstHitRects[z] = laid.ctrlRects[z];
    }
    if (!s.param.listFftItem.isEmpty()) {
        // layoutFFTScreen fills this table when the FFT area is resized; here it is only copied.
        std::lock_guard<std::mutex> guard(m_wnd.mtxHitRectsExtra);
        s.ctrlRectsAux = m_wnd.lstHitRectsExtra;
    }
    WfmFillCursorReadouts(&s, zones);
    {
        // The zone view follows the window's settings while it is shown.
        std::lock_guard<std::mutex> guard(m_wnd.mtxPaintSetting);
        if (m_wnd.pZoneState && m_wnd.m_zoneShown) {
            ZONE_VIEW_SETTING &z = *m_wnd.pZoneState;
            const bool changed = WfmZoneViewInStep(z, s.param);
            // The layout is kept from one call to the next and built again only after a change of
            // settings, a resize of the view, or when none exists. WfmZoneViewInStep comes first
            // because the layout is made from the record it updates.
            if (changed || m_wnd.m_zoneStale || z.layout.isEmpty()) {
                z.layout = WfmZoneViewLayout(m_wnd.m_zoneSize, s.screenFont, s.param, z);
                m_wnd.m_zoneStale = false;
            }
            // The zone number is forced into 0 to kPaintPanes - 1 before it serves as an index.
            const int zone = std::min(std::max(z.zone, 0), kPaintPanes - 1);
            s.secondWndFrame = WfmZoneViewBox(z, s.param, laid.ctrlRects[zone].value(kSlotPlotRole));
            s.secondWnd = z.toSecondWnd();
        }
    }
    // A drag to the left or upwards puts the end before the start; normalized swaps them into a
    // proper rectangle.
    if (m_wnd.m_mouse->fBandActive)
        s.selectionRect = QRect(m_wnd.m_mouse->ptBandStart, m_wnd.m_mouse->ptBandEnd).normalized();
    for (const QByteArray &record : m_wnd.highlights()) {
        RefPointPair pair;
        if (WfmHighlightToPair(record, &pair))
            s.refPoints << pair;
    }
    s.highlightRange = highlightedRange(s.param, s.Rect(0, kSlotPlotRole));
    return s;
}

// Turns the stored sample range into a band of pixels over the plot. A null rectangle means no
// band: zoom off, no plot, no channels, the data lock busy, or no wave to measure with.
QRect WfmPainter::highlightedRange(const CtrlPanelParam &settings, const QRect &plot) const
{
    double t1 = 0, t2 = 0;
    {
        std::lock_guard<std::mutex> guard(m_wnd.m_model.m_stateMutex);
        if (!m_wnd.m_model.fZoomToRange)
            return QRect();
        t1 = m_wnd.m_model.zoomT1;
        t2 = m_wnd.m_model.zoomT2;
    }
    if (plot.isNull() || settings.iChannelCount <= 0)
        return QRect();
    // Only tried: a paint never waits for an acquisition being copied in.
    if (!m_wnd.m_model.m_dataLock.TryLock())
        return QRect();
    QRect range;
    if (m_wnd.m_model.m_wave.dataPresent) {
        for (int c = 0; c < m_wnd.m_model.m_wave.analogCodes.size(); ++c) {
            // The first channel that yields a wave sets the scale for the whole band, and the loop
            // ends there.
            if (m_wnd.m_model.m_wave.analogCodes[c] == 0)
                continue;
            std::unique_ptr<WaveBase> wave(m_wnd.m_model.m_wave.CreateWave(c));
            if (!wave)
                continue;
            const double a = wave->IndexToPixel(settings, t1, 0, plot.width());
            const double b = wave->IndexToPixel(settings, t2, 0, plot.width());
            // The bound comes before the conversion, because turning a double too large for int
            // into an int is undefined.
            const auto clampPixel = [](double v) { return int(std::clamp(std::trunc(v), -1e6, 1e6)); };
            // With a at 250.2 and b at 100.7, left is 100 and right is 250. A QRect made from two
            // points includes both, so the band ends at column 249. It never ends before left,
            // which keeps a range narrower than a pixel one column wide.
            const int left = clampPixel(std::min(a, b));
            const int right = clampPixel(std::max(a, b));
            // Pixels relative to the plot, as the renderer dims around them.
            range = QRect(QPoint(left, plot.top()), QPoint(std::max(left, right - 1), plot.bottom()));
            break;
        }
    }
    // Every path after a successful TryLock has to come through here; a return added above would
    // leave the lock held.
    m_wnd.m_model.m_dataLock.Unlock();
    return range;
}

QPixmap WfmPainter::GetPixmap(QSize size)
{
    if (!m_wnd.m_display)
        return QPixmap();
    // An invalid or empty size stands for the canvas's own size.
    if (!size.isValid() || size.isEmpty())
        size = m_wnd.m_canvas->size();
    // Copies first: no window lock is held while the renderer waits for its draw resource.
    WAVE_DATA wave = m_wnd.waveData();
    const QList<REF_CH_INFO> refs = m_wnd.refChannels();
    PAINT_SETTING s = paintSetting(size, true);
    return m_wnd.m_display->GetPixmap(size.width(), size.height(), &wave, refs, s);
}

QPixmap WfmPainter::GetPixmap(int drawFlags, bool whiteBackground, int width, int height)
{
    return GetPixmap(drawFlags, whiteBackground, m_wnd.ctrlParam(), width, height);
}

QPixmap WfmPainter::GetPixmap(int drawFlags, bool whiteBackground, CtrlPanelParam param, int width, int height)
{
    if (!m_wnd.m_display || width <= 0 || height <= 0)
        return QPixmap();
    WAVE_DATA wave = m_wnd.waveData();
    const QList<REF_CH_INFO> refs = m_wnd.refChannels();
    PAINT_SETTING s = paintSetting(QSize(width, height), true);
    // These assignments follow paintSetting because it fills the font, the flags and param from
    // the window and would overwrite them.
    s.screenFont = QFont(QStringLiteral("Arial"), 10);
    s.whiteBackground = whiteBackground;
    s.imageFlags = drawFlags;
    s.param = param;
    return m_wnd.m_display->GetPixmap(width, height, &wave, refs, s);
}

void WfmPainter::relayoutClearRange()
{
    // The zoom call with on false only clears the stored range; time base and position stay as
    // they are.
    layoutScreen(nullptr);
    zoomToTimeRange(0, 0, false);
    if (m_wnd.m_canvas)
        m_wnd.m_canvas->update();
}

// Tests against a layout computed on the spot for the current canvas size. The first pane whose
// plot contains the point decides, and no later pane is asked. Without a renderer, or for a point
// outside the plots, the result is -1.
int WfmPainter::analogChannelAt(QPoint point)
{
    if (!m_wnd.m_display)
        return -1;
    const PAINT_SETTING s = paintSetting(false);
    for (int pane = 0; pane < kPaintPanes; ++pane) {
        const QRect plot = s.Rect(pane, CtrlRect::kPlot);
        if (plot.isNull() || !plot.contains(point))
            continue;
        return m_wnd.m_display->AnalogChHitTest(point, plot, pane, false, WfmSubWnd::kHitRadius);
    }
    return -1;
}

// t1 and t2 are sample positions, not times; p below is the length of one sample. The range is
// stored first, so it is kept even when there is no waveform to fit a time base to.
void WfmPainter::zoomToTimeRange(double t1, double t2, bool on)
{
    {
        std::lock_guard<std::mutex> guard(m_wnd.m_model.m_stateMutex);
        m_wnd.m_model.zoomT1 = t1;
        m_wnd.m_model.zoomT2 = t2;
        m_wnd.m_model.fZoomToRange = on;
    }
    if (!on)
        return;
    WfmLock::Holder hold(m_wnd.m_model.m_dataLock);
    const int64_t rate = m_wnd.m_model.m_wave.analogSampleRate;
    if (!m_wnd.m_model.m_wave.dataPresent || rate <= 0)
        return;
    // The integer division gives 0 for a rate above kPs, and p is a divisor further down.
    const int64_t p = CtrlPanelParam::kPs / rate;
    if (p <= 0)
        return;
    CtrlPanelParam settings = m_wnd.ctrlParam();
    // The first time base whose eight divisions hold the range.
    for (int64_t d : settings.listTimeDiv)
        if (std::fabs(t1 - t2) * double(p) < 8.0 * double(d)) {
            // With p at 4000, a range of 125 samples spans 500000. A division of 50000 covers
            // 400000, too little; one of 100000 covers 800000 and is taken. If no entry fits, the
            // time base stays.
            settings.SetTimeDiv(d);
            break;
        }
    const double middle = (t1 + t2) / 2;
    // Counts in samples from the range's middle to the record's centre, adds the acquisition's own
    // position, and scales by p. With p at 4000, 10000 samples, position 0 and a middle of 250 the
    // result is (5000 - 250) * 4000 = 19000000.
    int64_t position = std::llround((double(m_wnd.m_model.m_wave.acqHorzPosition / p + m_wnd.m_model.m_wave.recordLength / 2) - middle) * double(p));
    // Packed and math waves of the first device count their samples from the trigger's fine
    // offset: the position moves by it, less the sample it starts within.
    const int64_t e = m_wnd.m_model.m_wave.trigFineOffset;
    if (e > 0) {
        for (int c = 0; c < m_wnd.m_model.m_wave.analogCodes.size(); ++c) {
            if (m_wnd.m_model.m_wave.analogCodes[c] == 0)
                continue;
            std::unique_ptr<WaveBase> wave(m_wnd.m_model.m_wave.CreateWave(c));
            if (!wave)
                continue;
            // At least 1, because it divides the channel index below.
            const int perDevice = std::max(1, int(m_wnd.m_model.m_wave.channelsPerDevice));
            const bool shifted = dynamic_cast<ZD5TWave *>(wave.get()) || dynamic_cast<MathWave *>(wave.get());
            // With four channels per device, indexes 0 to 3 belong to the first. With e at 1000
            // and p at 4000 the position moves by -3000. Only the first channel that yields a wave
            // is looked at.
            if (shifted && c / perDevice == 0)
                position += e - p;
            break;
        }
    }
    settings.SetHorzPos(position);
    m_wnd.setCtrlParam(settings, 0);
}

// The FFT drawing area: only the spectrum of entry 1 is painted here, while its tab is shown and
// the entry is on; other FFT tabs paint themselves.
bool WfmPainter::fftAreaEvent(QEvent *event)
{
    if (event->type() == QEvent::Resize) {
        // The table is renewed before the signals go out, so their receivers find the new one.
        layoutFFTScreen(static_cast<QResizeEvent *>(event)->size());
        emit m_wnd.sigResizeMeasUi();
        emit m_wnd.sigRepaintRequire();
        return true;
    }
    if (event->type() != QEvent::Paint || !m_wnd.m_display || m_wnd.m_reportTabs->count() == 0)
        return false;
    if (m_wnd.m_reportTabs->tabText(m_wnd.m_reportTabs->currentIndex()) != QStringLiteral("FFT 1"))
        return false;
    const QList<CtrlPanelSubItem> items = m_wnd.ctrlParam().listFftItem;
    if (items.isEmpty() || !items[0].bOn)
        return false;
    const QList<WAVE_CAL_DATA> results = m_wnd.fftResults();
    // The peak table beside the spectrum follows the entry's peak setting and the spectrum painted.
    if (!results.isEmpty())
        if (auto *page = qobject_cast<FFTReport *>(m_wnd.m_fftArea->parentWidget()))
            m_wnd.m_reports->refreshSpectrumPeaks(page, items[0]);
    // Qt allows a painter on a widget only while that widget's paint event is handled, as it is
    // here.
    QPainter painter(m_wnd.m_fftArea);
    // value(0) gives a default-built result when the list is empty, so the renderer is called
    // either way.
    m_wnd.m_display->Paint_FFT(0, static_cast<QPaintEvent *>(event)->rect(), results.value(0), &painter);
    painter.end();
    return true;
}

// The status text in a grey box across the middle of the traces, one row a line.
void WfmPainter::paintStatusBox(QPainter &painter) const
{
    if (m_wnd.strStatusText.isEmpty())
        return;
    const QStringList lines = m_wnd.strStatusText.split(QStringLiteral("\n"));
    const QFont font = m_wnd.screenFont();
    const int h = QFontMetrics(font).height();
    const int n = lines.size();
    const QRect area = m_wnd.m_canvas->rect();
    const int left = area.x() + int(0.1 * area.width());
    const int width = int(0.8 * area.width());
    // A row takes the font's height plus 3, and 7 more go around them all. Two lines of a 16-pixel
    // font give 6 + 32 + 7 = 45: the rows start at 5 and 24, and the last ends at 40.
    // statusBoxRect repeats this sum, so the two have to change together.
    const int height = 3 * n + n * h + 7;
    const int top = (area.top() + area.bottom()) / 2 - height / 2;
    painter.fillRect(QRect(left, top, width, height), Qt::lightGray);
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (int i = 0; i < n; ++i)
        painter.drawText(QRect(left, top + 5 + i * (h + 3), width, h), Qt::AlignHCenter | Qt::AlignVCenter, lines[i]);
}

// Gives the box paintStatusBox fills without painting it; null when there is no text or no canvas.
QRect WfmPainter::statusBoxRect() const
{
    if (m_wnd.strStatusText.isEmpty() || !m_wnd.m_canvas)
        return QRect();
    const int n = m_wnd.strStatusText.split(QStringLiteral("\n")).size();
    const int h = QFontMetrics(m_wnd.screenFont()).height();
    const QRect area = m_wnd.m_canvas->rect();
    const int height = 3 * n + n * h + 7;
    return QRect(area.x() + int(0.1 * area.width()), (area.top() + area.bottom()) / 2 - height / 2,
                 int(0.8 * area.width()), height);
}

// True ends the event here, false lets it go on. The watched objects are matched in order: item
// views, zone view, FFT area, canvas.
bool WfmPainter::eventFilter(QObject *watched, QEvent *event)
{
    // The time list and the report table views with their viewports: a resize hides the
    // scroll buttons until the panel places them again, and the space key is the window's.
    const bool reportView = qobject_cast<QAbstractItemView *>(watched) ||
                            (watched->parent() && qobject_cast<QAbstractItemView *>(watched->parent()) &&
                             watched->objectName() == QLatin1String("qt_scrollarea_viewport"));
    if (watched == m_wnd.ui->TimeMeasList || (reportView && watched != m_wnd.m_canvas)) {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space) {
            emit m_wnd.sigKeyPress(0x20);
            return true;
        }
        if (event->type() == QEvent::Resize)
            for (QToolButton *b : {m_wnd.m_meas->btnScrollTimeUp, m_wnd.m_meas->btnScrollTimeDown, m_wnd.m_meas->btnScrollVerticalUp, m_wnd.m_meas->btnScrollVerticalDown})
                if (b)
                    b->hide();
        return false; // the window passes the event on
    }
    if (m_wnd.pZoneViewDlg && watched == m_wnd.pZoneViewDlg) {
        // Closing only hides the zone view; its record stays as it is.
        std::lock_guard<std::mutex> guard(m_wnd.mtxPaintSetting);
        // A resize is only noted, under the mutex that paintSetting also takes; the new layout is
        // built when settings are next made.
        if (event->type() == QEvent::Resize) {
            m_wnd.m_zoneSize = static_cast<QResizeEvent *>(event)->size();
            m_wnd.m_zoneStale = true;
        } else if (event->type() == QEvent::Hide) {
            m_wnd.m_zoneShown = false;
        } else if (event->type() == QEvent::Show) {
            m_wnd.m_zoneShown = true;
        }
        return false;
    }
    if (m_wnd.m_fftArea && watched == m_wnd.m_fftArea)
        return fftAreaEvent(event);
    if (watched != m_wnd.m_canvas)
        return false; // the window passes the event on
    switch (event->type()) {
    case QEvent::Resize: {
        const QSize size = static_cast<QResizeEvent *>(event)->size();
        // The size comes from the event, and the layout is stored before the signals announce it.
        layoutScreen(&size);
        emit m_wnd.sigResizeMeasUi();
        emit m_wnd.sigRepaintRequire();
        break;
    }
    case QEvent::Paint: {
        QPainter painter(m_wnd.m_canvas);
        if (m_wnd.m_display) {
            QList<REF_CH_INFO> refs;
            {
                // The list is copied and the mutex released before Paint, because the renderer
                // calls back for the settings and paintSetting locks this mutex itself.
                std::lock_guard<std::mutex> guard(m_wnd.m_model.m_stateMutex);
                refs = m_wnd.m_model.m_paintRefs;
            }
            // The renderer asks its host for the settings: the active window's, through the
            // main window's callbacks.
            m_wnd.m_display->Paint(m_wnd.m_canvas->rect(), &painter, refs, nullptr);
        } else {
            painter.fillRect(m_wnd.m_canvas->rect(), Qt::black);
        }
        paintStatusBox(painter);
        bool zoneShown = false;
        {
            std::lock_guard<std::mutex> guard(m_wnd.mtxPaintSetting);
            zoneShown = m_wnd.m_zoneShown;
        }
        // Each canvas paint asks the zone view to repaint as well, so the view keeps up with the
        // traces. The flag was copied so that no lock is held here.
        if (zoneShown && m_wnd.pZoneViewDlg)
            m_wnd.pZoneViewDlg->update();
        // True keeps the canvas's own paint handler from running after this one.
        return true;
    }
    default:
        break;
    }
    return false; // the window passes the event on
}
