// Results of the measurements: units, running statistics, value texts, the result table and
// the saved result bytes.
#include "libs/scopecalc/scopecalc.h"

#include "common/format/ScopeFormat.h"

#include <QDataStream>
#include <QIODevice>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// These codes choose the conversion in CalStaticValue and the text format in itemText and GetData.
// They are also written into the saved bytes, so renumbering them would change how earlier data
// reads back.
constexpr int kUnitVolts = 0, kUnitHertz = 2, kUnitTime = 3, kUnitPercent = 4, kUnitDegrees = 5, kUnitSlew = 6,
              kUnitCount = -1;

int UnitOfType(int type)
{
    switch (type) {
    case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 9: case 10: case 19: case 20:
        return kUnitVolts;
    case 0:
        return kUnitHertz;
    case 1: case 13: case 14: case 15: case 16: case 21: case 29:
        return kUnitTime;
    case 11: case 12: case 17: case 18: case 22: case 23:
        return kUnitPercent;
    case 24:
        return kUnitDegrees;
    case 28:
        return kUnitSlew;
    default:
        return kUnitCount;
    }
}

// Minimum and maximum restart at opposite extremes so that the first value taken replaces both.
// The current value, its validity, std and the counted mark stay as they are, so a value already
// counted is not taken again while the pass is unchanged.
void ClearStatistics(MeasureResultData &r)
{
    r.acqCount = 0;
    r.reserved0 = 0;
    r.reserved2[0] = r.reserved2[1] = 0;
    r.sumSquares = 0;
    r.average = 0;
    r.refCount = 0;
    r.minimum = 1e12;
    r.maximum = -1e12;
    r.passMin = 1e12;
    r.passMax = -1e12;
}

QString Fixed(double v, int decimals) { return QString::number(v, 'f', decimals); }

// A unit code outside its table gives an empty unit rather than an out-of-range read. Voltage code
// 1 and time code 2 turn 3.2 into "3.20 mV/us".
QString SlewText(double v, const _OneMeasureSettings &s)
{
    static const char *const volts[] = {"V", "mV", "uV"};
    static const char *const times[] = {"s", "ms", "us", "ns"};
    const QString vu = s.slewVoltUnit >= 0 && s.slewVoltUnit < 3 ? QString(volts[s.slewVoltUnit]) : QString();
    const QString tu = s.slewTimeUnit >= 0 && s.slewTimeUnit < 4 ? QString(times[s.slewTimeUnit]) : QString();
    return QStringLiteral("%1 %2/%3").arg(Fixed(v, 2), vu, tu);
}

const QString kNone = QStringLiteral("---");

// The record's statistics fields, in the saved order.
void Write(QDataStream &s, const MeasureResultData &r)
{
    // Packs the same two ints that are written again further on; Read has to consume these 8 bytes
    // to stay aligned with the stream.
    quint64 reservedPair;
    const uint32_t low = uint32_t(r.reserved2[0]), high = uint32_t(r.reserved2[1]);
    reservedPair = quint64(low) | (quint64(high) << 32);
    s << bool(r.valid) << qint32(r.flags) << r.reserved0 << r.sumSquares << r.current << r.maximum << r.minimum
      << r.average << reservedPair << r.std << qint32(r.acqCount) << qint32(r.unit) << qint32(r.reserved2[0])
      << qint32(r.reserved2[1]) << qint32(r.reserved1) << bool(r.counted);
    for (double d : r.reserved3)
        s << d;
    s << qint64(r.refCount);
}

