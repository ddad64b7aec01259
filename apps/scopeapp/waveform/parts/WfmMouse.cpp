// Mouse, wheel and keyboard of a waveform window: hit tests against the zone tables, the drags
// they start (channel, math and reference markers, row handles, cursors, trigger levels, the
// pan of the time axis, the zoom view bar), the wheel on scales, and the clicks on the
// information boxes. Every edit goes through a settings setter on a copy, is stored back whole
// and announced with sigUpdateData and the setter's change flags.
#include "apps/scopeapp/waveform/parts/WfmMouse.h"
#include "apps/scopeapp/waveform/parts/WfmMeasPanel.h"
#include "apps/scopeapp/waveform/parts/WfmReportTabs.h"

#include "apps/scopeapp/reports/JxRptTableView.h"
#include "apps/scopeapp/waveform/DragTracker.h"
#include "apps/scopeapp/waveform/WfmSubWndForm.h"
#include "apps/scopeapp/waveform/WfmZones.h"

#include <QMouseEvent>
#include <QToolButton>
#include <QSplitter>
#include <QWheelEvent>

#include <cmath>

namespace {

// Turns window positions into canvas coordinates, looks them up in the zone tables and acts on the
// slot found. A press stores that slot in iPressSlot and prepares pDragTrackerA; the moves that
// follow act on the stored slot without a new lookup, so a drag goes on when the mouse leaves its
// object, until the release sets the slot back to -1. The tracker's origin must be set before a
// press or move uses it. Shared model data is copied under its lock, and settings are stored
// before the signal that announces them. The wheel needs no press and does its own lookup.
bool Hits(const QList<QRect> &t, int slot, QPoint p)
{
    // A slot outside the table or with an invalid rectangle counts as a miss, so objects that have
    // no place in the current layout cannot be hit.
    return slot >= 0 && slot < t.size() && t[slot].isValid() && t[slot].contains(p);
}

// Slot 1 encloses the markers of a zone and decides which group of slots is tested there; slot 2
// is the plot, whose size turns pixels into divisions.
constexpr int kSlotCell = 1, kSlotPlot = 2;
// In these modes the trigger level is not dragged; both the start of the drag and its moves test
// the mask.
constexpr uint32_t kEvModeBits = ModeFlag::kValidation | ModeFlag::kValidationFreeRun;

} // namespace

WfmMouse::WfmMouse(WfmSubWnd &window) : WfmPart(window) {}

// The result is added to a window position to get a canvas position. With the canvas at (10, 30)
// in the window the origin is (-10, -30), so the window point (110, 80) becomes (100, 50). Without
// a canvas there is no shift.
QPoint WfmMouse::surfaceOrigin() const
{
    return m_wnd.m_canvas ? -m_wnd.m_canvas->mapTo(&m_wnd, QPoint(0, 0)) : QPoint();
}

