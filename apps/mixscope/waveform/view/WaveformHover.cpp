// The hover read-out: the pointer's column on the time ruler, and a tooltip with the time under
// the pointer or the value of the row under it.
#include "apps/mixscope/waveform/view/WaveformArea.h"

#include "apps/mixscope/data/CaptureLists.h"
#include "apps/mixscope/data/CaptureSearch.h"
#include "apps/mixscope/logicanalyser/panels/ChannelLabel.h"
#include "apps/mixscope/waveform/paint/AnalogRows.h"
#include "apps/mixscope/waveform/paint/WaveformPainters.h"
#include "apps/mixscope/waveform/paint/WaveformPalette.h"
#include "apps/mixscope/waveform/view/WaveformHoverTip.h"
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

WaveformHoverTip QtTip()
{
    return {[](QWidget *view, const QPoint &global, const QString &text) {
                if (view->window()->isActiveWindow())
                    QToolTip::showText(global, text, view);
            },
            [] { QToolTip::hideText(); }, [] { return QToolTip::isVisible(); }};
}

WaveformHoverTip &Tip()
{
    static WaveformHoverTip tip = QtTip();
    return tip;
}

} // namespace

void SetWaveformHoverTip(WaveformHoverTip tip)
{
    Tip() = tip.show ? std::move(tip) : QtTip();
}

const WaveformHoverTip &GetWaveformHoverTip()
{
    return Tip();
}

int WaveformArea::HitTestRow(int y, int *row, int *channel) const
{
    *row = *channel = -1;
    const int yl = y - m_rcLabelArea.top();
    int k = -1;
    for (int i = 0; i < m_iLabelCount && k < 0; ++i)
        if (m_pLabelWidget[i] && yl < m_pLabelWidget[i]->geometry().bottom())
            k = i;
    if (k < 0)
        return -1;
    const WaveformScene scene = MakeScene();
    const WaveformWindow window = MakeWindow();
    if (!IsRowDrawable(scene, m_pChInfo[k], k, window.columns != nullptr))
        return -1;
    *row = k;
    const CHINFO &l = m_pChInfo[k];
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
    const int s = (l.iHeight - 2) / (n + 1), t = l.iHeight - n * s - 2;
    const int top = m_pLabelWidget[k]->geometry().bottom() - l.iHeight;
    if (yl - top <= t || s <= 0)
        return l.iType;
    *channel = list[std::min((yl - top - t) / s, n - 1)];
    return 0;
}

void WaveformArea::DrawHoverReadout(QPainter &, QPainter &B, const QPoint &p)
{
    CaptureLists *lists = m_pCaptureLists.get();
    if (m_gate.IsBusy() || m_iLabelCount <= 0 || !lists)
        return;
    const qint64 now = programClock().elapsedMs();
    if (g_lastHoverShown < 0)
        g_lastHoverShown = now;
    const bool fresh = now - g_lastHoverShown > 200;
    const WaveformHoverTip &tip = Tip();
    if (p.x() < m_rcWaveform.left() || p.x() > m_rcTimeRuler.right() || p.y() < m_rcTimeRuler.top() ||
        p.y() > m_rcWaveform.bottom())
        return;
    B.setPen(Qt::red);
    B.drawLine(p.x(), m_rcTimeRuler.top(), p.x(), m_rcTimeRuler.bottom());
    if (p.y() <= m_rcTimeRuler.bottom()) {
        const double t = double(int64_t(TimeAtX(p.x())) - GetTriggerTimeStamp());
        tip.show(this, mapToGlobal(p), FormatTimeValue(t, 12, true));
        return;
    }
    const ChannelLabel *last = m_pLabelWidget[m_iLabelCount - 1];
    if (!last || p.y() > m_rcLabelArea.top() + last->geometry().bottom() || lists->EntryCount() == 0 ||
        EnvSettingValue(9).toInt() == 0) {
        tip.hide();
        return;
    }
    const uint64_t t = TimeAtX(p.x());
    int row = -1, channel = -1;
    const int kind = HitTestRow(p.y(), &row, &channel);
    QString text;
    switch (kind) {
    case kLabelSignal: {
        uint64_t start = 0, end = 0;
        int level = 0;
        if (channel >= 0 &&
            jx::data::FindLevelRun(*lists, m_pCaptureSummary.get(), t, uint32_t(channel), &start, &end, &level))
            text = QStringLiteral("Logic %1 (%2)").arg(level).arg(FormatTimeValue(double(end - start), 3, true));
        break;
    }
    case kLabelGroup: {
        const uint64_t i = jx::data::EntryInForce(*lists, t);
        text = BusValueText(m_pChInfo[row], lists->Sample(i), int(lists->m_u16SampleBytes), 0);
        break;
    }
    case kLabelExtScope:
    case kLabelScope: {
        const WaveformScene scene = MakeScene();
        bool none = false, current = false;
        int64_t at = 0;
        const double v = GetAnalogValue(scene, int64_t(t), m_pChInfo[row].Channel(0), &none, &at, &current);
        if (none)
            break;
        const int step = kind == kLabelScope ? 1000 : 1;
        text = current ? FormatCurrent(v, step) : FormatVoltage(v, step);
        const QPoint q = AnalogPoint(row, at, v);
        B.setPen(PaletteColour(int(m_pChInfo[row].uiColor)));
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
        QPoint global = mapToGlobal(p);
        if (m_iZoomAreaLabel != -1 && m_fZoomAreaCounted)
            global.setX(mapToGlobal(m_ptZoomAreaEnd).x() - QFontMetrics(B.font()).horizontalAdvance(text) - 10);
        tip.hide();
        tip.show(this, global, text);
    }
    g_lastHoverShown = now;
}

QPoint WaveformArea::AnalogPoint(int row, int64_t t, double v) const
{
    const CHINFO &l = m_pChInfo[row];
    const int top = m_rcWaveform.top() + (m_pLabelWidget[row] ? m_pLabelWidget[row]->geometry().top() : 0);
    const double s = l.i64VoltDiv != 0 ? double(l.i64VoltDiv) : 1000000.0;
    const int h = l.iHeight - 2;
    const double y = top + (1 - (v / s + l.iOffset / 10.0 + 4) * 0.125) * h;
    return QPoint(XAtTime(uint64_t(std::max<int64_t>(0, t))), int(std::clamp(y, -1.0e6, 1.0e6)));
}