// Must take the fields in exactly the order and widths Write uses, maximum before minimum
// included. Fields whose type differs from the streamed one go through locals first.
void Read(QDataStream &s, MeasureResultData &r)
{
    bool valid = false, counted = false;
    qint32 flags = 0, acq = 0, unit = 0, r20 = 0, r21 = 0, r1 = 0;
    quint64 reservedPair = 0;
    qint64 refCount = 0;
    s >> valid >> flags >> r.reserved0 >> r.sumSquares >> r.current >> r.maximum >> r.minimum >> r.average >>
        reservedPair >> r.std >> acq >> unit >> r20 >> r21 >> r1 >> counted;
    for (double &d : r.reserved3)
        s >> d;
    s >> refCount;
    // The pair's 8 bytes come first and are overwritten by the two ints that follow.
    r.reserved2[0] = int32_t(uint32_t(reservedPair));
    r.reserved2[1] = int32_t(uint32_t(reservedPair >> 32));
    r.valid = valid;
    r.flags = flags;
    r.acqCount = acq;
    r.unit = unit;
    r.reserved2[0] = r20;
    r.reserved2[1] = r21;
    r.reserved1 = r1;
    r.counted = counted;
    r.refCount = refCount;
}

} // namespace

// The unit must be set before CalStaticValue or itemText sees the record, since both switch on it.
void JxMeasurement::SetUnitType(_OneMeasureData *measure)
{
    if (measure)
        measure->result->unit = UnitOfType(measure->settings->type);
}

// False means there was nothing to delete or no channel is configured.
bool JxMeasurement::ClearAllMeasure()
{
    if (m_measList.isEmpty() || m_channelCount < 1)
        return false;
    deleteMeasurements();
    return true;
}

void JxMeasurement::ClearAllStaticData()
{
    for (_OneMeasureData *m : m_measList)
        ClearStatistics(*m->result);
}

void JxMeasurement::ClearStaticData(int index)
{
    if (index >= 0 && index < m_measList.size())
        ClearStatistics(*m_measList[index]->result);
}

// Turns each valid raw result into its display unit in place, then feeds it to the extremes and,
// where enabled, to the running average and deviation. Times come out in nanoseconds, volts and
// slew rates with the probe factor applied.
bool JxMeasurement::CalStaticValue()
{
    const DSDATA *d = m_dsData.get();
    for (_OneMeasureData *m : m_measList) {
        MeasureResultData &r = *m->result;
        const _OneMeasureSettings &s = *m->settings;
        // The conversion overwrites current, so a repeated call on the same pass must skip a
        // counted record or it would be scaled and counted twice.
        if (m_acqMark == m_computedMark && r.counted)
            continue;
        if (!r.valid)
            continue;
        const int c = s.source1;
        // Volts and slew rates need the pass's calibration of the source, times its rate: without
        // them the value cannot be put into its unit and stays out of the statistics.
        const bool calibrated = d && c >= 0 && c < DSDATA::kChannels;
        if ((r.unit == kUnitVolts || r.unit == kUnitSlew || r.unit == kUnitTime) && !calibrated)
            continue;
        const bool everyEdge = s.allEdges == 1;
        switch (r.unit) {
        case kUnitVolts:
            // Types 6 and 7 are scaled as differences of codes, so centre and offset drop out;
            // types 10 and 19 pass through unchanged. With centre 128, scale 0.04, offset 0 and
            // probe 10, code 153 becomes 1 V and then 10 V, while a difference of 50 codes becomes
            // 2 V and then 20 V.
            if (s.type != 10 && s.type != 19) {
                r.current = s.type == 6 || s.type == 7 ? r.current * d->scale[c]
                                                      : (r.current - d->centre[c]) * d->scale[c] + d->offset[c];
                r.current *= d->probe[c];
            }
            break;
        case kUnitTime: {
            const int64_t rate = GetRealSampleTime();
            // Guards the divisions below; continue leaves the switch and moves on to the next
            // measurement, so this record stays as it was.
            if (rate <= 0)
                continue;
            // Samples become nanoseconds: 500 samples at 250,000,000 samples per second give 2000.
            if (!m_timeInSamples)
                r.current = r.current * 1e9 / double(rate);
            if (everyEdge) {
                // The pass extremes are scaled on the fly and keep their raw units in the record,
                // unlike current.
                r.maximum = std::max(r.maximum, r.passMax * 1e9 / double(rate));
                r.minimum = std::min(r.minimum, r.passMin * 1e9 / double(rate));
            }
            break;
        }
        case kUnitSlew:
            r.current *= d->probe[c];
            if (everyEdge) {
                r.maximum = std::max(r.maximum, r.passMax * d->probe[c]);
                r.minimum = std::min(r.minimum, r.passMin * d->probe[c]);
            }
            break;
        default:
            break;
        }
        // With allEdges set to 1, the time and slew cases have already merged the extremes over
        // the edges of the pass; the single current value must not stand in for them.
        if (!everyEdge) {
            r.maximum = std::max(r.maximum, r.current);
            r.minimum = std::min(r.minimum, r.current);
        }
        if (r.flags & MeasureResultData::kStatistics) {
            // Restarts the average before the 32-bit counter can overflow. Setting the count to 1
            // with zeroed sums makes this value the first of a new series, while minimum and
            // maximum carry on.
            if (++r.acqCount > 2000000000) {
                r.acqCount = 1;
                r.average = 0;
                r.sumSquares = 0;
            }
            const double n = r.acqCount;
            // Updates the mean without keeping past values: an average of 4 over two values
            // followed by a 7 gives 2/3 * 4 + 7/3 = 5.
            r.average = (n - 1) / n * r.average + r.current / n;
            // Lifts an average that sits just under a whole number past it, so 2.999995 becomes
            // 3.000005 and the truncation in itemText shows 3 instead of 2.
            if (std::floor(r.average) + 1 - r.average < 1e-5)
                r.average += 1e-5;
            r.sumSquares += r.current * r.current;
            // Mean square minus squared mean, over n rather than n - 1: the values 1 and 3 give
            // (10 - 2 * 2 * 2) / 2 = 1, so a deviation of 1. The absolute value keeps rounding
            // from putting a small negative number under the root.
            r.std = std::sqrt(std::fabs((r.sumSquares - r.average * r.average * n) / n));
            r.counted = 1;
        }
    }
    return true;
}

