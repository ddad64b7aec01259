// The hover read-out: the pointer's column on the time ruler, and a tooltip with the time under
// the pointer or the value of the row under it.
#include "apps/mixscope/waveform/view/WaveformArea.h"

#include "core/data/CaptureLists.h"
#include "apps/mixscope/data/CaptureSearch.h"
#include "core/data/jXListRAM.h"
#include "apps/mixscope/widgets/panels/ChannelLabel.h"
#include "apps/mixscope/waveform/paint/AnalogRows.h"
#include "apps/mixscope/waveform/paint/WaveformPainters.h"
#include "apps/mixscope/widgets/WaveformPalette.h"
#include "apps/mixscope/waveform/view/WaveformHoverTip.h"
#include "core/decode/LaDecodeHandler.h"
#include "core/format/DataValueFormat.h"
#include "core/format/TimeFormat.h"
#include "core/format/UnitFormat.h"
#include "core/seams/ProgramClock.h"
#include "core/settings/EnvProperties.h"

#include <QCursor>
#include <QFontMetrics>
#include <QPainter>
#include <QToolTip>

#include <cmath>

using namespace jx::waveform;

namespace {

// When a hover tooltip was last shown, for every view of the process (ms; -1 before the first).
qint64 g_lastHoverShown = -1;

// Builds the default tip from QToolTip. Only show looks at the window: it does nothing while the
// view's window is inactive, whereas hide and visible act on the application's tooltip regardless.
WaveformHoverTip QtTip()
{
    return {[](QWidget *view, const QPoint &global, const QString &text) {
                if (view->window()->isActiveWindow())
                    QToolTip::showText(global, text, view);
            },
            [] { QToolTip::hideText(); }, [] { return QToolTip::isVisible(); }};
}

// The tip in use, shared by every view. It is made on first call, so a replacement can be set
// before any view has painted.
WaveformHoverTip &Tip()
{
    static WaveformHoverTip tip = QtTip();
    return tip;
}

} // namespace

void SetWaveformHoverTip(WaveformHoverTip tip)
{
    // The show function alone decides: without it the whole record is dropped for Qt's tip. A
    // record that has show must also bring hide and visible, because the read-out calls them
    // without testing and an empty std::function throws.
    Tip() = tip.show ? std::move(tip) : QtTip();
}

const WaveformHoverTip &GetWaveformHoverTip()
{
    return Tip();
}

// Finds the row at y, in view coordinates. Returns the row's type, 0 for a member strip of an
// expanded bus or decode row, or -1 with both outputs at -1 when there is no drawable row. For an
// expanded row's header, row is set but channel stays -1.
int WaveformHover::HitTestRow(int y, int *row, int *channel) const
{
    *row = *channel = -1;
    const int yl = y - m_view.m_rcLabelArea.top();
    int k = -1;
    // The first row whose bottom lies below y wins, which relies on the rows being stacked in
    // index order.
    for (int i = 0; i < m_view.m_iLabelCount && k < 0; ++i)
        if (m_view.m_pLabelWidget[i] && yl < m_view.m_pLabelWidget[i]->geometry().bottom())
            k = i;
    if (k < 0)
        return -1;
    const WaveformScene scene = m_view.MakeScene();
    const WaveformWindow window = m_view.MakeWindow();
    if (!IsRowDrawable(scene, m_view.m_pChInfo[k], k, window.columns != nullptr))
        return -1;
    *row = k;
    const CHINFO &l = m_view.m_pChInfo[k];
    if (l.iType != kLabelGroup && l.iType != kLabelDecode) {
        *channel = l.Channel(0);
        return l.iType;
    }
    if (!(l.uiFlags & kChFlagExpanded))
        return l.iType;
    int32_t n = 0;
    const int32_t *list = LabelChannels(scene, k, &n);
    if (!list || n <= 0)
        return l.iType;
    // An expanded row is a header of t pixels followed by n strips of s pixels. With iHeight 50
    // and n = 3, s = 48 / 4 = 12 and t = 50 - 36 - 2 = 12, so an offset of 30 gives (30 - 12) / 12
    // = 1, the second channel. Pixels left over at the bottom are clamped to the last strip.
    const int s = (l.iHeight - 2) / (n + 1), t = l.iHeight - n * s - 2;
    const int top = m_view.m_pLabelWidget[k]->geometry().bottom() - l.iHeight;
    if (yl - top <= t || s <= 0)
        return l.iType;
    *channel = list[std::min((yl - top - t) / s, n - 1)];
    return 0;
}