// Returns zone * 65536 + slot, or -1 for a miss; slot 310 in zone 1 gives 65846. The order of the
// tests is the priority where rectangles overlap, so moving a test changes what the user can grab.
int WfmMouse::hitTest(QPoint p) const
{
    const CtrlPanelParam s = m_wnd.ctrlParam();
    QList<REF_CH_INFO> refs;
    {
        // The references are copied and this mutex is released before mtxHitRects is taken, so the
        // two are not held together here.
        std::lock_guard<std::mutex> guard(m_wnd.m_model.m_stateMutex);
        refs = m_wnd.m_model.m_paintRefs;
    }
    std::lock_guard<std::mutex> guard(m_wnd.mtxHitRects);
    for (int z = 0; z < WfmSubWnd::kZones; ++z) {
        const QList<QRect> &t = m_wnd.lstHitRects[z];
        // A table that is not filled to its full count is passed over, since the slots below are
        // fixed positions in it.
        if (t.size() < kCtrlRectCount)
            continue;
        auto hit = [z](int slot) { return z * 65536 + slot; };
        if (Hits(t, kSlotCell, p)) {
            // The selected channel is tried before the others, so its marker wins when several lie
            // on top of each other. Bit z of iPanelMask tells whether a channel belongs to zone z;
            // a rectangle alone is not enough.
            const int sel = s.iCurChannel;
            if (sel >= 0 && sel < CtrlPanelParam::kChannels && ((uint32_t(s.iPanelMask[sel]) >> z) & 1u) &&
                Hits(t, CtrlRect::ChannelGround(sel), p))
                return hit(CtrlRect::ChannelGround(sel));
            for (int ch = 0; ch < CtrlPanelParam::kChannels; ++ch)
                if (((uint32_t(s.iPanelMask[ch]) >> z) & 1u) && Hits(t, CtrlRect::ChannelGround(ch), p))
                    return hit(CtrlRect::ChannelGround(ch));
            // A reference marker counts only while its reference is loaded, whatever rectangle the
            // table still holds.
            for (int r = 0; r < 4 && r < refs.size(); ++r)
                if ((refs[r].flags & REF_CH_INFO::kLoaded) && Hits(t, CtrlRect::RefMarker(r), p))
                    return hit(CtrlRect::RefMarker(r));
            for (int m = 0; m < 4; ++m)
                if (Hits(t, CtrlRect::MathGround(m), p))
                    return hit(CtrlRect::MathGround(m));
            // Counting down leaves the plot, slot 2, for last, so trigger levels, cursors and
            // boxes drawn over it are found first.
            for (int slot = 46; slot >= 2; --slot)
                if (Hits(t, slot, p))
                    return hit(slot);
            // These come after the plot, so where a label rectangle overlaps the plot the plot
            // wins. The cell itself is the last resort.
            for (int slot : {311, 312, 1})
                if (Hits(t, slot, p))
                    return hit(slot);
        } else {
            // Outside the cell no markers are tested, just slots 3 to 25 and the zoom view.
            for (int slot = 25; slot >= 3; --slot)
                if (Hits(t, slot, p))
                    return hit(slot);
            if (Hits(t, CtrlRect::kZoomView, p))
                return hit(CtrlRect::kZoomView);
        }
    }
    // Callers that mask this with 0xFFFF get 65535, which is no slot; they must test the sign
    // before they trust a slot or compare it with a lower bound.
    return -1;
}

bool WfmMouse::waveformPaneCollapsed() const
{
    // The waveform is the first pane of the splitter. An empty size list counts as not collapsed.
    const QList<int> sizes = m_wnd.m_reportSplit->sizes();
    return !sizes.isEmpty() && sizes[0] == 0;
}

void WfmMouse::mousePressEvent(QMouseEvent *event)
{
    // A press on the screen ends the choice of a measurement row.
    if (m_wnd.m_reports->pMeasRptView) {
        if (m_wnd.m_meas->btnMeasEditData)
            m_wnd.m_meas->btnMeasEditData->setEnabled(false);
        m_wnd.m_reports->pMeasRptView->clearSelection();
    }
    // Both kinds of press read the origin from the tracker, so it is refreshed first; the canvas
    // may have moved since the last event.
    pDragTrackerA->setOrigin(surfaceOrigin());
    if (event->button() == Qt::LeftButton)
        leftPress(event);
    else
        otherPress(event);
}