// Takes volts or amperes and hands the formatter millionths. The unit follows m_currentChannel,
// which itemText sets beforehand; with no pass data, voltage is assumed. Any other unit code
// leaves the text untouched.
void JxMeasurement::VoltUnitConv(double value, QString *text)
{
    if (!text)
        return;
    const int code = m_dsData && m_currentChannel >= 0 && m_currentChannel < DSDATA::kChannels
                         ? m_dsData->unitCode[m_currentChannel]
                         : 0;
    if (code == 0)
        *text = dso::FormatVoltage(value * 1e6, 1000, true);
    else if (code == 1)
        *text = dso::FormatCurrent(value * 1e6, 0, true);
}

// Expects nanoseconds. The unit is picked by magnitude, so negative times scale as well: -2500
// becomes "-2.500 us".
void JxMeasurement::TimeUnitConv(double value, QString *text)
{
    if (!text)
        return;
    const double whole = std::fabs(std::trunc(value));
    if (whole >= 1e9)
        *text = QStringLiteral("%1 s").arg(Fixed(value / 1e9, 3));
    else if (whole >= 1e6)
        *text = QStringLiteral("%1 ms").arg(Fixed(value / 1e6, 3));
    else if (whole >= 1000)
        *text = QStringLiteral("%1 us").arg(Fixed(value / 1000, 3));
    else
        *text = QStringLiteral("%1 ns").arg(Fixed(value, 3));
}

void JxMeasurement::HzUnitConv(double value, QString *text)
{
    if (!text)
        return;
    // A frequency of zero or below has no meaningful text, so it shows the placeholder.
    if (value <= 0) {
        *text = kNone;
        return;
    }
    DigitToKMG(value, text);
    *text += QStringLiteral("Hz");
}

