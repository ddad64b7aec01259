/*
 * Works out what a zone view shows: a second window that magnifies a rectangle of the main plot.
 * The rectangle is held as fractions of the plot, from which WfmZoneViewInStep derives time base,
 * volts per division and offsets, so it has to run before the layout or toSecondWnd read them.
 * WfmZoneViewBox marks the zone in the main plot, and WfmZoneViewLayout places the second window's
 * bars, plot and markers. The dialog caches that layout until it is resized and leaves the drawing
 * to the DsoDisplay. The plot is taken as 10 divisions wide and 8 high throughout.
 */
#include "apps/scopeapp/waveform/WfmZoneView.h"

#include "apps/scopeapp/dialogs/UserFont.h"
#include "libs/scopedraw/scopedraw.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPaintEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

SECOND_WND_SETTING ZONE_VIEW_SETTING::toSecondWnd() const
{
    SECOND_WND_SETTING s;
    s.shown = flags & kOn;
    s.sourcePane = zone;
    s.timePerDiv = timePerDiv;
    s.horzPosition = horzPos;
    for (int ch = 0; ch < CtrlPanelParam::kChannels; ++ch) {
        s.voltPerDiv[ch] = voltDiv[ch];
        s.verticalPosition[ch] = offset[ch];
    }
    s.rects = layout;
    return s;
}

// Returns true only when a channel's scale or offset changed; the time base and horizontal
// position are updated without affecting the result.
bool WfmZoneViewInStep(ZONE_VIEW_SETTING &z, const CtrlPanelParam &s)
{
    // Time covered by the zone. With 1000 per division and x from 0.25 to 0.5 the span is 2500,
    // and from a list of 100, 200, 500 the loop takes 500, the first whose ten divisions exceed
    // it.
    const int64_t span = int64_t(std::trunc((z.x1 - z.x0) * double(s.i64TimeDiv) * 10.0));
    for (int64_t entry : s.listTimeDiv)
        if (10 * entry > span) {
            z.timePerDiv = entry;
            break;
        }
    if (z.timePerDiv == 0)
        z.timePerDiv = s.i64TimeDiv;
    // Moves the position by the distance between the zone's centre and the plot's. In the same
    // example the centre is 0.375, so a position of 0 becomes 1250.
    z.horzPos = int64_t(double(s.i64HorzPos) - ((z.x0 + z.x1) / 2 - 0.5) * double(s.i64TimeDiv) * 10.0);
    bool changed = false;
    const double height = z.y1 - z.y0;
    for (int k = 0; k < CtrlPanelParam::kChannels; ++k) {
        const int64_t vd = int64_t(std::trunc(double(s.i64VoltDiv[k]) * height));
        // Offsets are in divisions, positive upwards. For y from 0 to 0.5 and a position of 1, the
        // result is (-2 + 1) / 0.5 = -2. A zone without height gets 0 instead of a division by
        // zero.
        const double off = height != 0.0 ? (((z.y0 + z.y1) / 2 - 0.5) * 8 + s.dbPosition[k]) / height : 0.0;
        if (vd != z.voltDiv[k] || off != z.offset[k])
            changed = true;
        z.voltDiv[k] = vd;
        z.offset[k] = off;
    }
    return changed;
}

QRect WfmZoneViewBox(const ZONE_VIEW_SETTING &z, const CtrlPanelParam &s, const QRect &plot)
{
    if (s.i64TimeDiv <= 0)
        return QRect();
    // The width follows the chosen time base, not x1 - x0, so the box can be wider than the zone:
    // 500 against 1000 per division covers half the plot.
    const int w = int(double(plot.width()) / double(s.i64TimeDiv) * double(z.timePerDiv));
    const int left = int(plot.left() + plot.width() * (z.x0 + z.x1) / 2 - w / 2);
    const int hh = int(std::trunc((z.y1 - z.y0) * plot.height()));
    const int top = int(plot.top() + plot.height() * (z.y0 + z.y1) / 2 - hh / 2);
    return QRect(QPoint(left, top), QPoint(left + w - 1, top + hh - 1));
}

namespace {

// Corners are inclusive, so the width is r - l + 1.
QRect Corners(int64_t l, int64_t t, int64_t r, int64_t b) { return QRect(QPoint(int(l), int(t)), QPoint(int(r), int(b))); }

} // namespace