// Finds the object under the mouse and either starts its drag, emits the click of its box, or
// passes the press on to the FFT tab. Slots are numbered downwards within each group, hence the
// subtractions from the group's last slot.
void WfmMouse::leftPress(QMouseEvent *event)
{
    const QPoint p = event->pos() + pDragTrackerA->origin();
    CtrlPanelParam s = m_wnd.ctrlParam();
    // Cleared first, because mouseMoveEvent sends moves to the FFT drag as long as this is not -1.
    iFFTPressSlot = -1;
    // With the waveform pane closed the zone tables are not consulted, and the press can concern
    // only the spectrum.
    if (waveformPaneCollapsed()) {
        iPressSlot = -1;
        if (shownFftIndex() >= 0)
            fftPress(event, shownFftIndex());
        return;
    }
    // A trace under the mouse names its channel (the channel buttons follow it).
    const int channel = m_wnd.analogChannelAt(p);
    if (channel >= 0)
        emit m_wnd.sig_AnalogChannelHit(channel);

    const int h = hitTest(p);
    // The low 16 bits are the slot and the bits above them the zone; a miss is kept as -1 with
    // zone 0.
    iPressSlot = h < 0 ? -1 : (h & 0xFFFF);
    const int z = h < 0 ? 0 : ((h >> 16) & 0xF);
    // The tracker must know the slot before the branches below ask it whether it is panning.
    pDragTrackerA->leftPress(p, iPressSlot);
    const int slot = iPressSlot;
    if (slot >= 55 && slot <= 310) {
        beginMarkerDrag(z);
        m_wnd.relayout();
    } else if (slot == kSlotPlot) {
        if (Hits(m_wnd.hitRects(z), kSlotPlot, p) && pDragTrackerA->panning()) {
            // The pan starts from the mouse's x and the present horizontal position.
            pDragTrackerA->setupPan(p.x(), s.i64HorzPos);
            m_wnd.setCursor(Qt::ClosedHandCursor);
        }
    } else if (slot == CtrlRect::kStatusBox) {
        emit m_wnd.sigTrigInfoClicked(m_wnd.hitRects(0).value(CtrlRect::kStatusBox));
    } else if (slot == CtrlRect::kTimeBox) {
        emit m_wnd.sigHorzInfoClicked(m_wnd.hitRects(0).value(CtrlRect::kTimeBox));
    } else if (slot >= 10 && slot <= 25) {
        const QList<int> shown = s.GetShownChannels();
        // Slot 25 is the box of the first shown channel, slot 24 that of the second (25 - 24 = 1).
        // A box without a shown channel does nothing.
        const int k = 25 - slot;
        if (k < shown.size())
            emit m_wnd.sigVoltDivClicked(shown[k], m_wnd.hitRects(0).value(slot), false);
    } else if (slot >= 26 && slot <= 41) {
        beginCursorDrag(z, slot, p);
    } else if (slot >= 42 && slot <= 45) {
        beginTrigLevelDrag();
    } else if ((slot >= 47 && slot <= 54) || slot == 311 || slot == 312) {
        beginMarkerDrag(z);
    } else if (slot == CtrlRect::kZoomView) {
        // The view jumps on the press itself; moves with the button down call the same function
        // again.
        zoomViewClick(s, p);
        m_wnd.setCursor(Qt::PointingHandCursor);
    } else if (shownFftIndex() >= 0) {
        // A miss, or an object that starts nothing: the press may be on the FFT tab's plot.
        iPressSlot = -1;
        // The waveform slot is -1 from here on, so that just the FFT slot decides where the
        // following moves go.
        fftPress(event, shownFftIndex());
    }
    pDragCur = p;
    if (pDragTrackerA->panning())
        m_wnd.setCursor(Qt::ClosedHandCursor);
}

// Selects the object of the pressed slot and hands its start position and marker to the tracker.
// Slot 308 is channel 310 - 308 = 2, slot 49 is reference 1 and slot 54 is math item 0. Slots
// other than channels, math items and references clear the current channel.
void WfmMouse::beginMarkerDrag(int zone)
{
    CtrlPanelParam s = m_wnd.ctrlParam();
    const int slot = iPressSlot;
    double start = 0.0;
    if (slot >= 47 && slot <= 50) {
        iDragRef = 50 - slot;
        const QList<REF_CH_INFO> refs = m_wnd.refChannels();
        // An index past the end of the list starts from 0 instead of reading outside it; the math
        // branch does the same.
        start = iDragRef < refs.size() ? refs[iDragRef].position : 0.0;
    } else if (slot >= 51 && slot <= 54) {
        s.iCurMathIdx = 54 - slot;
        start = s.iCurMathIdx < s.listMathItem.size() ? s.listMathItem[s.iCurMathIdx].dbPosition : 0.0;
    } else if (slot >= 55 && slot <= 310) {
        const int c = 310 - slot;
        s.iCurChannel = c;
        start = s.dbPosition[c];
    } else if (slot == CtrlRect::kDecodeLabels) {
        s.iCurChannel = -1;
        start = s.dbBusPos;
    } else if (slot == CtrlRect::kDigitalLabels) {
        s.iCurChannel = -1;
        start = s.dbDigitalPos;
    } else {
        s.iCurChannel = -1;
    }
    const QList<QRect> t = m_wnd.hitRects(zone);
    const QRect marker = t.value(slot);
    pDragTrackerA->setupOffsetDrag(t.value(kSlotPlot), start, marker.center(), 8);
    // The selection is stored without an update signal; mouseMoveEvent reads the selected channel
    // or math item back from the settings.
    m_wnd.setCtrlParam(s, 0);
}