// Leaves a space after the number, prefix or not, so that a caller can append its unit directly:
// 50 plus "Hz" reads "50.000 Hz".
void JxMeasurement::DigitToKMG(double v, QString *text)
{
    if (!text)
        return;
    // The added margins move up values that three decimals would round to 1000 of the smaller
    // prefix: 999999.6 passes the mega test and reads "1.000 M", not "1000.000 k".
    if (std::trunc(v + 5000) >= 1e9)
        *text = QStringLiteral("%1 G").arg(Fixed(v / 1e9, 3));
    else if (std::trunc(v + 5) >= 1e6)
        *text = QStringLiteral("%1 M").arg(Fixed(v / 1e6, 3));
    else if (std::trunc(v + 0.005) >= 1000)
        *text = QStringLiteral("%1 k").arg(Fixed(v / 1000, 3));
    else
        *text = QStringLiteral("%1 ").arg(Fixed(v, 3));
}

// Whole numbers need no rounding margin, and below 1000 they are shown without decimals.
void JxMeasurement::DigitToKMG(int n, QString *text)
{
    if (!text)
        return;
    if (n >= 1000000000)
        *text = QStringLiteral("%1 G").arg(Fixed(n / 1e9, 3));
    else if (n >= 1000000)
        *text = QStringLiteral("%1 M").arg(Fixed(n / 1e6, 3));
    else if (n >= 1000)
        *text = QStringLiteral("%1 k").arg(Fixed(n / 1000.0, 3));
    else
        *text = QStringLiteral("%1 ").arg(QString::number(n, 'g', 6));
}

// Items 0 to 4 are current, average, minimum, maximum and deviation, and 6 is the number of values
// taken; others give the placeholder. A plain text is a bare number without a unit symbol, for
// callers that parse it.
QString JxMeasurement::itemText(const _OneMeasureData &m, int item, bool plain)
{
    const _OneMeasureSettings &s = *m.settings;
    const MeasureResultData &r = *m.result;
    if (s.type >= 31 || s.source1 >= m_channelCount || s.source1 > 256)
        return kNone;
    // Must come before VoltUnitConv, which reads this member to choose between voltage and
    // current.
    m_currentChannel = s.source1;
    if (item == 0 && !r.valid)
        return kNone;
    // Without a counted value the fields still hold their starting numbers, such as a minimum of
    // 1e12, which must not be shown.
    const bool statistics = (r.flags & MeasureResultData::kStatistics) && r.acqCount != 0;
    if (item >= 1 && item <= 4 && !statistics)
        return kNone;
    if (item >= 0 && item <= 4) {
        // The order has to match the item numbers, because the item is the index.
        const double values[5] = {r.current, r.average, r.minimum, r.maximum, r.std};
        const double v = values[item];
        QString text;
        switch (r.unit) {
        case kUnitVolts:
            if (plain)
                return Fixed(v, 6);
            VoltUnitConv(v, &text);
            return text;
        case kUnitTime:
            // Plain times are in seconds, so 2500 ns reads "0.000002500000"; twelve decimals keep
            // picoseconds.
            if (plain)
                return Fixed(v / 1e9, 12);
            TimeUnitConv(v, &text);
            return text;
        case kUnitHertz:
            if (plain)
                return Fixed(v, 0);
            HzUnitConv(v, &text);
            return text;
        case kUnitPercent:
            return plain ? Fixed(v, 2) : QStringLiteral("%1%").arg(Fixed(v, 2));
        case kUnitDegrees:
            return plain ? Fixed(v, 2) : Fixed(v, 2) + QChar(0x00B0);
        case kUnitSlew:
            return plain ? Fixed(v, 2) : SlewText(v, s);
        case kUnitCount:
            // Truncates toward zero, which is why CalStaticValue lifts averages just below a whole
            // number.
            return QString::number(qlonglong(v));
        default:
            return kNone;
        }
    }
    if (item == 6) {
        if (plain)
            return QString::number(r.acqCount);
        QString text;
        DigitToKMG(int(r.acqCount), &text);
        return text;
    }
    return kNone;
}