// Paints the pointer's column and any analog marker on B at each call, while row tooltips are held
// to a slower pace. The first painter is not used.
void WaveformHover::DrawHoverReadout(QPainter &, QPainter &B, const QPoint &p)
{
    CaptureLists *lists = m_view.m_pCaptureLists.get();
    if (m_view.m_gate.IsBusy() || m_view.m_iLabelCount <= 0 || !lists)
        return;
    const qint64 now = programClock().elapsedMs();
    if (g_lastHoverShown < 0)
        g_lastHoverShown = now;
    // More than 200 ms must have passed: after a tip at 1000, a call at 1200 is not fresh and one
    // at 1201 is. The first call sets the clock to now, so it is not fresh either, but a tip may
    // still appear when none is visible.
    const bool fresh = now - g_lastHoverShown > 200;
    const WaveformHoverTip &tip = Tip();
    if (p.x() < m_view.m_rcWaveform.left() || p.x() > m_view.m_rcTimeRuler.right()
        || p.y() < m_view.m_rcTimeRuler.top() ||
        p.y() > m_view.m_rcWaveform.bottom())
        return;
    B.setPen(Qt::red);
    B.drawLine(p.x(), m_view.m_rcTimeRuler.top(), p.x(), m_view.m_rcTimeRuler.bottom());
    if (p.y() <= m_view.m_rcTimeRuler.bottom()) {
        // The ruler shows time relative to the trigger. This path returns before the 200 ms test
        // and leaves g_lastHoverShown alone, so the ruler's text follows each pointer position.
        const double t = double(int64_t(m_view.TimeAtX(p.x())) - m_view.GetTriggerTimeStamp());
        tip.show(&m_view, m_view.mapToGlobal(p), FormatTimeValue(t, 12, true));
        return;
    }
    const ChannelLabel *last = m_view.m_pLabelWidget[m_view.m_iLabelCount - 1];
    // Below the last row, with an empty capture or with setting 9 at 0, no row value is shown and
    // an open tip is closed. The ruler read-out above is not affected. The entry check also
    // protects the sample look-up for buses below.
    if (!last || p.y() > m_view.m_rcLabelArea.top() + last->geometry().bottom() || lists->EntryCount() == 0 ||
        EnvSettingValue(9).toInt() == 0) {
        tip.hide();
        return;
    }
    const uint64_t t = m_view.TimeAtX(p.x());
    int row = -1, channel = -1;
    const int kind = HitTestRow(p.y(), &row, &channel);
    QString text;
    switch (kind) {
    // The width shown is that of the whole run of equal level around t. If no run is found the
    // text stays empty and no tip is shown.
    case kLabelSignal: {
        uint64_t start = 0, end = 0;
        int level = 0;
        if (channel >= 0 &&
            jx::data::FindLevelRun(*lists, m_view.m_pCaptureSummary.get(), t, uint32_t(channel), &start, &end, &level))
            text = QStringLiteral("Logic %1 (%2)").arg(level).arg(FormatTimeValue(double(end - start), 3, true));
        break;
    }
    case kLabelGroup: {
        const uint64_t i = jx::data::EntryInForce(*lists, t);
        text = BusValueText(m_view.m_pChInfo[row], lists->Sample(i), int(lists->m_u16SampleBytes), 0);
        break;
    }
    case kLabelDecode: {
        // The decoded record in force at t, unless it is an idle record.
        LaDecodeHandler *h = m_view.DecodeHandler(row);
        const jXListRAM<LA_DECODE_DATA> *records = h ? h->DecodeDataCvt(t, t) : nullptr;
        if (records && records->GetCount() > 0) {
            const LA_DECODE_DATA &first = *records->GetAt(0);
            if (!first.noLabel && !first.text.startsWith(QLatin1String("IDLE"), Qt::CaseInsensitive))
                text = first.text;
        }
        break;
    }
    case kLabelExtScope:
    case kLabelScope: {
        const WaveformScene scene = m_view.MakeScene();
        bool none = false, current = false;
        int64_t at = 0;
        // The marker is placed at the time handed back in at, which need not be the pointer's own
        // column. When none is set, there is neither marker nor text.
        const double v = GetAnalogValue(scene, int64_t(t), m_view.m_pChInfo[row].Channel(0), &none, &at, &current);
        if (none)
            break;
        const int step = kind == kLabelScope ? 1000 : 1;
        text = current ? FormatCurrent(v, step) : FormatVoltage(v, step);
        const QPoint q = AnalogPoint(row, at, v);
        B.setPen(PaletteColour(int(m_view.m_pChInfo[row].uiColor)));
        B.drawLine(q.x(), q.y() - 2, q.x(), q.y() + 2);
        B.drawLine(q.x() - 2, q.y(), q.x() + 2, q.y());
        B.drawEllipse(QRect(QPoint(q.x() - 3, q.y() - 3), QPoint(q.x() + 2, q.y() + 2)));
        break;
    }
    default:
        break;
    }
    if (!fresh && tip.visible())
        return; // tooltips follow the pointer at most every 200 ms
    if (!text.isEmpty()) {
        QPoint global = m_view.mapToGlobal(p);
        // While a counted zoom selection is on screen, the tip is moved so that it ends 10 pixels
        // left of the selection's end, away from the box drawn to its right. With the end at
        // global x 500 and a text 80 wide, it starts at 410.
        if (m_view.m_iZoomAreaLabel != -1 && m_view.m_fZoomAreaCounted)
            global.setX(m_view.mapToGlobal(m_view.m_ptZoomAreaEnd).x() - QFontMetrics(B.font()).horizontalAdvance(text) - 10);
        // QToolTip does not move a tip whose text is unchanged, so it is hidden first to make it
        // follow the pointer.
        tip.hide();
        tip.show(&m_view, global, text);
    }
    g_lastHoverShown = now;
}

