/*
 * Works out where overlay labels and boxes go and what they say, without painting anything. The
 * scale functions double the label spacing until a label fits, then return pixel positions with
 * raw values, which the painters turn into text. The box functions move rectangles, counted in
 * inclusive QRect pixels, to fit a plot or avoid each other. The shared state is the last status
 * text: a caller gets it from PreviousStatus and must hold that lock while AcquisitionStatus reads
 * and replaces it.
 */
#include "libs/scopedraw/overlays/OverlayRules.h"

#include "common/format/ScopeFormat.h"

#include "core/format/UnitFormat.h"

#include <QDateTime>
#include <QRegion>

namespace overlay {

QList<ScaleLabel> VerticalScaleLabels(int top, int bottom, int fontHeight, double position, int64_t voltPerDiv)
{
    const int h = bottom - top + 1;
    const int t = h / 8;
    QList<ScaleLabel> labels;
    // Besides having nothing to show, a division of zero pixels would keep the doubling loop below
    // from ever ending.
    if (t <= 0)
        return labels;
    // A positive position lifts the ground line: with rows 0 to 399 a division is 50 pixels, and
    // position 1.0 puts ground at 199 - 50 = 149.
    const int y0 = (top + bottom) / 2 - int(t * position);
    int64_t s = 1;
    while (s * t <= fontHeight)
        s *= 2;
    int64_t value = 0;
    for (int64_t y = y0; y >= top; y -= s * t, value += s * voltPerDiv)
        labels.append({int(y), value});
    value = -voltPerDiv;
    for (int64_t y = int64_t(y0) + t; y <= bottom; y += s * t, value -= s * voltPerDiv)
        labels.append({int(y), value});
    return labels;
}

QList<ScaleLabel> TimeScaleLabels(int left, int right, int labelWidth, int64_t timePerDiv, int64_t horzPosition,
                                  bool roll, int *step)
{
    const int w = right - left + 1;
    const int d = w / 10;
    QList<ScaleLabel> labels;
    // Set before the early return, so the caller gets 0 rather than an old value when there are no
    // labels.
    if (step)
        *step = 0;
    if (d <= 0)
        return labels;
    int u = 1;
    // Labels 70 pixels wide need one division of 100 pixels, but two of 60.
    while (u * d <= labelWidth)
        u *= 2;
    if (step)
        *step = u;
    const int cx = (left + right) / 2;
    // In roll mode the centre lies five divisions earlier, which makes the right edge of the plot
    // the reference: with position 0 it reads 0 and the centre reads minus five divisions.
    const int64_t c = -horzPosition - (roll ? 5 * timePerDiv : 0);
    labels.append({cx, c});
    // The spacing is a power of two, so 1 gives four pairs, 2 gives two, 4 gives one, and 8 or
    // more leaves the centre label alone.
    if (u < 5)
        for (int k = u; k < 5; k += u) {
            labels.append({cx + k * d, c + k * timePerDiv});
            labels.append({cx - k * d, c - k * timePerDiv});
        }
    return labels;
}

QString TimeScaleText(int64_t ps, bool fileReview, int64_t acqTimeMs)
{
    if (!fileReview || acqTimeMs == 0)
        return dso::FormatTimeValue(double(ps), 3, true);
    // The label's wall-clock time: its whole second as a date, the rest as a time.
    constexpr int64_t kPsPerMs = 1000000000;
    int64_t ms = acqTimeMs + ps / kPsPerMs;
    int64_t rest = ps % kPsPerMs;
    // C++ division rounds towards zero, so a time before the capture leaves a negative rest, which
    // is moved into 0 to kPsPerMs - 1 by borrowing a millisecond. For -1.5 ms at 5000 ms: ms is
    // 4999 and the rest -0.5 ms, which become 4998 and 0.5 ms. The seconds below are split the
    // same way.
    if (rest < 0) {
        rest += kPsPerMs;
        --ms;
    }
    int64_t second = ms / 1000, msInSecond = ms % 1000;
    if (msInSecond < 0) {
        msInSecond += 1000;
        --second;
    }
    const QDateTime at = QDateTime::fromSecsSinceEpoch(second);
    return at.toString(QStringLiteral("yyyy/MM/dd\r\nhh:mm:ss\r\n")) +
           dso::FormatTimeValue(double(msInSecond * kPsPerMs + rest), 3, true);
}

QString FitTimeLabel(const QString &text, int cellWidth, const QFontMetrics &metrics)
{
    QString fitted = text;
    if (metrics.horizontalAdvance(fitted) > cellWidth) {
        // For example "-888 ms" becomes "-888 m", then "-888m". The result is not measured again
        // and may still be too wide.
        fitted.chop(1);
        if (metrics.horizontalAdvance(fitted) > cellWidth)
            fitted.remove(QLatin1Char(' '));
    }
    return fitted;
}

StatusText AcquisitionStatus(int32_t acqStatus, bool fileReview, int64_t nowMs, int64_t acqTimeMs, QString &previous)
{
    StatusText s;
    if (fileReview) {
        s.text = QStringLiteral("File Review");
        previous = s.text;
        return s;
    }
    // The acquisition worker's word: its state in the byte above the hardware's low byte
    // (0x100 armed, 0x200 fetching, 0x300 analysed, 0x400 idle, 0x500 roll).
    const int high = (acqStatus >> 8) & 0xFF, low = acqStatus & 0xFF;
    bool held = false;
    switch (high) {
    case 0x01:
        // These two codes carry no text of their own, so the last one stays.
        if (low == 2 || low == 4)
            s.text = previous;
        else
            s.text = low == 3 ? QStringLiteral("Armed") : low == 5 ? QStringLiteral("Auto") : QStringLiteral("Ready");
        held = low != 2 && low != 4;
        break;
    case 0x02:
        s.text = QStringLiteral("Xferring");
        s.progress = true;
        held = true;
        break;
    case 0x03: s.text = low == 5 ? QStringLiteral("Auto") : QStringLiteral("Trig'd"); break;
    case 0x05: s.text = QStringLiteral("Roll"); break;
    case 0x06: s.text = QStringLiteral("Processing"); break;
    default:
        s.text = QStringLiteral("Stop");
        s.stop = true;
        break;
    }
    // With acqTimeMs at 10000, a held state shows the previous text up to 10399 and its own from
    // 10400. The flags are cleared too, so no progress bar appears beside the older text.
    if (held && nowMs < acqTimeMs + 400) {
        s.text = previous;
        s.progress = false;
        s.stop = false;
    }
    previous = s.text;
    return s;
}

QString &PreviousStatus(std::unique_lock<std::mutex> &lock)
{
    static std::mutex guard;
    static QString text;
    // The caller owns the lock and may use the returned reference only while holding it. Passing
    // in a lock that already holds this mutex would lock it twice on one thread.
    lock = std::unique_lock<std::mutex>(guard);
    return text;
}

QString SampleRateText(int64_t analogRate, int64_t digitalRate, bool digitalOn)
{
    auto rate = [](int64_t r) { return dso::FormatSampleRate(double(r), 0, 4, -1, 1.0); };
    if (digitalOn && analogRate != digitalRate) {
        QString analog = rate(analogRate);
        // Cuts the three characters of "S/s", as the unit follows once after the second rate.
        analog.chop(3);
        return analog + QStringLiteral(", ") + rate(digitalRate) + QStringLiteral(" (DSO, LA)");
    }
    return QStringLiteral("S/R: ") + rate(analogRate);
}

QString ChannelTagText(int64_t channelWord)
{
    // The lowest four bits mean BW and the next four AC, so 0x11 gives both; higher bits are
    // ignored.
    const bool bw = channelWord & 0x0F, ac = channelWord & 0xF0;
    if (bw && ac)
        return QStringLiteral("BW\nAC");
    return bw ? QStringLiteral("BW") : ac ? QStringLiteral("AC") : QString();
}

QString PositionText(double position)
{
    return (position >= 0 ? QStringLiteral("+") : QString()) + QString::number(position, 'f', 2) +
           QStringLiteral(" Div");
}

QString MathBoxText(int64_t voltPerDiv, double position)
{
    int64_t v = voltPerDiv;
    // The copy `v` is handed over first and printed after the call, so the number matches the unit
    // returned.
    const QString unit = ScaleVoltageUnit(v);
    return QString::number(v) + QLatin1Char(' ') + unit + QStringLiteral("\r\n") +
           (position >= 0 ? QStringLiteral("+") : QString()) + QString::number(position, 'f', 2);
}

QString SignedTime(int64_t ps, int decimals)
{
    return (ps >= 0 ? QStringLiteral("+") : QString()) + dso::FormatTimeValue(double(ps), decimals, true);
}

QRect PlaceValueBox(int x, int y, int textWidth, int fontHeight, const QRect &plot)
{
    // Both sides give a box of textWidth + 4: with x = 100 and a text of 50 it covers columns 40
    // to 93, or 110 to 163 when moved to the right.
    QRect box(QPoint(x - textWidth - 10, y - fontHeight - 2), QPoint(x - 7, y + 1));
    if (box.left() < plot.left())
        box = QRect(QPoint(x + 10, box.top()), QPoint(x + textWidth + 13, box.bottom()));
    if (box.top() < plot.top())
        box.moveTop(plot.top());
    else if (box.bottom() > plot.bottom())
        box.moveBottom(plot.bottom());
    return box;
}

void StackValueBoxes(QRect &first, QRect &second, const QRect &plot)
{
    if (!first.intersects(second))
        return;
    const int h1 = first.bottom() - first.top(), h2 = second.bottom() - second.top();
    const int t = (first.top() + second.top()) / 2;
    // Half the height of the stack, including a small gap. Two boxes 20 high with tops at 100 and
    // 110 give t = 105 and u = 21, so they end up on rows 84 to 103 and 107 to 126.
    const int u = (h1 + h2 + 5) / 2;
    int v = t - u, w = t + u;
    if (v < plot.top()) {
        v = plot.top();
        w = plot.top() + 2 * u;
    }
    if (w > plot.bottom()) {
        v -= w - plot.bottom();
        w = plot.bottom();
    }
    // These refer to the caller's own boxes, so the higher one stays the higher one; with equal
    // tops `first` goes above.
    QRect &upper = second.top() < first.top() ? second : first;
    QRect &lower = &upper == &first ? second : first;
    const int hu = upper.bottom() - upper.top(), hl = lower.bottom() - lower.top();
    upper.moveTop(v);
    upper.setBottom(v + hu);
    lower.moveTop(w - hl);
    lower.setBottom(w);
}

QRect AvoidPlacedBoxes(QRect box, const QList<QRect> &placed, int stopX)
{
    QRegion occupied;
    for (const QRect &r : placed)
        occupied += r;
    while (box.left() <= stopX) {
        const QRegion hit = occupied.intersected(box);
        if (hit.isEmpty())
            break;
        const QRect bounds = hit.boundingRect();
        // Moves by the width of the overlap plus 5, then tests again. A box over columns 10 to 49
        // meeting one over 30 to 69 moves to 35, then to 75, leaving 5 columns free. Each move is
        // to the right, so the loop ends, at the latest once the box has passed stopX.
        box.translate(bounds.right() - bounds.left() + 6, 0);
    }
    return box;
}

} // namespace overlay