// Slots 26 to 41 hold four cursor lines per set. Even slots are the second line of a pair, and bit
// 1 of the slot tells voltage from time: 26 and 27 are the voltage lines of set 0, 28 and 29 its
// time lines, and 30 starts set 1. mouseMoveEvent decodes the slot the same way, so both must
// change together.
void WfmMouse::beginCursorDrag(int zone, int slot, QPoint point)
{
    CtrlPanelParam s = m_wnd.ctrlParam();
    const int set = (slot - 26) / 4;
    const bool halfB = (slot & 1) == 0;
    const QRect plot = m_wnd.hitRects(zone).value(kSlotPlot);
    const bool roll = s.uModeFlags & (ModeFlag::kRoll | ModeFlag::kStream);
    if (slot & 2) {
        // Voltage cursors: divisions, limited to the screen's ±4 only in the roll modes.
        const double scale = plot.height() > 0 ? 8.0 / plot.height() : 0.0;
        const double value = halfB ? s.fHBar2[set] : s.fHBar1[set];
        pDragTrackerA->setupCursorDrag(zone, true, scale, value, point, 4.0, -4.0, roll, false);
        // Remembers which line of the pair was taken last; the time cursors do the same in
        // bCursorByteB.
        s.bCursorByteA[set] = halfB ? 1 : 0;
    } else {
        const int64_t T = s.i64TimeDiv;
        const int64_t X = s.i64HorzPos;
        // Ten divisions fill the width: with T = 1000 and 500 pixels each pixel is worth 20.
        const double scale = plot.width() > 0 ? double(T) * 10.0 / plot.width() : 0.0;
        // The limits are the edges of the screen in time. With T = 1000 and X = 200 they are -5200
        // and 4800. In the roll modes the range ends at 0 and reaches ten divisions back from -X,
        // here to -10200.
        const double maximum = roll ? 0.0 : double(5 * T - X);
        const double minimum = double(-X - (roll ? 10 * T : 5 * T));
        const double value = double(halfB ? s.i64VBar2[set] : s.i64VBar1[set]);
        pDragTrackerA->setupCursorDrag(zone, false, scale, value, point, maximum, minimum, roll, false);
        s.bCursorByteB[set] = halfB ? 1 : 0;
    }
    m_wnd.setCtrlParam(s, 0);
    if (m_wnd.m_canvas)
        m_wnd.m_canvas->update();
}

// Prepares the tracker when the pressed level belongs to a real analog source. The early returns
// leave without a setup, and mouseMoveEvent asks levelPrepared() before it changes a level.
void WfmMouse::beginTrigLevelDrag()
{
    const CtrlPanelParam s = m_wnd.ctrlParam();
    if (s.uModeFlags & kEvModeBits)
        return;
    // Slot 45 is the first source of the trigger and slot 42 the fourth; the check against
    // GetSourceCount drops those the trigger type does not have.
    const int k = (iPressSlot >= 42 && iPressSlot <= 45) ? 45 - iPressSlot : -1;
    TrigParam *trig = s.GetTrigParam();
    if (!trig || k < 0 || k >= trig->GetSourceCount())
        return;
    const int src = trig->GetSource(k);
    if (src < 0 || src >= CtrlPanelParam::kChannels)
        return;
    const int64_t scale = s.i64VoltDiv[src];
    // The stored scale includes the probe factor, while the list holds raw steps: 10000 with a
    // factor of 10 is looked up as 1000. A factor of 0 counts as 1 to avoid the division.
    const double probe = s.dbProbeFactor[src] != 0.0 ? s.dbProbeFactor[src] : 1.0;
    // Only a scale of the listed steps has a level drag; otherwise the moves change nothing.
    if (!s.listVoltDiv.contains(int64_t(std::trunc(double(scale) / probe))))
        return;
    // One lock covers both rectangles, so the plot and the marker come from the same layout.
    std::lock_guard<std::mutex> guard(m_wnd.mtxHitRects);
    const QList<QRect> &zone0 = m_wnd.lstHitRects[0];
    pDragTrackerA->setupLevelDrag(zone0.value(kSlotPlot), trig->GetLevel(k), scale, src, k,
                                  zone0.value(iPressSlot).center(), 8);
}