// Maps a time and an analog value to a pixel of the row. A row without a widget is measured from
// the top of the waveform area.
QPoint WaveformHover::AnalogPoint(int row, int64_t t, double v) const
{
    const CHINFO &l = m_view.m_pChInfo[row];
    const int top = m_view.m_rcWaveform.top() + (m_view.m_pLabelWidget[row] ? m_view.m_pLabelWidget[row]->geometry().top() : 0);
    const double s = l.i64VoltDiv != 0 ? double(l.i64VoltDiv) : 1000000.0;
    const int h = l.iHeight - 2;
    // The row is eight divisions high, with value and offset summed in divisions and iOffset held
    // in tenths. For v = 1000000, s = 1000000 and iOffset = -20 the sum is 1 - 2 + 4 = 3, so y is
    // 1 - 3 / 8 = 0.625 of h below the top; with h = 160 that is 100 pixels.
    const double y = top + (1 - (v / s + l.iOffset / 10.0 + 4) * 0.125) * h;
    // Negative times are raised to 0 before the unsigned conversion, and y is clamped while still
    // a double, since converting an out-of-range double to int is undefined.
    return QPoint(m_view.XAtTime(uint64_t(std::max<int64_t>(0, t))), int(std::clamp(y, -1.0e6, 1.0e6)));
}