// False is returned only when there is nowhere to put the text; a value that cannot be shown
// yields the placeholder and true.
bool JxMeasurement::GetData(_OneMeasureData *measure, int item, QString *text, int64_t *start, int64_t *end)
{
    if (!text)
        return false;
    if (!measure) {
        *text = kNone;
        return true;
    }
    const _OneMeasureSettings &s = *measure->settings;
    const MeasureResultData &r = *measure->result;
    // The range is filled in before the validity checks, so the caller gets it even when the text
    // ends up as the placeholder.
    if (item >= 0 && item <= 4) {
        if (start)
            *start = s.rangeStart;
        if (end)
            *end = s.rangeEnd;
    }
    if (s.type >= 31 || s.source1 >= m_channelCount || s.source1 > 256) {
        *text = kNone;
        return true;
    }
    // The two counters are reported as they stand, zero included, whether or not the current value
    // is valid.
    if (item == 6) {
        *text = QString::number(r.acqCount);
        return true;
    }
    if (item == 7) {
        *text = QString::number(qlonglong(r.refCount));
        return true;
    }
    if (item < 0 || item > 4) {
        *text = kNone;
        return true;
    }
    const bool statistics = (r.flags & MeasureResultData::kStatistics) && r.acqCount != 0;
    if ((item == 0 && !r.valid) || (item >= 1 && !statistics)) {
        *text = kNone;
        return true;
    }
    // Formats the value and also sets m_currentChannel as a side effect; for counts the text is
    // replaced below.
    const QString value = itemText(*measure, item, false);
    const double values[5] = {r.current, r.average, r.minimum, r.maximum, r.std};
    switch (r.unit) {
    case kUnitCount:
        // The average and the deviation of a count need not be whole.
        *text = item == 1 || item == 4 ? QString::number(values[item], 'g', 6)
                                       : QString::number(qlonglong(values[item]));
        break;
    case kUnitVolts: case kUnitTime: case kUnitHertz: case kUnitPercent: case kUnitDegrees: case kUnitSlew:
        *text = value;
        break;
    default:
        *text = QStringLiteral("NA");
        break;
    }
    return true;
}

QString JxMeasurement::GetData(int index, int item, bool plain)
{
    if (index < 0 || index >= m_measList.size())
        return kNone;
    // The reference count is available only through the overload that takes a record.
    if (item == 7)
        return kNone;
    return itemText(*m_measList[index], item, plain);
}

QString JxMeasurement::GetVISAData(int index, int item, bool plain) { return GetData(index, item, plain); }

// With several measurements of the same type and channel, the first in list order answers. When
// none matches, the text is left unchanged.
bool JxMeasurement::GetResultData(int channel, int type, QString *text)
{
    for (_OneMeasureData *m : m_measList)
        if (m->settings->source1 == channel && m->settings->type == type)
            return GetData(m, 0, text, nullptr, nullptr);
    return false;
}

QByteArray JxMeasurement::GetResultData() { return m_resultBytes; }

void JxMeasurement::SetResultData(QByteArray bytes) { m_resultBytes = bytes; }

// Builds a new parentless model on each call and keeps its pointer in m_lastModel too. Returns
// null when there are no result rows, so callers must check.
QStandardItemModel *JxMeasurement::GetModel()
{
    if (m_resultRows.isEmpty())
        return nullptr;
    auto *model = new QStandardItemModel(m_resultRows.size(), 8);
    model->setHorizontalHeaderLabels(m_headers);
    for (int k = 0; k < m_resultRows.size(); ++k) {
        for (int j = 0; j < 8; ++j)
            model->setItem(k, j, new QStandardItem(m_resultRows[k].value(j)));
        // The reference points ride on the first cell of their row, which the loop above has just
        // created; there may be fewer of them than rows.
        if (k < m_blobs.size())
            model->item(k, 0)->setData(QVariant(m_blobs[k]), kRefPointRole);
    }
    // The reference points are handed over once: another call before they are refilled builds the
    // rows without them.
    m_blobs.clear();
    m_lastModel = model;
    return model;
}