// Moves the horizontal position to the place in the record that lies under the mouse. The settings
// come by value, so an early return changes nothing.
void WfmMouse::zoomViewClick(CtrlPanelParam settings, QPoint p)
{
    int64_t N = 0, A = 0, R = 0, D = 0;
    {
        // The four numbers are read in one hold so that they describe the same record; the lock is
        // gone before the settings are stored and the signal is sent.
        WfmLock::Holder hold(m_wnd.m_model.m_dataLock);
        if (!m_wnd.m_model.m_wave.dataPresent)
            return;
        N = m_wnd.m_model.m_wave.recordLength;
        A = m_wnd.m_model.m_wave.i64Item4;
        R = m_wnd.m_model.m_wave.analogSampleRate;
        D = m_wnd.m_model.m_wave.deviceStart[0];
    }
    if (R <= 0)
        return;
    const QRect bar = m_wnd.hitRects(0).value(CtrlRect::kZoomView);
    // A drag may carry the mouse off the bar; such moves are ignored and the view stays at its
    // last position.
    if (!bar.isValid() || !bar.contains(p) || bar.width() <= 0)
        return;
    // The share of the bar is the share of the record: with N = 1000 and a bar of 500 pixels, 125
    // pixels from the left give sample 250.
    const int64_t index = int64_t(std::trunc(double(N) * (p.x() - bar.left()) / bar.width()));
    // The position is counted from the middle of the record. For sample 250 with N = 1000, D = 0
    // and A = 200 it is 500 - 250 - 100 = 150 times kPs / R.
    const int64_t position = (CtrlPanelParam::kPs / R) * (N / 2 + D - index - A / 2);
    const uint32_t flags = settings.SetHorzPos(position);
    m_wnd.setCtrlParam(settings, 0);
    m_wnd.zoomToTimeRange(0, 0, false);
    emit m_wnd.sigUpdateData(int(flags));
}

void WfmMouse::otherPress(QMouseEvent *event)
{
    if (waveformPaneCollapsed())
        return;
    const QPoint p = event->pos() + pDragTrackerA->origin();
    const int h = hitTest(p);
    const int slot = h & 0xFFFF;
    // A band may also start on a cursor or trigger level, since these lie over the plot and would
    // otherwise block it. iPressSlot is left alone; fBandActive is what mouseMoveEvent tests
    // first.
    if (h >= 0 && (slot == kSlotPlot || (slot >= 26 && slot <= 45))) {
        fBandActive = true;
        iBandZone = (h >> 16) & 0xF;
        ptBandStart = ptBandEnd = p;
    }
}