// Sets the bit of the one channel under p and returns true when the row offers one. Collapsed
// buses, headers and analog rows return false. The mask must arrive zeroed and one sample wide,
// since bits are only added; name is filled for member strips only.
bool WaveformHover::ZoomAreaChannelMask(std::vector<uint8_t> &mask, int row, const QPoint &p, QString *name) const
{
    if (row < 0 || row >= m_view.m_iLabelCount || !m_view.m_pLabelWidget[row])
        return false;
    const CHINFO &l = m_view.m_pChInfo[row];
    auto set = [&mask](int c) {
        // Channel c is bit c % 8 of byte c / 8, so channel 11 is bit 3 of byte 1. A channel beyond
        // the sample width sets nothing.
        if (c >= 0 && size_t(c / 8) < mask.size())
            mask[size_t(c / 8)] |= uint8_t(1u << (c % 8));
    };
    if (l.iType == kLabelSignal) {
        set(l.Channel(0));
        return true;
    }
    if ((l.iType != kLabelGroup && l.iType != kLabelDecode) || !(l.uiFlags & kChFlagExpanded))
        return false;
    const WaveformScene scene = m_view.MakeScene();
    int32_t n = 0;
    const int32_t *list = LabelChannels(scene, row, &n);
    if (!list || n <= 0)
        return false;
    const int s = (l.iHeight - 2) / (n + 1);
    const int top = m_view.m_rcLabelArea.top() + m_view.m_pLabelWidget[row]->geometry().top();
    const int k = p.y() - top;
    if (s <= 0 || k < l.iHeight - n * s)
        return false;
    // The strips fill the last n * s pixels of the row. With iHeight 50, n = 3 and s = 12 they
    // begin at 14, and k = 30 gives (30 + 36 - 50) / 12 = 1.
    const int m = std::min((k + n * s - l.iHeight) / s, n - 1);
    set(list[m]);
    if (name) {
        LaDecodeHandler *h = l.iType == kLabelDecode ? m_view.DecodeHandler(row) : nullptr;
        *name = h ? h->GetDecodeChName(m) : ChannelNumberText(list[m]);
    }
    return true;
}

