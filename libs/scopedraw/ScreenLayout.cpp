// The screen layout: the table of rectangles every drawing step reads by role number.
#include "libs/scopedraw/scopedraw.h"

#include "common/scope/CtrlPanelParam.h"
#include "common/scope/ScopeArithmetic.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>

namespace {

// Limits v to [a, b] by the layout's rule: the upper bound wins when the two cross.
int64_t Limit(int64_t v, int64_t a, int64_t b) { return std::min(std::max(v, a), b); }
double Limit(double v, double a, double b) { return std::min(std::max(v, a), b); }

// Drops the fraction and limits the result to the range of int, so extreme positions cannot wrap
// round.
int Trunc(double v) { return int(std::clamp<int64_t>(jx::scope::TruncToI64(v), INT32_MIN, INT32_MAX)); }

// Both corners are inclusive, so the width is right - left + 1, and a bottom one less than the top
// gives an empty rectangle.
QRect Corners(int64_t left, int64_t top, int64_t right, int64_t bottom)
{
    return QRect(QPoint(int(left), int(top)), QPoint(int(right), int(bottom)));
}

void PaneGrid(int layout, int *columns, int *rows)
{
    // Columns, then rows, by layout number: 3 is two by two. Numbers outside 1 to 7 fall back to a
    // single pane.
    static const int grid[8][2] = {{1, 1}, {2, 1}, {1, 2}, {2, 2}, {3, 1}, {1, 3}, {4, 1}, {1, 4}};
    const int at = layout >= 1 && layout <= 7 ? layout : 0;
    *columns = grid[at][0];
    *rows = grid[at][1];
}

} // namespace