bool JxMeasurement::GetMeasureName(int id, QString *name)
{
    if (!name || id < 0 || id > 27)
        return false;
    *name = pMeasureName[id];
    return true;
}

// The value -1 stands both for a bad index or type and for a plain count, so callers cannot tell
// these apart.
int JxMeasurement::GetUnitType(int index)
{
    if (index < 0 || index >= m_measList.size() || m_channelCount < 1)
        return -1;
    const _OneMeasureData &m = *m_measList[index];
    return m.settings->type > 30 ? -1 : m.result->unit;
}

bool JxMeasurement::Initial(int channelCount)
{
    if (channelCount > 256)
        return false;
    deleteMeasurements();
    // The argument is only checked against the limit; the stored count comes from the wave data,
    // so that must be in place before this call. Two buffers of four channels give 8, and the
    // 64-bit product avoids overflow before the cap at 256.
    m_channelCount = int(std::min<int64_t>(int64_t(m_waveData.buffers.size()) * m_waveData.channelsPerDevice, 256));
    return true;
}

bool JxMeasurement::SetCompareChannel(int, int secondChannel)
{
    return secondChannel <= 255 && secondChannel < m_channelCount;
}

bool JxMeasurement::SetAllMeasure(bool) { return true; }
bool JxMeasurement::SetAverageCount(int) { return true; }
bool JxMeasurement::SetMeasureOnOff(int, bool) { return true; }

bool JxMeasurement::SaveResultData(QByteArray &bytes)
{
    bytes.clear();
    QDataStream s(&bytes, QIODevice::WriteOnly);
    // The leading count lets LoadResultData reject data from a different number of measurements.
    // Records follow in list order, without type or channel.
    s << qint64(m_measList.size());
    for (const _OneMeasureData *m : m_measList)
        Write(s, *m->result);
    return true;
}

// Matches records to measurements by position alone, so the same measurements must be configured
// in the same order as when the bytes were saved.
bool JxMeasurement::LoadResultData(QByteArray bytes)
{
    QDataStream s(&bytes, QIODevice::ReadOnly);
    qint64 count = -1;
    s >> count;
    if (s.status() != QDataStream::Ok || count != m_measList.size())
        return false;
    // Read whole before anything changes: a short array is refused, not taken as zeros.
    QList<MeasureResultData> read;
    for (qint64 k = 0; k < count; ++k) {
        // Starting from the present record keeps the fields that are not in the stream, such as
        // passMin and passMax.
        MeasureResultData r = *m_measList[int(k)]->result;
        Read(s, r);
        read.append(r);
    }
    if (s.status() != QDataStream::Ok)
        return false;
    for (int k = 0; k < read.size(); ++k)
        *m_measList[k]->result = read[k];
    return true;
}

// True when all the compared fields agree, levels exactly and three per source. Fields left out,
// such as slewVoltUnit and slewTimeUnit, may differ without changing the answer; a new setting
// that affects the computed value has to be added here.
bool JxMeasurement::IsOnlyChangeName(_OneMeasureSettings a, _OneMeasureSettings b)
{
    return a.flag0 == b.flag0 && a.rangeStart == b.rangeStart && a.rangeEnd == b.rangeEnd &&
           a.usePosition == b.usePosition && a.position == b.position && a.source1 == b.source1 &&
           a.type == b.type && a.twoSources == b.twoSources && a.source2 == b.source2 &&
           std::equal(a.levels1, a.levels1 + 3, b.levels1) && std::equal(a.levels2, a.levels2 + 3, b.levels2) &&
           std::equal(a.levelModes1, a.levelModes1 + 3, b.levelModes1) &&
           std::equal(a.levelModes2, a.levelModes2 + 3, b.levelModes2) && a.edge1 == b.edge1 && a.edge2 == b.edge2 &&
           a.edgePassCount == b.edgePassCount && a.direction == b.direction && a.allEdges == b.allEdges;
}

void JxMeasurement::PrintDebugInfo(QString) {}