// Inverts the selected area on A and draws its figures in a box on B. Counting walks the samples,
// so the result is kept in the view and reused until m_fZoomAreaCounted is cleared; code that
// changes the selection has to clear it or the old figures stay.
void WaveformHover::DrawZoomAreaReadout(QPainter &A, QPainter &B)
{
    CaptureLists *lists = m_view.m_pCaptureLists.get();
    if (!lists || lists->EntryCount() == 0 || m_view.m_iZoomAreaLabel < 0
        || m_view.m_iZoomAreaLabel >= m_view.m_iLabelCount)
        return;
    // A selection can be dragged in any direction, so times and corners are put in order first.
    const uint64_t ta = std::min(m_view.m_i64ZoomAreaT1, m_view.m_i64ZoomAreaT2), tb = std::max(m_view.m_i64ZoomAreaT1,
                                                                                                m_view.m_i64ZoomAreaT2);
    const int xa = std::min(m_view.m_ptZoomAreaStart.x(),
                            m_view.m_ptZoomAreaEnd.x()), xb = std::max(m_view.m_ptZoomAreaStart.x(),
                                                                       m_view.m_ptZoomAreaEnd.x());
    const int ya = std::min(m_view.m_ptZoomAreaStart.y(),
                            m_view.m_ptZoomAreaEnd.y()), yb = std::max(m_view.m_ptZoomAreaStart.y(),
                                                                       m_view.m_ptZoomAreaEnd.y());
    const size_t sw = lists->m_u16SampleBytes;
    std::vector<uint8_t> mask(sw, 0);
    QString member;
    const bool masked = ZoomAreaChannelMask(mask, m_view.m_iZoomAreaLabel, m_view.m_ptZoomAreaStart, &member);
    if (!m_view.m_fZoomAreaCounted) {
        const uint64_t N = lists->EntryCount();
        // If the entry found starts after ta, the one before it is taken, so the first comparison
        // is against the level in force at the left edge.
        uint64_t i1 = jx::data::FindSampleIndex(*lists, 0, N - 1, ta);
        if (lists->TimeStamp(i1) > ta && i1 > 0)
            --i1;
        const uint64_t i2 = jx::data::FindSampleIndex(*lists, 0, N - 1, tb);
        uint64_t count = 0, first = 0, last = 0;
        if (masked) {
            auto masked_sample = [&](uint64_t i, std::vector<uint8_t> &out) {
                const uint8_t *s = lists->Sample(i);
                for (size_t b = 0; b < sw; ++b)
                    out[b] = s[b] & mask[b];
            };
            std::vector<uint8_t> prev(sw), cur(sw);
            masked_sample(i1, prev);
            // Only changes in the masked bits count. Changes at entries 10, 14 and 20 give count
            // 3, first 10 and last 20. With fewer than two changes last stays 0, and the span
            // below becomes 0.
            for (uint64_t i = i1; i < i2; ++i) {
                masked_sample(i, cur);
                if (cur == prev)
                    continue;
                (count == 0 ? first : last) = i;
                prev.swap(cur);
                ++count;
            }
        }
        m_view.m_i64ZoomAreaTransitions = count;
        m_view.m_i64ZoomAreaSpan = last > first ? lists->TimeStamp(last) - lists->TimeStamp(first) : 0;
        m_view.m_fZoomAreaCounted = true;
    }
    const uint64_t count = m_view.m_i64ZoomAreaTransitions, span = m_view.m_i64ZoomAreaSpan;
    QStringList lines;
    QString title = QString::fromUtf8(m_view.m_pChInfo[m_view.m_iZoomAreaLabel].szName);
    if (!member.isEmpty())
        title += QStringLiteral("(") + member + QStringLiteral(")");
    lines << title;
    lines << WaveformArea::tr("Transition=") + (count < 3 && !masked ? QStringLiteral("N/A") : QString::number(count));
    lines << WaveformArea::tr("Interval=") + FormatTimeValue(double(tb - ta), 3, false);
    // Count transitions enclose count - 1 intervals, each taken as half a period. Five transitions
    // over 4000000 ps give 1000000 ps per interval, and 1e12 / 1000000 * 0.5 = 500000 Hz.
    if (count >= 3 && span != 0)
        lines << WaveformArea::tr("Freq.(avg)=") + FormatFrequency(1e12 / double(span / (count - 1)) * 0.5, 2);

    const QFontMetrics fm(B.font());
    const int lh = fm.height();
    int mw = 0;
    for (const QString &line : lines)
        mw = std::max(mw, fm.horizontalAdvance(line));
    const int L = lines.size();
    const QPainter::CompositionMode mode = A.compositionMode();
    // XOR lets the traces show through the gray. The old mode is put back because the caller goes
    // on using the painter.
    A.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    A.fillRect(QRect(QPoint(xa, ya), QPoint(xb - 1, yb - 1)), Qt::gray);
    A.setCompositionMode(mode);
    // The box goes right of the drag's end if it fits, otherwise below the selection. With the end
    // at 700, a text width of 120 and a right edge of 800, 823 is too far and it goes below.
    const QPoint at = m_view.m_ptZoomAreaEnd.x() + mw + 3 < m_view.m_rcWaveform.right() ? QPoint(m_view.m_ptZoomAreaEnd.x() + 1, ya)
                                                                          : QPoint(xa, yb + 1);
    const QRect box(at, QPoint(at.x() + mw + 1, at.y() + L * (lh + 1)));
    B.fillRect(box, Qt::blue);
    B.setPen(Qt::gray);
    B.drawRect(box);
    B.setPen(Qt::yellow);
    for (int k = 0; k < L; ++k)
        B.drawText(QRect(QPoint(box.left(), box.top() + 1 + k * (lh + 1)), box.bottomRight()),
                   Qt::AlignLeft | Qt::AlignTop, lines[k]);
}