// Works out the parts shared by the panes (bars, boxes, zoom band), then fills one table per pane
// with plot, markers and grab strips. Of `setting` it reads only rowHeight and writes only
// ctrlRects, so `cp` may be setting->param itself, as in GetPixmap.
void DsoDisplay::RecalculateCtrlRect(PAINT_SETTING *setting, const CtrlPanelParam &cp, const QSize &size,
                                     const QFont &font, const QList<REF_CH_INFO> *refs)
{
    if (!setting)
        return;
    const int W = size.width();
    const int H = size.height();
    const QFontMetrics fm(font);
    const bool mathOn = !cp.listMathItem.isEmpty() && cp.listMathItem[0].bOn;

    // The tables start out null, so an element that is switched off or does not fit keeps a null
    // rectangle, and panes outside the layout lose their old ones.
    QList<QRect> tables[kPaintPanes];
    for (QList<QRect> &table : tables)
        table = NullCtrlRects();

    const int h = fm.height();
    // Makes the marker height odd, so that it has a middle row to point with: a font height of 15
    // gives 19, and 16 gives 21.
    const int markerH = (h + 4) % 2 == 0 ? h + 5 : h + 4;
    const int labelW = markerH / 4 + fm.horizontalAdvance(QStringLiteral("M2")) + 4;
    const int halfH = h / 2;
    int columns = 1;
    int rows = 1;
    PaneGrid(cp.iDisplayLayout, &columns, &rows);
    // The zoom view bar (the record overview) takes three lines at the top or the bottom.
    const int zoomTop = cp.iZoomView == 1 ? 3 * h : 0;
    const int zoomBottom = cp.iZoomView == 2 ? 3 * h : 0;
    // The gaps and margins come off before dividing. For W = 1000 and two columns a cell is (1000
    // - 10 - 15) / 2 = 487 wide; the cells start at 0 and 492, which leaves 21 pixels free at the
    // right.
    const int cellW = (W - 5 * columns - 15) / columns;
    const int cellH = (H - 5 * rows - zoomBottom - zoomTop - 2 * h - 16) / rows;

    const QRect screen = Corners(0, zoomTop, W - 1, H - zoomBottom - 1);
    const QRect topBar = Corners(10, zoomTop + 5, W - 11, zoomTop + 2 * h + 10);
    const QRect iconCell = Corners(W - 19, H - 19, W - 1, H - 1);
    // Without a zoom view the band has no height and so is not valid, which makes zoomView null
    // below.
    QRect zoomBand = Corners(0, 0, W - 1, -1);
    if (cp.iZoomView == 1)
        zoomBand = Corners(0, 0, W - 1, zoomTop - 1);
    else if (cp.iZoomView == 2)
        zoomBand = Corners(0, H - zoomBottom - 1, W - 1, H - 2);
    const QRect zoomView = zoomBand.isValid() ? zoomBand.adjusted(50, 3, -50, -1) : QRect();
    const int barTop = zoomTop + 5;
    const int barBottom = zoomTop + 2 * h + 10;

    const int eighth = (W - 20) / 8;
    const int m = fm.horizontalAdvance(QStringLiteral("m"));
    const int unit = Trunc(1.5 * m);
    const int pad = unit + m;
    // The width follows the sample text but is capped at 2.5 eighths of the bar, so a large font
    // cannot crowd out the other boxes. The time box uses the same rule and sits directly to the
    // left.
    const int statusW = std::min(Trunc(2.5 * eighth),
                                 Trunc(1.5 * fm.horizontalAdvance(QStringLiteral("Transfering... 500 MS/s")) + pad));
    const QRect statusBox = Corners(W - 11 - statusW, barTop, W - 12, barBottom);
    const int timeW = std::min(Trunc(4.5 * eighth), Trunc(1.5 * fm.horizontalAdvance(QStringLiteral("500.0 ms")) + pad));
    const int timeLeft = W - 11 - statusW - timeW;
    const QRect timeBox = Corners(timeLeft, barTop, timeLeft + timeW - 1, barBottom);

    // Channel and math boxes along the top bar.
    QRect channelBoxes[16];
    QRect mathBox;
    const int avail = timeLeft - 10;
    const int boxW = fm.horizontalAdvance(QStringLiteral("500 mV")) + unit + m;
    const int64_t n = std::clamp(cp.iChannelCount, 0, CtrlPanelParam::kChannels);
    int64_t k = mathOn ? 1 : 0;
    // When the boxes do not fit, math gives up its place first.
    while ((n + k) * boxW >= avail && k > 0)
        --k;
    if ((n + k) * boxW < avail) {
        if (n + k > 0) {
            // When they fit, the boxes share the whole space. With 600 pixels for four channels
            // and math, each gets 120, and the math box runs from 490 to 609.
            const int64_t b = avail / (n + k);
            for (int64_t i = 0; i < n && i < 16; ++i)
                channelBoxes[i] = Corners(10 + i * b, barTop, 10 + i * b + b - 1, barBottom);
            if (k > 0)
                mathBox = Corners(10 + n * b, barTop, 10 + (n + 1) * b - 1, barBottom);
        }
    } else {
        // Otherwise the boxes keep their minimum width and those that would pass the time box stay
        // null. With boxW = 90 and timeLeft = 300, three channels get one.
        for (int64_t i = 0; i < n && i < 16 && 10 + (i + 1) * boxW <= timeLeft; ++i)
            channelBoxes[i] = Corners(10 + i * boxW, barTop, 10 + (i + 1) * boxW - 1, barBottom);
    }

    const bool roll = cp.uModeFlags & (ModeFlag::kRoll | ModeFlag::kStream);
    // The time across the ten divisions of the plot; the positions below are fractions of it.
    const int64_t screenTime = jx::scope::SatMul(cp.i64TimeDiv, 10);
    TrigParam *trig = cp.GetTrigParam();

    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // Panes are numbered row by row, so in a two by two layout the lower left one is 2.
            const int p = r * columns + c;
            QList<QRect> &t = tables[p];
            const int cellLeft = c * (cellW + 5);
            const int cellTop = zoomTop + 2 * h + 16 + r * (cellH + 5);
            const QRect cell = Corners(cellLeft, cellTop, cellLeft + cellW - 1, cellTop + cellH - 1);
            // The plot starts to the right of a column kept free for the ground markers and row
            // labels.
            const int L = cell.left() + labelW + 10;
            const int T = cell.top();
            const int R = cell.right();
            const int B = cell.bottom();
            const int cy = (T + B) / 2;
            const int cx = (L + R) / 2;
            const int plotW = R - L + 1;
            const int plotH = B - T + 1;

            t[CtrlRect::kScreen] = screen;
            t[CtrlRect::kCell] = cell;
            t[CtrlRect::kPlot] = Corners(L, T, R, B);
            t[CtrlRect::kTopBar] = topBar;
            t[CtrlRect::kStatusBox] = statusBox;
            t[CtrlRect::kTimeBox] = timeBox;
            for (int i = 0; i < 16; ++i)
                t[CtrlRect::ChannelBox(i)] = channelBoxes[i];
            t[CtrlRect::MathBox(0)] = mathBox;
            t[CtrlRect::kIconCell] = iconCell;
            t[CtrlRect::kZoomBand] = zoomBand;
            t[CtrlRect::kZoomView] = zoomView;

            // The position is in divisions above the middle, each an eighth of the plot: 2 in a
            // plot 400 high lies 100 pixels up. The limit keeps the marker of a trace outside the
            // plot at its nearest edge.
            auto groundMarker = [&](double position) {
                const int64_t y = Limit(jx::scope::TruncToI64(cy - plotH * position * 0.125), T, B);
                return Corners(cell.left() + 9, y - markerH / 2, cell.left() + labelW + 8,
                               y - markerH / 2 + markerH - 1);
            };
            for (int ch = 0; ch < n; ++ch)
                t[CtrlRect::ChannelGround(ch)] = groundMarker(cp.dbPosition[ch]);
            if (mathOn)
                t[CtrlRect::MathGround(0)] = groundMarker(cp.listMathItem[0].dbPosition);
            // A reference has its marker only in the zones it is shown in.
            if (refs)
                for (int ref = 0; ref < std::min<int>(refs->size(), 4); ++ref)
                    if (refs->at(ref).paneMask & (1u << p))
                        t[CtrlRect::RefMarker(ref)] = groundMarker(refs->at(ref).position);

            // Trigger levels: a source outside the analog channels (the external input) or
            // without a scale has no marker.
            if (trig && trig->HasLevel()) {
                const int sources = std::min(trig->GetSourceCount(), 4);
                for (int s = 0; s < sources; ++s) {
                    const int ch = trig->GetSource(s);
                    if (ch < 0 || ch >= CtrlPanelParam::kChannels || cp.i64VoltDiv[ch] == 0)
                        continue;
                    const double level = double(trig->GetLevel(s)) / double(cp.i64VoltDiv[ch]);
                    // The level is turned into divisions and added to the channel's position. A
                    // level of 500 at 1000 per division and position 1 gives 1.5 divisions, or 75
                    // pixels above the middle of a plot 400 high; halfH then centres the marker.
                    // This row is not limited to the plot.
                    const int y = Trunc(cy - (level + cp.dbPosition[ch]) * 0.125 * plotH - halfH);
                    t[CtrlRect::TrigLevel(s)] = Corners(R - h - 1, y, R - 2, int64_t(y) + h - 1);
                }
            }

            // Cursor grab strips of the groups of this pane.
            for (int g = 0; g < CtrlPanelParam::kPanels; ++g) {
                if (!cp.IsGroupInWindow(p, g))
                    continue;
                // The low four bits choose the cursors: 1 for time, 2 for level, 3 for both.
                const int mode = cp.wCursorFlags[g] & 0xF;
                if ((mode == 1 || mode == 3) && screenTime != 0) {
                    const int64_t times[2] = {cp.i64VBar1[g], cp.i64VBar2[g]};
                    for (int i = 0; i < 2; ++i) {
                        // In roll mode time counts from the right edge, otherwise from the middle.
                        // Outside roll, a sum of 2500 with a screen time of 10000 lies 200 pixels
                        // right of the middle in a plot 800 wide.
                        const double base = roll ? R : cx + 1;
                        const double x = Limit(double(jx::scope::SatAdd(times[i], cp.i64HorzPos)) /
                                                       double(screenTime) * plotW + base,
                                               double(L), double(R));
                        const int left = Trunc(x - halfH);
                        // Each group has four slots: the level cursors take 1 and 0, the time
                        // cursors 3 and 2, with the first bar in the higher slot of each pair.
                        t[CtrlRect::kCursorStrips + 4 * g + 3 - i] = Corners(left, T, left + h - 1, B);
                    }
                }
                if (mode == 2 || mode == 3) {
                    const float levels[2] = {cp.fHBar1[g], cp.fHBar2[g]};
                    for (int i = 0; i < 2; ++i) {
                        const int64_t y = Limit(jx::scope::TruncToI64(cy - plotH * double(levels[i]) * 0.125), T, B);
                        t[CtrlRect::kCursorStrips + 4 * g + 1 - i] = Corners(L, y - halfH, R, y - halfH + h - 1);
                    }
                }
            }

            // Roll mode has no trigger position strip, and a screen time of zero would make the
            // division below meaningless.
            if (!roll && screenTime != 0) {
                const double x = Limit(double(cp.i64HorzPos) / double(screenTime) * plotW + cx + 1, double(L), double(R));
                const int left = Trunc(x - halfH);
                t[CtrlRect::kTrigPos] = Corners(left, T, left + h - 1, T + halfH - 1);
            }

            auto labelColumn = [&](int64_t height, int64_t top) {
                // A column taller than the plot is cut to the plot and starts at its top, whatever
                // position was asked for.
                if (height > plotH) {
                    height = plotH;
                    top = T;
                }
                return Corners(cell.left() + 4, top, cell.left() + labelW + 8, top + height - 1);
            };
            const int div = plotH / 8;
            // The user's row height, when given, sizes both row columns; else digital rows take
            // the marker height and decode rows their height in divisions.
            const int64_t rowH = setting->rowHeight;
            // Eight lines at a marker height of 21 give a column of 170 pixels, the extra two
            // being a margin.
            if (cp.bDigitalOn && cp.bDigitalPanel == p)
                t[CtrlRect::kDigitalLabels] =
                    labelColumn(int64_t(cp.listDigitalLine.size()) * (rowH > 0 ? rowH : markerH) + 2,
                                jx::scope::TruncToI64(cy - div * cp.dbDigitalPos));
            if (cp.bBusPanel == p)
                t[CtrlRect::kDecodeLabels] =
                    labelColumn(rowH > 0 ? int64_t(cp.listBus.size()) * rowH + 2
                                         : jx::scope::TruncToI64(cp.listBus.size() * cp.dbBusHeight * div + 2.0),
                                jx::scope::TruncToI64(cy - div * cp.dbBusPos));
        }
    }
    // Stored only at the end, so the setting keeps its old tables while the new ones are being
    // built.
    for (int p = 0; p < kPaintPanes; ++p)
        setting->ctrlRects[p] = tables[p];
}