// The order of the tests decides who gets the move: an open band, then an FFT drag, then the hover
// shape when nothing is pressed, and last the drag of the pressed slot.
void WfmMouse::mouseMoveEvent(QMouseEvent *event)
{
    pDragTrackerA->setOrigin(surfaceOrigin());
    const QPoint p = event->pos() + pDragTrackerA->origin();
    if (fBandActive) {
        ptBandEnd = p;
        return;
    }
    if (iFFTPressSlot != -1) {
        fftMove(event);
        return;
    }
    CtrlPanelParam s = m_wnd.ctrlParam();
    if (iPressSlot == -1) {
        // No drag: only the cursor shape follows what lies under the mouse.
        const bool collapsed = waveformPaneCollapsed();
        const int h = collapsed ? -1 : hitTest(p);
        const int slot = h & 0xFFFF;
        const int fftIndex = shownFftIndex();
        // The index test comes first because toReportPoint uses the report tabs without a null
        // check, and an index of 0 or more shows that they exist.
        const bool overFft = fftIndex >= 0 && fftHitTest(toReportPoint(event->pos()), fftIndex) == 2;
        const Qt::CursorShape fftHand = pDragTrackerB->panning() ? Qt::ClosedHandCursor : Qt::OpenHandCursor;
        Qt::CursorShape shape = Qt::ArrowCursor;
        if (h < 0 && !overFft) {
            shape = Qt::ArrowCursor;
        } else if (collapsed) {
            // Only the spectrum is on screen: its view follows the mouse over its plot.
            if (overFft) {
                shape = fftHand;
                emit m_wnd.sigUpdateData(-1);
            } else {
                shape = Qt::PointingHandCursor;
            }
        } else if (h >= 0 && slot <= 2) {
            // The sign of h is tested too, because a miss over the spectrum has h = -1 and must
            // fall through to the FFT shape.
            shape = pDragTrackerA->panning() ? Qt::ClosedHandCursor : Qt::OpenHandCursor;
        } else if (overFft) {
            shape = fftHand;
        } else {
            if (slot >= 42 && slot <= 45)
                shape = Qt::SizeVerCursor;
            else if (slot == 46)
                shape = Qt::SizeHorCursor;
            else if (slot >= 26 && slot <= 41)
                shape = (slot & 2) ? Qt::SizeVerCursor : Qt::SizeHorCursor;
            else
                shape = Qt::PointingHandCursor;
        }
        m_wnd.setCursor(shape);
        return;
    }
    pDragCur = p;
    const int slot = iPressSlot;
    if (slot >= 55 && slot <= 310) {
        const int c = s.iCurChannel;
        // The movement is added to the position stored by the previous move, so dragY serves as a
        // step and not as the distance from the press.
        s.SetPosition(s.dbPosition[c] + pDragTrackerA->dragY(p.y()), c);
        m_wnd.setCtrlParam(s, 0);
        emit m_wnd.sigUpdateData(int(ChangeFlag::kPosition));
    } else if (slot >= 51 && slot <= 54) {
        // The item list may be shorter than the selected index, since beginMarkerDrag stores the
        // index without that check.
        if (s.iCurMathIdx >= 0 && s.iCurMathIdx < s.listMathItem.size())
            s.SetMathPosition(s.listMathItem[s.iCurMathIdx].dbPosition + pDragTrackerA->dragY(p.y()));
        m_wnd.setCtrlParam(s, 0);
        emit m_wnd.sigUpdateData(int(ChangeFlag::kMathPosition));
    } else if (slot >= 47 && slot <= 50) {
        QList<REF_CH_INFO> refs = m_wnd.refChannels();
        if (iDragRef >= 0 && iDragRef < refs.size()) {
            // The list is a copy; the new position takes effect when it is handed back.
            refs[iDragRef].position += pDragTrackerA->dragY(p.y());
            m_wnd.setRefChannels(refs);
        }
        emit m_wnd.sigUpdateData(int(ChangeFlag::kChannel));
    } else if (slot == CtrlRect::kDecodeLabels || slot == CtrlRect::kDigitalLabels) {
        const bool decode = slot == CtrlRect::kDecodeLabels;
        // The rows are as high as the environment says: their height in divisions of the
        // rows' zone bounds the drag.
        WfmSubWnd::EnvSource env;
        {
            std::lock_guard<std::mutex> guard(m_wnd.m_model.m_stateMutex);
            env = m_wnd.m_model.m_env;
        }
        // The zone number is clamped before it picks a table, so an odd setting cannot index
        // outside.
        const int zone = std::clamp(int(decode ? s.bBusPanel : s.bDigitalPanel), 0, int(WfmSubWnd::kZones) - 1);
        const int plotH = m_wnd.hitRects(zone).value(kSlotPlot).height();
        // Rows of 20 pixels in a plot of 400 are 20 * 8 / 400 = 0.4 divisions high. Without a plot
        // the height in the settings is used.
        const double rowHeight = plotH > 0 ? WfmRowHeight(env) * 8.0 / plotH
                                           : (decode ? s.dbBusHeight : s.dbDigitalHeight);
        const int rows = decode ? s.listBus.size() : s.listDigitalLine.size();
        // A reference into the local copy, so the change below is stored by setCtrlParam.
        double &pos = decode ? s.dbBusPos : s.dbDigitalPos;
        // The lower bound is applied last and wins when the bounds cross: 5 rows of 0.4 may move
        // from -2 to 4, but 25 rows are held at 10 - 4 = 6.
        pos = std::max(std::min(pos + pDragTrackerA->dragY(p.y()), 4.0), rows * rowHeight - 4.0);
        m_wnd.setCtrlParam(s, 0);
        emit m_wnd.sigUpdateData(int(ChangeFlag::kPictureOnly));
    } else if (slot <= 2 && pDragTrackerA->panning()) {
        const QRect plot = m_wnd.hitRects(0).value(kSlotPlot);
        // At least 1, as it divides the next line.
        const int64_t width = std::max(1, plot.width());
        // Whole-number time per pixel: a time scale of 1000 on 600 pixels gives 10000 / 600 = 16,
        // the rest is dropped.
        const int64_t step = s.i64TimeDiv * 10 / width;
        const uint32_t flags = s.SetHorzPos(s.i64HorzPos - step * pDragTrackerA->dragX(p.x()));
        m_wnd.setCtrlParam(s, 0);
        m_wnd.zoomToTimeRange(0, 0, false);
        emit m_wnd.sigUpdateData(int(flags));
    } else if (slot == CtrlRect::kZoomView) {
        zoomViewClick(s, p);
    } else if (slot >= 42 && slot <= 45) {
        // The mode is tested again because it may change while the button is down.
        if ((s.uModeFlags & kEvModeBits) || !pDragTrackerA->levelPrepared())
            return;
        const int64_t level = pDragTrackerA->level() + pDragTrackerA->dragLevel(p.y());
        s.SetTrigLevel(pDragTrackerA->levelIndex(), level);
        // The tracker keeps the level as the base of the next step; without this each move would
        // start from the old level.
        pDragTrackerA->setLevel(level);
        m_wnd.setCtrlParam(s, 0);
        emit m_wnd.sigUpdateData(-1);
    } else if (slot >= 26 && slot <= 41) {
        const double v = pDragTrackerA->dragCursor(p);
        const int set = (slot - 26) / 4;
        // Bar 1 is the second line of the pair, as in beginCursorDrag.
        const int bar = (slot & 1) == 0 ? 1 : 0;
        if (slot & 2)
            s.SetHBarCursor(set, bar, float(v));
        else
            s.SetVBarCursor(set, bar, int64_t(v));
        m_wnd.setCtrlParam(s, 0);
        emit m_wnd.sigUpdateData(int(ChangeFlag::kCursorDigital));
    }
    ptDragLast = pDragCur;
    if (m_wnd.m_canvas)
        m_wnd.m_canvas->update();
}