QList<QRect> WfmZoneViewLayout(const QSize &size, const QFont &font, const CtrlPanelParam &s,
                               const ZONE_VIEW_SETTING &zone)
{
    QList<QRect> t = NullCtrlRects();
    const QFontMetrics fm(font);
    const int h = fm.height();
    const int W = size.width() - 1;
    const int H = size.height() - 1;
    // Forced odd so a marker has a true middle row: a font height of 14 gives 19, nine rows either
    // side.
    const int m = (h + 4) | 1;
    const int c = m / 4 + fm.horizontalAdvance(QStringLiteral("M2")) + 4;
    const int d = (W - 19) / 8;
    const int e = fm.horizontalAdvance(QStringLiteral("m"));
    const int e15 = int(e * 1.5);
    t[CtrlRect::kScreen] = Corners(0, 0, W, H);
    const int top = 5, bottom = 2 * h + 10;
    t[CtrlRect::kTopBar] = Corners(10, top, W - 10, bottom);

    const int n = std::min(std::max(s.iChannelCount, 0), CtrlPanelParam::kChannels);
    const int boxes = std::min(n, WfmDisplayDlg::kMaxChannelBoxes);
    // Four channels get fixed shares: with W at 819, d is 100, the status box takes 250, the time
    // box 100 and each channel 112.
    if (n == 4) {
        const int trigLeft = int(5.5 * d + 10), trigW = int(2.5 * d);
        const int horzLeft = int(4.5 * d + 10);
        t[CtrlRect::kStatusBox] = QRect(trigLeft, top, trigW, bottom - top + 1);
        t[CtrlRect::kTimeBox] = QRect(horzLeft, top, d, bottom - top + 1);
        const int bw = (W - 10 - int(2.5 * d) - d - 10) / 4;
        for (int k = 0; k < 4; ++k)
            t[CtrlRect::ChannelBox(k)] = QRect(10 + k * bw, top, bw, bottom - top + 1);
    } else {
        const int trigW = std::min(int(2.5 * d), int(e + e15 + 1.5 * fm.horizontalAdvance(QStringLiteral("Transfering... 500MS/s"))));
        const int horzW = std::min(int(4.5 * d), int(e + e15 + 1.5 * fm.horizontalAdvance(QStringLiteral("500 ms"))));
        const QRect trig = Corners(W - 11 - trigW + 1, top, W - 11, bottom);
        const QRect horz = Corners(trig.left() - horzW, top, trig.left() - 1, bottom);
        t[CtrlRect::kStatusBox] = trig;
        t[CtrlRect::kTimeBox] = horz;
        const int b = fm.horizontalAdvance(QStringLiteral("500 mV")) + e15 + e;
        const int a = horz.left() - 10;
        // If every channel fits at its text width the space is shared evenly; otherwise boxes keep
        // width b and stop before the time box, leaving later channels without one.
        if (boxes > 0 && int64_t(n) * b < a) {
            const int bw = a / n;
            for (int k = 0; k < boxes; ++k)
                t[CtrlRect::ChannelBox(k)] = QRect(10 + k * bw, top, bw, bottom - top + 1);
        } else {
            for (int k = 0; k < boxes && 10 + (k + 1) * b <= horz.left(); ++k)
                t[CtrlRect::ChannelBox(k)] = QRect(10 + k * b, top, b, bottom - top + 1);
        }
    }

    const QRect cell = Corners(0, 2 * h + 16, W - 20, H - 5);
    t[CtrlRect::kCell] = cell;
    const QRect plot = cell.adjusted(c + 10, 0, 0, 0);
    t[CtrlRect::kPlot] = plot;
    const int L = plot.left(), T = plot.top(), R = plot.right(), B = plot.bottom();
    const int rows = B - T + 1, cols = R - L + 1;
    const int cy = (T + B) / 2, cx = (L + R) / 2;
    // Clamps while still a double, because converting a far-off value to int first could overflow.
    auto clampY = [&](double y) { return int(std::min<double>(std::max<double>(y, T), B)); };
    auto clampX = [&](double x) { return int(std::min<double>(std::max<double>(x, L), R)); };

    for (int k = 0; k < n; ++k) {
        const int y = clampY(std::trunc(cy - rows * zone.offset[k] * 0.125)) - m / 2;
        t[CtrlRect::ChannelGround(k)] = Corners(9, y, c + 8, y + m - 1);
    }
    if (TrigParam *trig = s.GetTrigParam(); trig && trig->HasLevel()) {
        for (int l = 0; l < std::min(trig->GetSourceCount(), 4); ++l) {
            const int src = trig->GetSource(l);
            // A zero scale would divide by zero below, and a source outside the channel range
            // would index past the arrays.
            if (src < 0 || src >= CtrlPanelParam::kChannels || zone.voltDiv[src] == 0)
                continue;
            const int y = int(cy - (zone.offset[src] + double(trig->GetLevel(l)) / double(zone.voltDiv[src])) * 0.125 * rows -
                              h / 2);
            t[CtrlRect::TrigLevel(l)] = Corners(R - h - 1, y, R - 2, y + h - 1);
        }
    }
    const bool roll = s.uModeFlags & (ModeFlag::kRoll | ModeFlag::kStream);
    const double screen = double(s.i64TimeDiv) * 10.0;
    for (int set = 0; set < CtrlPanelParam::kPanels; ++set) {
        if (!s.IsShownInPanel(zone.zone, set))
            continue;
        const int kind = s.wCursorFlags[set] & 0xF;
        if ((kind == 1 || kind == 3) && screen != 0.0) {
            const int64_t times[2] = {s.i64VBar2[set], s.i64VBar1[set]};   // B, A
            for (int i = 0; i < 2; ++i) {
                const int x = clampX((double(times[i]) + double(s.i64HorzPos)) / screen * cols + (roll ? R : cx + 1)) - h / 2;
                t[28 + 4 * set + i] = Corners(x, T, x + h - 1, B);
            }
        }
        if (kind == 2 || kind == 3) {
            const float levels[2] = {s.fHBar2[set], s.fHBar1[set]};
            for (int i = 0; i < 2; ++i) {
                const int y = clampY(std::trunc(cy - rows * double(levels[i]) * 0.125)) - h / 2;
                // Each cursor set owns four slots: 26 and 27 for levels, 28 and 29 for times, then
                // 30 to 33 for the next set.
                t[26 + 4 * set + i] = Corners(L, y, R, y + h - 1);
            }
        }
    }
    if (!roll && zone.timePerDiv != 0) {
        // With position 1250, 500 per division and 1000 columns, the marker sits 250 columns right
        // of centre.
        const int x = clampX(double(zone.horzPos) / (double(zone.timePerDiv) * 10.0) * cols + cx + 1) - h / 2;
        t[CtrlRect::kTrigPos] = Corners(x, T, x + h - 1, T + h / 2 - 1);
    }
    if (!s.listBus.isEmpty() && s.bBusPanel == zone.zone) {
        int64_t height = std::min<int64_t>(rows, int64_t(s.listBus.size()) * m + 2);
        int64_t at = int64_t(cy - (rows / 8) * s.dbBusPos);
        // A label column as tall as the plot starts at its top, whatever the bus position.
        if (height == rows)
            at = T;
        t[CtrlRect::kDecodeLabels] = Corners(4, at, c + 8, at + height - 1);
    }
    return t;
}

WfmDisplayDlg::WfmDisplayDlg(DsoDisplay *display, QWidget *parent) : QDialog(parent), m_display(display)
{
    setObjectName(QStringLiteral("WfmDisplayDlg"));
    resize(500, 400);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(2);
    layout->setContentsMargins(2, 2, 2, 2);
    setWindowTitle(tr("Zone View"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
}

// While the cache is valid both arguments are ignored, so m_stale must be set for changed settings
// to count.
QList<QRect> WfmDisplayDlg::layoutRects(const CtrlPanelParam &settings, const ZONE_VIEW_SETTING &zone)
{
    if (!m_stale && !m_rects.isEmpty())
        return m_rects;
    m_rects = WfmZoneViewLayout(size(), UserFont(0), settings, zone);
    m_stale = false;
    return m_rects;
}

void WfmDisplayDlg::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    if (m_display)
        m_display->Paint_SecDisplayWnd(event->rect(), &painter);
    painter.end();
}

void WfmDisplayDlg::resizeEvent(QResizeEvent *event)
{
    // Only marks the cache; the next layoutRects call rebuilds it with the new size.
    m_stale = true;
    QDialog::resizeEvent(event);
}
