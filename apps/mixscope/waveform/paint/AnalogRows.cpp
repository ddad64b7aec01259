// Analog rows of the waveform view and the analog value look-up.
#include "apps/mixscope/waveform/paint/AnalogRows.h"

#include "core/data/AnalogChannelData.h"
#include "apps/mixscope/services/lists/AnalogEnvelopeLists.h"
#include "apps/mixscope/waveform/paint/WaveformPainters.h"
#include "apps/mixscope/widgets/WaveformPalette.h"
#include "core/format/UnitFormat.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QLocale>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace jx::waveform {

namespace {

// Turns the raw samples of two kinds of analog record into y positions for a row and into
// micro-unit values at a given time. A window's sample range has to be set first:
// SetZuvAnalogRange and SetDsoAnalogRange write the indices which the two row painters then read
// and check again. A channel id picks the record, the record's factors convert a sample to a
// value, and the label's scale and position place that value in the row. The look-up uses the same
// conversion as the painters, but with the opposite sign for the additive term.
constexpr int64_t kMicro = 1000000;

// Texts of the WaveformArea context: lupdate reads the calls made through this class.
struct WaveformAreaText {
    Q_DECLARE_TR_FUNCTIONS(WaveformArea)
};

// Floor division: a time before a sample's interval belongs to the sample before it.
int64_t FloorDiv(int64_t a, int64_t b)
{
    // C++ division truncates toward zero, so FloorDiv(-1, 10) gets q = 0 with a remainder and
    // differing signs, and returns -1. Without the correction the intervals on both sides of zero
    // would share index 0.
    const int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// The row painters and the look-up call this before they divide by the sample period or read a
// sample. A record whose zero level, offset and scale are all 0 has no conversion and counts as
// empty too.
bool HasData(const AnalogChannelData *r)
{
    // A period of 0 (possible in a loaded record) would divide every time by zero: no samples.
    return r && r->sampleCount > 0 && !r->samples.empty() && r->samplePeriodPs > 0 &&
           !(r->zeroLevel == 0.0 && r->offset == 0.0 && r->scale == 0.0);
}

const AnalogChannelData *ZuvRecord(const WaveformScene &scene, int32_t channel)
{
    // The subtraction is done in 64 bits so that a very negative channel id cannot overflow. An id
    // below the base gives a negative k and so a null record.
    const int64_t k = int64_t(channel) - kZuvAnalogChannelBase;
    return scene.zuvAnalog && k >= 0 && k < scene.zuvAnalogCount ? &scene.zuvAnalog[k] : nullptr;
}

const AnalogChannelData *DsoRecord(const WaveformScene &scene, int32_t channel)
{
    // Ids from kZuvAnalogChannelBase up belong to the mixed-signal records, so they are refused
    // here however large dsoAnalogCount is.
    const int64_t k = int64_t(channel) - kDsoAnalogChannelBase;
    return scene.dsoAnalog && k >= 0 && k < scene.dsoAnalogCount && channel < kZuvAnalogChannelBase
               ? &scene.dsoAnalog[k]
               : nullptr;
}

// Mixed-signal samples readable: the stated count, bounded by what the buffer holds.
int64_t ZuvSamples(const AnalogChannelData &r)
{
    return std::min<int64_t>(r.sampleCount, int64_t(r.samples.size()));
}

// A stacked-scope record's samples are bytes in its buffer: 16-bit, 8-bit or 64-bit floats.
enum class DsoRaw { None, S16, U16, Mv16, F64, U8 };

DsoRaw DsoRawOf(const AnalogChannelData &r)
{
    // For these records sourceValue is the sample type. Types 0 and 1 share one layout, and flag
    // bit 0x2 decides whether their 16-bit words are read as signed.
    switch (r.sourceValue) {
    case 0:
    case 1:
        return (r.flags & 0x2) ? DsoRaw::S16 : DsoRaw::U16;
    case 3:
        return DsoRaw::Mv16;
    case 9:
        return DsoRaw::F64;
    case 2:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
        return DsoRaw::U8;
    default:
        return DsoRaw::None; // no defined conversion
    }
}

int64_t DsoBufferSamples(const AnalogChannelData &r, DsoRaw raw)
{
    // The buffer holds 16-bit elements, so 100 elements are 200 bytes: 200 samples of 8 bits, 100
    // of 16 bits or 25 doubles. DsoRaw::None is counted like 16 bits, and callers refuse it
    // separately.
    const int64_t bytes = int64_t(r.samples.size()) * 2;
    return raw == DsoRaw::U8 ? bytes : raw == DsoRaw::F64 ? bytes / 8 : bytes / 2;
}

double DsoRawSample(const AnalogChannelData &r, DsoRaw raw, int64_t i)
{
    // There is no bounds check here. Callers keep i at 0 or above and below DsoBufferSamples for
    // the same raw type.
    const auto *bytes = reinterpret_cast<const uint8_t *>(r.samples.data());
    switch (raw) {
    case DsoRaw::U8:
        return bytes[i];
    case DsoRaw::F64: {
        double v;
        // The copy avoids reading a double through a pointer into 16-bit storage, which need not
        // be aligned for it.
        std::memcpy(&v, bytes + i * 8, sizeof v);
        return v;
    }
    case DsoRaw::U16:
        // The cast undoes the signed storage: a stored -1 is read as 65535. S16 and Mv16 take the
        // default branch and keep their sign.
        return uint16_t(r.samples[size_t(i)]);
    default:
        return r.samples[size_t(i)];
    }
}

// The conversion of a raw sample before the millivolt division; the look-up adds the additive
// offset (addSign +1), the trace subtracts it (-1).
double Convert(const AnalogChannelData &r, DsoRaw raw, double s, int addSign)
{
    // The additive term joins after the probe factor has been applied, so it is not multiplied by
    // it.
    const double add = addSign * r.reserved;
    if (raw == DsoRaw::U8) {
        // 8-bit samples are centred on 128. For type 7 the zero level is a thousandth-scaled
        // amount added after the scaling, while the other 8-bit types subtract it from the raw
        // count. With a probe factor of 1, a scale of 20 and the other terms 0, sample 138 gives
        // (138 - 128) * 20 = 200.
        if (r.sourceValue == 7)
            return r.probeFactor * ((s - 128) * r.scale + r.zeroLevel / 1000 + r.offset) + add;
        return r.probeFactor * ((s - r.zeroLevel - 128) * r.scale + r.offset) + add;
    }
    return r.probeFactor * ((s - r.zeroLevel) * r.scale + r.offset) + add;
}

double DrawnValue(const AnalogChannelData &r, DsoRaw raw, double s)
{
    return Convert(r, raw, s, -1);
}

// Full scale of eight divisions: volts, or millivolts for the millivolt variants. A scale of 0
// is drawn at 1 V/div, as its scale text reads.
void FullScale(const CHINFO &label, bool millivolts, double *fs, double *halfFs)
{
    // i64VoltDiv is in millionths per division. 500000 gives fs = 4 and halfFs = 2 in volts, or
    // 4000 and 2000 in millivolts.
    const int64_t s = label.i64VoltDiv != 0 ? label.i64VoltDiv : kMicro;
    if (millivolts) {
        int64_t f = (s / 1000) * 8;
        // A scale under 1000 becomes 0 in the integer division above. It falls back to eight
        // divisions of 1000 mV, because AnalogY needs a positive full scale.
        if (f <= 0)
            f = 8000;
        *fs = double(f);
        *halfFs = double(f / 2);
    } else {
        *fs = double(s) / kMicro * 8;
        *halfFs = *fs / 2;
    }
}

int PixelOf(int64_t t, uint64_t start, uint64_t span, int w)
{
    // The times are subtracted as unsigned numbers, larger minus smaller, so the difference
    // neither wraps nor loses digits before it becomes a double. A negative t counts as 0. With
    // start 1000, span 2000 and w 100, t = 1500 gives 25 and t = 500 gives -25.
    const double d = t >= 0 && uint64_t(t) >= start ? double(uint64_t(t) - start) : -double(start - uint64_t(std::max<int64_t>(t, 0)));
    return int(std::trunc(d * w / double(span)));
}

void DrawNoWaveform(QPainter &A, QPainter *B, const WaveformScene &scene, const CHINFO &label, int x, int y, int w,
                    int h)
{
    // Without B the status row is painted on A alone, and the text box below is left out.
    DrawStatusRow(A, B ? *B : A, scene, label, x, y, w, h);
    if (!B)
        return;
    const QString text = WaveformAreaText::tr("No Waveform!!");
    const QFontMetrics fm(B->font());
    const int tw = fm.horizontalAdvance(text) + 10, th = fm.height();
    // The black box is 10 pixels wider than the text and is filled first, so that what is already
    // painted there does not show through the letters.
    B->fillRect(QRect(x + (w - tw) / 2, y + (h - th) / 2, tw, th), Qt::black);
    B->drawText(QRect(x, y, w, h), Qt::AlignCenter, text);
}

void StrokeTrace(QPainter &A, const CHINFO &label, int x0, const QPolygon &points)
{
    if (points.isEmpty())
        return;
    QPolygon path;
    path.reserve(points.size() + 1);
    // The extra first point repeats the first y at x0, so the trace enters the row as a level line
    // even when its first sample lies further right.
    path << QPoint(x0, points.first().y()) << points;
    A.setPen(QPen(PaletteColour(int(label.uiColor)), 1));
    A.drawPolyline(path);
}

// Extremes of samples i0..i1 of a mixed-signal channel, reading whole blocks from their lists
// when the blocks inside span more than one block.
void ZuvExtremes(const WaveformScene &scene, int channel, const AnalogChannelData &r, int64_t i0, int64_t i1,
                 int16_t *hi, int16_t *lo)
{
    constexpr int64_t B = AnalogEnvelopeLists::kBlockSamples;
    // i0 must be a valid index, since its sample seeds both extremes. Callers also pass i1 >= i0
    // and below the sample count.
    int16_t mx = r.samples[size_t(i0)], mn = mx;
    auto scan = [&](int64_t a, int64_t b) {
        for (int64_t i = a; i <= b; ++i) {
            mx = std::max(mx, r.samples[size_t(i)]);
            mn = std::min(mn, r.samples[size_t(i)]);
        }
    };
    // bFirst rounds up and bLast rounds down, so both name blocks lying wholly inside i0..i1. If a
    // block held 100 samples, 150..420 would give bFirst = 2 and bLast = 421 / 100 - 1 = 3: the
    // lists cover 200..399, and the scans cover 150..199 and 400..420.
    const int64_t bFirst = (i0 + B - 1) / B;
    int64_t bLast = (i1 + 1) / B - 1;
    const QVector<quint16> &maxima = scene.zuvEnvelope->maxima(channel);
    const QVector<quint16> &minima = scene.zuvEnvelope->minima(channel);
    // The lists may end before the samples do. Blocks without an entry fall to the closing scan,
    // which starts just after bLast.
    bLast = std::min<int64_t>(bLast, std::min(maxima.size(), minima.size()) - 1);
    if ((bLast - bFirst + 1) * B > B) {
        scan(i0, bFirst * B - 1);
        for (int64_t b = bFirst; b <= bLast; ++b) {
            // The list entries are unsigned words holding the bits of signed samples, so they must
            // be cast back before they are compared.
            mx = std::max(mx, int16_t(maxima[int(b)]));
            mn = std::min(mn, int16_t(minima[int(b)]));
        }
        scan((bLast + 1) * B, i1);
    } else {
        scan(i0, i1);
    }
    *hi = mx;
    *lo = mn;
}

} // namespace

int AnalogY(double V, double fs, double halfFs, int p, int bottom, int usable)
{
    // Written as a negation so that a NaN full scale is caught along with zero and negative ones.
    if (!(fs > 0))
        return bottom;
    // A lifts the value by the position plus half the screen, so 0 at position 0 lands mid-row.
    // With fs 8, halfFs 4, bottom 98 and usable 96, V = 0 gives 98 - (96 * 4 + 4) / 8 = 49.5, cut
    // to 49, and V = 1 gives 37, one division of 12 pixels higher. halfFs adds half a pixel for
    // rounding.
    const double A = (p / 10.0 + 4) * fs / 8;
    const double y = std::trunc(bottom - (usable * (V + A) + halfFs) / fs);
    // Far outside the row the value only needs to stay off it.
    return int(std::clamp(y, -1.0e6, 1.0e6));
}

QString AnalogScaleText(const CHINFO &label, bool current)
{
    // The same fallback as in FullScale, so the text agrees with the drawn scale. iOffset is in
    // tenths of a division: 25 is printed as 2.5 and 0 as 0, without trailing zeros.
    int64_t v = label.i64VoltDiv != 0 ? label.i64VoltDiv : kMicro;
    const QString unit = current ? ScaleCurrentUnit(v) : ScaleVoltageUnit(v);
    return QStringLiteral("%1 ").arg(v) + unit + QStringLiteral("/Div \nOffset ") +
           QStringLiteral("%1 Scale ").arg(QString::number(label.iOffset / 10.0, 'g', QLocale::FloatingPointShortest));
}

void DrawAnalogScale(QPainter &A, QPainter &B, const WaveformScene &scene, const CHINFO &label, bool current, int x,
                     int y, int w, int h)
{
    // The division height is a whole number of pixels and the nine lines are laid out from the
    // centre. A height of 100 gives f = 12 and a grid from c - 48 to c + 48, with the spare pixels
    // left at the edges.
    const int f = h / 8, c = y + h / 2;
    A.setPen(MakeGridPen());
    for (int k = 0; k <= 8; ++k)
        A.drawLine(x, c + (k - 4) * f, x + w, c + (k - 4) * f);

    B.setFont(scene.arial7);
    B.drawText(QRect(QPoint(x, y), QPoint(x + w - 1, y + h - 1)), Qt::AlignRight | Qt::AlignTop,
               AnalogScaleText(label, current));
    B.setFont(scene.arial9);

    const QColor colour = PaletteColour(int(label.uiColor));
    const QBrush brush = A.brush();
    A.setPen(colour);
    A.setBrush(colour);
    // This reduces to c minus the position in divisions times f. With f = 12, an iOffset of 20
    // puts the marker 24 pixels above the centre.
    const int z = int(std::trunc(c + 4 * f - (label.iOffset / 10.0 + 4) * f));
    QPolygon marker;
    // A zero position outside the row is shown by a triangle at the nearer edge, pointing up or
    // down. Inside the row the marker points right, with its tip at z.
    if (z < y)
        marker << QPoint(x + 6, y) << QPoint(x + 12, y + 6) << QPoint(x, y + 6);
    else if (z > y + h)
        marker << QPoint(x + 6, y + h) << QPoint(x + 12, y + h - 6) << QPoint(x, y + h - 6);
    else
        marker << QPoint(x, z - 9) << QPoint(x, z + 9) << QPoint(x + 9, z);
    A.drawPolygon(marker);
    A.setBrush(brush);
}

void DrawZuvAnalogRow(QPainter &A, QPainter *B, const WaveformScene &scene, const WaveformWindow &window,
                      const CHINFO &label, int x, int y, int w, int h, bool noScale)
{
    if (w <= 0 || h <= 0 || label.iChCount <= 0 || !label.piChannel)
        return;
    // The clip stays on the painter until it is cleared, so each return below has to switch it off
    // first or later rows would be cut to this rectangle.
    A.setClipRect(QRect(x, y, w, h));
    const AnalogChannelData *r = ZuvRecord(scene, label.piChannel[0]);
    if (!HasData(r)) {
        DrawNoWaveform(A, B, scene, label, x, y, w, h);
        A.setClipping(false);
        return;
    }
    const int64_t n = ZuvSamples(*r), first = window.zuvFirstIndex, last = window.zuvLastIndex;
    // The indices come from the caller's window and may belong to another record length. An empty
    // range has last = -1 and stops here too.
    if (first < 0 || first > r->sampleCount || last < 0 || last > r->sampleCount || first >= n) {
        A.setClipping(false);
        return;
    }
    const int bottom = y + h - 2, D = h - 4;
    double fs, halfFs;
    FullScale(label, false, &fs, &halfFs);
    auto Y = [&](int16_t s) { return AnalogY(DrawnValue(*r, DsoRaw::S16, s), fs, halfFs, label.iOffset, bottom, D); };
    const int64_t period = r->samplePeriodPs;
    // The time one pixel covers, at least 1 so that it can be divided by.
    const int64_t u = std::max<int64_t>(1, int64_t(window.span / uint64_t(w)));
    const int channel = label.piChannel[0] - kZuvAnalogChannelBase;

    QPolygon points;
    // When a pixel spans at least one sample period and the lists exist, the row is drawn by
    // columns with their extremes. Otherwise samples become single points placed by their time.
    if (u >= period && scene.zuvEnvelope && scene.zuvEnvelope->hasLists() && channel < scene.zuvEnvelope->count()) {
        const int64_t columns = period * (last - first) / u + 1;
        for (int64_t v = 0; v < columns && v < w; ++v) {
            // Column v covers the samples from first + u * v / period. With period 10, u 40 and
            // first 100, column 3 reads samples 112 to 116, and 116 is also where column 4 begins,
            // so neighbouring columns join without a gap.
            const int64_t i0 = std::clamp<int64_t>(first + u * v / period, 0, n - 1);
            const int64_t i1 = std::clamp<int64_t>(first + u * (v + 1) / period, 0, n - 1);
            int16_t hi, lo;
            ZuvExtremes(scene, channel, *r, i0, std::max(i0, i1), &hi, &lo);
            const int px = x + int(v), y0 = Y(r->samples[size_t(i0)]);
            // The column goes from its first sample to the maximum, to the minimum and back, so a
            // spike narrower than a pixel still shows.
            points << QPoint(px, y0) << QPoint(px, Y(hi)) << QPoint(px, Y(lo)) << QPoint(px, y0);
        }
    } else {
        // In a mixed-signal record sourceValue is a time offset, not a sample type. GetAnalogValue
        // builds the same base, which keeps values read at a time in step with the drawn trace.
        const int64_t base = scene.zuvAnalogDelay + r->sourceValue + int64_t(scene.firstEntryTS);
        // One sample beyond last is included so that the line runs on toward the right edge. For
        // the same reason the loop stops only after adding a point past w, and the clip cuts off
        // the rest.
        const int64_t end = std::min(last + 1, n - 1);
        for (int64_t i = first; i <= end && points.size() < 4 * w; ++i) {
            const int px = PixelOf(base + i * period, window.start, window.span, w);
            points << QPoint(x + px, Y(r->samples[size_t(i)]));
            if (px > w)
                break;
        }
    }
    // The scale is painted before the trace so that the trace lies on top of the grid.
    if (!noScale && B)
        DrawAnalogScale(A, *B, scene, label, r->channelByte == 1, x, y, w, h);
    StrokeTrace(A, label, x, points);
    if (r->flags & AnalogChannelData::kFlagClipped) {
        A.setFont(scene.arial7);
        A.setPen(QColor(255, 0, 0));
        A.drawText(QRect(QPoint(x + 5, y + 1), QPoint(x + w + 4, y + h)), Qt::AlignLeft | Qt::AlignTop,
                   WaveformAreaText::tr("Volt Overrange!"));
        A.setFont(scene.arial9);
    }
    A.setClipping(false);
}

void DrawDsoAnalogRow(QPainter &A, QPainter &B, const WaveformScene &scene, const WaveformWindow &window,
                      const CHINFO &label, int x, int y, int w, int h)
{
    if (w <= 0 || h <= 0 || label.iChCount <= 0 || !label.piChannel)
        return;
    A.setClipRect(QRect(x, y, w, h));
    const AnalogChannelData *r = DsoRecord(scene, label.piChannel[0]);
    if (!HasData(r)) {
        DrawNoWaveform(A, &B, scene, label, x, y, w, h);
        A.setClipping(false);
        return;
    }
    const DsoRaw raw = DsoRawOf(*r);
    int64_t first = window.dsoFirstIndex, last = window.dsoLastIndex;
    if (raw == DsoRaw::None || first < 0 || first > r->sampleCount || last < 0 || last > r->sampleCount) {
        A.setClipping(false);
        return;
    }
    // The stated count can exceed what the buffer holds for this sample type. If nothing is left,
    // first > last and neither grid nor trace is drawn.
    last = std::min(last, DsoBufferSamples(*r, raw) - 1);
    const int bottom = y + h - 2, D = h - 4;
    double fs, halfFs;
    // 8-bit and Mv16 samples convert to millivolts, so the full scale must be in millivolts as
    // well. The other types are in volts.
    FullScale(label, raw == DsoRaw::Mv16 || raw == DsoRaw::U8, &fs, &halfFs);
    auto value = [&](int64_t i) { return DrawnValue(*r, raw, DsoRawSample(*r, raw, i)); };
    auto Y = [&](double v) { return AnalogY(v, fs, halfFs, label.iOffset, bottom, D); };
    const int64_t period = r->samplePeriodPs;
    const int64_t u = std::max<int64_t>(1, int64_t(window.span / uint64_t(w)));
    // The trigger sample lies at the trigger time plus the stack delay, and first is placed
    // relative to it. A time before 0 is moved to 0.
    const int64_t t0 = std::max<int64_t>(
        0, int64_t(scene.trigTS) + scene.dsoStackDelay + (first - r->triggerSample) * period);
    auto bucketX = [&](int64_t t) { return t < 0 || uint64_t(t) < window.start ? x : x + PixelOf(t, window.start, window.span, w); };

    QPolygon points;
    if (first <= last) {
        const int64_t maxPoints = 4 * (period * (last - first) / u + 1);
        const int x0 = bucketX(t0);
        int bx = x0;
        int64_t bucketEnd = t0;
        double bFirst = value(first), bMax = bFirst, bMin = bFirst;
        for (int64_t i = first; i <= last && points.size() + 4 <= maxPoints; ++i) {
            const int64_t ti = t0 + (i - first) * period;
            const double vi = value(i);
            // A bucket is written out by the first sample past its end, as first, maximum, minimum
            // and last value. With t0 0, period 40 and u 100, samples 0 to 2 share a bucket, which
            // sample 3 at time 120 writes out. Sample 3 then opens the next one, ending at 200.
            // The bucket before t0 is empty, so the first pass writes out at once.
            if (ti < bucketEnd) {
                bMax = std::max(bMax, vi);
                bMin = std::min(bMin, vi);
                continue;
            }
            // value(i - 1) closes the bucket on its last sample. At i = 0 there is no earlier
            // sample to read, so the current one stands in.
            points << QPoint(bx, Y(bFirst)) << QPoint(bx, Y(bMax)) << QPoint(bx, Y(bMin))
                   << QPoint(bx, Y(i == 0 ? vi : value(i - 1)));
            bFirst = bMax = bMin = vi;
            bx = bucketX(ti);
            bucketEnd += u;
        }
        DrawAnalogScale(A, B, scene, label, r->channelByte == 1, x, y, w, h);
        StrokeTrace(A, label, x0, points);
    }
    A.setClipping(false);
}

double GetAnalogValue(const WaveformScene &scene, int64_t time, int32_t channel, bool *invalid, int64_t *sampleTime,
                      bool *current)
{
    auto fail = [&] {
        // A failure touches only *invalid. sampleTime and current keep what the caller put there,
        // so they mean nothing after a failed look-up.
        if (invalid)
            *invalid = true;
        return 0.0;
    };
    if (channel >= kDsoAnalogChannelBase && channel < kZuvAnalogChannelBase) {
        const AnalogChannelData *r = DsoRecord(scene, channel);
        if (!HasData(r))
            return fail();
        const DsoRaw raw = DsoRawOf(*r);
        if (raw == DsoRaw::None)
            return fail();
        const int64_t origin = int64_t(scene.trigTS) + scene.dsoStackDelay;
        // The trigger sample is the one at origin. With origin 1000, period 10 and trigger sample
        // 50, time 1025 gives 52 and a sample time of 1020, while 995 gives 49, where truncation
        // would have given 50.
        const int64_t pos = FloorDiv(time - origin, r->samplePeriodPs) + r->triggerSample;
        // The stated count is in 16-bit words for the types the first record gives.
        const int type0 = scene.dsoAnalog[0].sourceValue;
        int64_t count = type0 == 1 || type0 == 3 ? r->sampleCount / 2 : type0 == 9 ? r->sampleCount / 8 : r->sampleCount;
        // The smaller of both counts keeps the read below inside the buffer.
        count = std::min(count, DsoBufferSamples(*r, raw));
        if (pos < 0 || pos >= count)
            return fail();
        if (sampleTime)
            *sampleTime = origin + (pos - r->triggerSample) * r->samplePeriodPs;
        if (current)
            *current = r->channelByte == 1;
        if (r->sourceValue == 0)
            return 0.0;
        double v = Convert(*r, raw, DsoRawSample(*r, raw, pos), +1);
        // These types convert to millivolts, so 200 becomes 0.2 here and 200000 after the
        // multiplication by kMicro.
        if (raw == DsoRaw::Mv16 || raw == DsoRaw::U8)
            v /= 1000;
        return v * kMicro;
    }
    // Ids from 4096 to 8191 have returned above, so this refuses the ids below the analog range.
    if (channel < kZuvAnalogChannelBase)
        return fail();
    const AnalogChannelData *r = ZuvRecord(scene, channel);
    if (!HasData(r))
        return fail();
    const int64_t base = scene.zuvAnalogDelay + r->sourceValue + int64_t(scene.firstEntryTS);
    // Sample 0 lies at base itself: no trigger sample takes part, unlike the stacked-scope branch.
    const int64_t pos = FloorDiv(time - base, r->samplePeriodPs);
    if (pos < 0 || pos >= ZuvSamples(*r))
        return fail();
    if (sampleTime)
        *sampleTime = base + pos * r->samplePeriodPs;
    if (current)
        *current = r->channelByte == 1;
    return Convert(*r, DsoRaw::S16, r->samples[size_t(pos)], +1) * kMicro;
}

void SetZuvAnalogRange(const WaveformScene &scene, WaveformWindow &window, bool widen)
{
    int64_t C = 0;
    // The length comes from the first of up to 16 records that has samples, while the period below
    // comes from record 0.
    for (int k = 0; scene.zuvAnalog && k < std::min(scene.zuvAnalogCount, 16); ++k)
        if (scene.zuvAnalog[k].sampleCount != 0) {
            C = ZuvSamples(scene.zuvAnalog[k]);
            break;
        }
    const int64_t P = scene.zuvAnalog && scene.zuvAnalogCount > 0 ? scene.zuvAnalog[0].samplePeriodPs : 0;
    // The whole record is the default range. With no samples it is 0..-1, which DrawZuvAnalogRow
    // refuses.
    window.zuvFirstIndex = 0;
    window.zuvLastIndex = C - 1;
    if (P <= 0 || C <= 0)
        return;
    const double origin = double(scene.firstEntryTS) + double(scene.zuvAnalogDelay);
    // Computed in doubles because start is unsigned and may lie before the origin: an unsigned
    // difference would wrap instead of turning negative.
    int64_t first = int64_t((double(window.start) - origin) / double(P));
    int64_t last = int64_t((double(window.start) + double(window.span) - origin) / double(P));
    if (first < 0)
        first = 0;
    // As an unsigned number a negative last is huge, so a window ending before the samples also
    // gets C - 1 here and ends up showing the whole record.
    if (uint64_t(last) >= uint64_t(C))
        last = C - 1;
    if (first > C || last < 0) {
        first = 0;
        last = C - 1;
    }
    // Fewer than 20 sample steps are widened by 200 samples on both sides. With C = 1000, 500..510
    // becomes 300..710. Where 200 cannot be taken off, first becomes 1.
    if (widen && last - first < 20) {
        last = std::min(last + 200, C - 1);
        first = first - 200 < 0 ? 1 : first - 200;
        // start must follow the new first index, or the trace would be placed against a time that
        // no longer matches its samples.
        window.start = uint64_t(std::max<int64_t>(0, first * P + int64_t(origin)));
    }
    window.zuvFirstIndex = first;
    window.zuvLastIndex = last;
}

void SetDsoAnalogRange(const WaveformScene &scene, WaveformWindow &window)
{
    // Every early return leaves the empty range 0..-1, which DrawDsoAnalogRow refuses.
    window.dsoFirstIndex = 0;
    window.dsoLastIndex = -1;
    if (!scene.dsoAnalog || scene.dsoAnalogCount <= 0 || !HasData(&scene.dsoAnalog[0]))
        return;
    const AnalogChannelData &r = scene.dsoAnalog[0];
    const DsoRaw raw = DsoRawOf(r);
    const int64_t n = std::min(r.sampleCount, DsoBufferSamples(r, raw));
    if (raw == DsoRaw::None || n <= 0)
        return;
    const int64_t origin = int64_t(scene.trigTS) + scene.dsoStackDelay;
    const int64_t first = FloorDiv(int64_t(window.start) - origin, r.samplePeriodPs) + r.triggerSample;
    // The extra 1 takes in the sample after the window's end, so the trace can reach the right
    // edge.
    const int64_t last = FloorDiv(int64_t(window.start + window.span) - origin, r.samplePeriodPs) + r.triggerSample + 1;
    // A window wholly outside the samples collapses to the nearest end: with n = 1000, one lying
    // before them gives 0..0 and one after them 999..999.
    window.dsoFirstIndex = std::clamp<int64_t>(first, 0, n - 1);
    window.dsoLastIndex = std::clamp<int64_t>(last, 0, n - 1);
}

} // namespace jx::waveform