// Ends whichever drag is running. Both trackers are released and both slots cleared, whichever
// plot the press was on.
void WfmMouse::mouseReleaseEvent(QMouseEvent *event)
{
    if (fBandActive) {
        // The band stays drawn while its menu is open; the menu ends it.
        m_wnd.showContextMenu(event->pos());
        return;
    }
    const QPoint p = event->pos() + pDragTrackerA->origin();
    const int slot = hitTest(p) & 0xFFFF;
    if (pDragTrackerA->panning())
        m_wnd.setCtrlParam(m_wnd.ctrlParam(), 0);
    pDragTrackerA->release(event->button());
    // Asked after the release, so a pan that goes on keeps its closed hand. A miss has slot 65535
    // here and gets the arrow.
    if (!pDragTrackerA->panning())
        m_wnd.setCursor(slot > 2 ? Qt::ArrowCursor : Qt::OpenHandCursor);
    iPressSlot = -1;
    pDragTrackerB->release(event->button());
    iFFTPressSlot = -1;
}

// Over the plot and the cursors the wheel changes the time scale; over boxes and markers it
// changes the vertical scale of their channel, reference or math item by one step of the list.
void WfmMouse::wheelEvent(QWheelEvent *event)
{
    if (waveformPaneCollapsed()) {
        if (shownFftIndex() >= 0)
            fftWheel(event, shownFftIndex());
        return;
    }
    const bool up = event->angleDelta().y() > 0;
    // The origin is computed afresh, since a wheel event may come without a press or move that
    // would have refreshed the tracker's.
    const QPoint p = event->position().toPoint() + surfaceOrigin();
    const int h = hitTest(p);
    const int slot = h < 0 ? -1 : (h & 0xFFFF);
    // Trigger levels and slot 46 have no scale of their own, so 42 to 46 are left out and the
    // event may go to the spectrum.
    const bool scale = slot == kSlotPlot || (slot >= 10 && slot <= 54 && !(slot >= 42 && slot <= 46)) ||
                       (slot >= 55 && slot <= 310);
    if (!scale) {
        if (shownFftIndex() >= 0)
            fftWheel(event, shownFftIndex());
        return;
    }
    CtrlPanelParam s = m_wnd.ctrlParam();
    uint32_t flags = 0;
    if (slot == kSlotPlot || (slot >= 26 && slot <= 41)) {
        flags = s.WheelTimeDiv(up);
        m_wnd.setCtrlParam(s, 0);
        if (s.iRunState == -1 && (s.uModeFlags & (ModeFlag::kRoll | ModeFlag::kStream))) {
            // The data lock is taken inside clearHistory, after the new time scale has been
            // stored.
            clearHistory();
            flags |= ChangeFlag::kDisplay;
        }
    } else if ((slot >= 10 && slot <= 25) || (slot >= 55 && slot <= 310)) {
        int c = -1;
        if (slot <= 25) {
            const QList<int> shown = s.GetShownChannels();
            if (25 - slot < shown.size())
                c = shown[25 - slot];
        } else {
            c = 310 - slot;
        }
        if (c < 0)
            return;
        // The raw value, without the probe factor, is looked up in the list. If it is not there, i
        // is -1 and a step up would give index 0, so i is tested as well as next. At either end of
        // the list nothing changes.
        const int i = s.listVoltDiv.indexOf(s.RawVoltDiv(c));
        const int next = i + (up ? 1 : -1);
        if (i >= 0 && next >= 0 && next < s.listVoltDiv.size()) {
            flags = s.SetVoltDiv(next, c);
            m_wnd.setCtrlParam(s, 0);
        }
    } else if (slot >= 47 && slot <= 50) {
        QList<REF_CH_INFO> refs = m_wnd.refChannels();
        const int r = 50 - slot;
        iDragRef = r;
        if (r >= refs.size())
            return;
        REF_CH_INFO &ref = refs[r];
        const int src = std::max(0, std::min(ref.sourceChannel, CtrlPanelParam::kChannels - 1));
        const double probe = ref.settings.dbProbeFactor[src] != 0.0 ? ref.settings.dbProbeFactor[src] : 1.0;
        // A reference steps through the list saved with its own settings, not through the list of
        // the current ones.
        const QList<int64_t> &steps = ref.settings.listVoltDiv;
        const int i = steps.indexOf(int64_t(std::trunc(double(ref.voltPerDiv) / probe)));
        const int next = i + (up ? 1 : -1);
        if (i >= 0 && next >= 0 && next < steps.size()) {
            // The probe factor taken out for the lookup is put back: a step of 2000 with a factor
            // of 10 is stored as 20000.
            ref.voltPerDiv = int64_t(std::trunc(double(steps[next]) * probe));
            m_wnd.setRefChannels(refs);
        }
        emit m_wnd.sigUpdateData(int(ChangeFlag::kChannel));
        // References are announced by their own signal just above, so the shared ending is
        // skipped.
        return;
    } else if (slot >= 51 && slot <= 54) {
        const int m = 54 - slot;
        if (m < s.listMathItem.size()) {
            // Math scales are looked up as they are, with no probe factor.
            const int i = s.listVoltDiv.indexOf(s.listMathItem[m].i64VoltDiv);
            const int next = i + (up ? 1 : -1);
            if (i >= 0 && next >= 0 && next < s.listVoltDiv.size()) {
                flags = s.SetMathVoltDiv(next, m);
                m_wnd.setCtrlParam(s, 0);
            }
        }
    }
    // No flags means that no setting changed, for instance at the end of the list; the layout is
    // still renewed.
    if (flags != 0)
        emit m_wnd.sigUpdateData(int(flags));
    m_wnd.relayout();
}

void WfmMouse::clearHistory()
{
    WfmLock::Holder hold(m_wnd.m_model.m_dataLock);
    // The history of a roll display restarts with the next acquisitions.
    m_wnd.m_model.m_wave.segmentStore.reset();
}

// Qt does not pass mouse tracking on to child widgets, so the whole tree is walked; without it a
// widget gets moves only while a button is down and the hover shapes would not follow. Children
// that are not widgets are skipped. A widget added later gets the attribute at the next
// enterEvent.
void WfmMouse::setTrackingTree(QWidget *widget, bool on)
{
    widget->setAttribute(Qt::WA_MouseTracking, on);
    for (QObject *child : widget->children())
        if (auto *w = qobject_cast<QWidget *>(child))
            setTrackingTree(w, on);
}

void WfmMouse::enterEvent()
{
    setTrackingTree(&m_wnd, true);
}

void WfmMouse::leaveEvent()
{
    setTrackingTree(&m_wnd, false);
}
