// The waveform window's data exports: the sample table (CSV and text), the MATLAB script of
// arrays and the picture of its waveforms.
#include "apps/scopeapp/waveform/parts/WfmExports.h"

#include "apps/scopeapp/files/SaveAsSetting.h"
#include "common/scope/wave/WaveBase.h"

#include <QTextStream>

#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Turns the window's current acquisition into output: a sample table, a script of arrays, or a
// pixmap. The two sample writers first call makePlan, which fixes the row range, the exported
// channels and the unit scales. They then walk the rows through sampleTime and sampleValue and
// format each figure with number. They write to a stream the caller supplies, add to the caller's
// percent as rows pass, and test the cancel flag between rows. The picture takes a separate path
// and uses no plan.
const char *const kTimeUnits[] = {"ps", "ns", "us", "ms", "s"};
const char *const kVoltUnits[] = {"uV", "mV", "V", "kV"};

// The unit is an index into the table, so its order must match the power of 1000 that makePlan
// derives from the same setting. An index outside 0 to 4 gives an empty text instead of reading
// past the table.
QString timeUnitText(int unit)
{
    return QString::fromLatin1(unit >= 0 && unit < 5 ? kTimeUnits[unit] : "");
}

QString voltUnitText(int unit)
{
    return QString::fromLatin1(unit >= 0 && unit < 4 ? kVoltUnits[unit] : "");
}

// One exported channel: its number, its view and its calibration.
struct ExportChannel
{
    int channel = 0;
    std::unique_ptr<WaveBase> wave;
    WaveScaleRecord scale;
};

// What every sample writer reads of the acquisition: the exported channels in channel order,
// the view giving the time stamps, the time reference and the row range.
struct ExportPlan
{
    WAVE_DATA data;
    std::vector<ExportChannel> channels;
    std::unique_ptr<WaveBase> timeWave;
    int64_t first = 0;
    int64_t count = 0;
    double timeScale = 1;   // ps per time unit
    double voltScale = 1;   // written units per volt
};

// False without an acquisition or without channels.
bool makePlan(const WfmSubWnd &window, const SAVEAS_SETTING &settings, ExportPlan &plan)
{
    int64_t last = 0;
    // Only the count and the first row are kept from the range. The writers compute each row as
    // first + k, so they do not depend on whether the last index is inclusive.
    plan.count = window.sampleRange(settings.iRange, plan.first, last);
    plan.data = window.sharedWaveData();
    if (!plan.data.dataPresent || plan.data.analogCodes.isEmpty())
        return false;
    const CtrlPanelParam param = window.ctrlParam(WfmSubWnd::kScopeMode);
    for (int c = 0; c < plan.data.analogCodes.size(); ++c) {
        if (plan.data.analogCodes[c] == 0)
            continue;
        // The time view comes from the first channel that has data, before the selection is
        // tested. The table therefore has time stamps even when that channel itself is not
        // exported.
        if (!plan.timeWave)
            plan.timeWave.reset(plan.data.CreateWave(c));
        // The settings hold words for kChannels channels only. The index test comes first so that
        // a longer acquisition never reads past that array.
        const bool off = c < CtrlPanelParam::kChannels && (uint64_t(param.i64ChannelWord[c]) & CtrlPanelParam::kChannelOff);
        if (!settings.selectsChannel(c) || off)
            continue;
        ExportChannel ch;
        ch.channel = c;
        ch.wave.reset(plan.data.CreateWave(c));
        ch.scale = plan.data.scaleRecords.value(c);
        if (ch.wave)
            plan.channels.push_back(std::move(ch));
    }
    // Times are in ps, so each unit step is a factor of 1000: unit 0 divides by 1, unit 1 (ns) by
    // 1000, unit 3 (ms) by 1e9. Volts run the other way from uV: unit 0 multiplies by 1e6, unit 1
    // (mV) by 1000, unit 2 by 1, unit 3 (kV) by 0.001.
    plan.timeScale = std::pow(10.0, 3 * settings.iTimeUnit);
    plan.voltScale = 1e6 * std::pow(10.0, -3 * settings.iVoltUnit);
    return true;
}

// The offset is added in volts before the probe factor, so the factor scales both. With code 138,
// zero code 128, 0.01 V per code, offset 0 and factor 10, the result is 1 V, written as 1000 when
// the unit is mV.
double sampleValue(const ExportPlan &plan, const ExportChannel &ch, int64_t index)
{
    const WaveScaleRecord &s = ch.scale;
    const double code = ch.wave->GetSample(int(index));
    return s.probeFactor * (s.voltsPerCode * (code - s.zeroCode) + s.offset) * plan.voltScale;
}

// The fine trigger offset is taken off while the value is still in ps, and only then is it scaled:
// 2600 ps with an offset of 100 gives 2.5 in ns.
double sampleTime(const ExportPlan &plan, const WaveBase &wave, int64_t index)
{
    return (wave.IndexToTime(index) - double(plan.data.trigFineOffset)) / plan.timeScale;
}

// The C library's "%.Ng" without the process locale's decimal mark.
inline QLatin1String number(QByteArray &buffer, double value, int digits)
{
    if (buffer.size() < 64)
        buffer.resize(64);
    const auto r = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general, digits);
    return QLatin1String(buffer.constData(), int(r.ptr - buffer.constData()));
}

// An identifier Octave and MATLAB accept: other characters become "_", a leading digit gets a
// letter before it.
QString arrayName(const QString &label)
{
    QString name;
    name.reserve(label.size() + 1);
    for (const QChar c : label) {
        const ushort u = c.unicode();
        const bool ok = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_';
        name.append(ok ? c : QLatin1Char('_'));
    }
    const ushort head = name.isEmpty() ? 0 : name[0].unicode();
    if (!name.isEmpty() && !((head >= 'a' && head <= 'z') || (head >= 'A' && head <= 'Z')))
        name.prepend(QLatin1Char('L'));
    return name;
}

} // namespace

WfmExports::WfmExports(WfmSubWnd &window) : WfmPart(window) {}

// An empty result means no name is set or the channel has no settings slot; the writers then fall
// back to "Ch" and the number counted from 1. The length is bounded by kNameSize because a name
// that fills the array may have no terminating zero.
QString WfmExports::channelLabel(int channel) const
{
    if (channel < 0 || channel >= CtrlPanelParam::kChannels)
        return QString();
    const CtrlPanelParam param = m_wnd.ctrlParam(WfmSubWnd::kScopeMode);
    const char *text = param.szChannelName[channel];
    return QString::fromUtf8(text, int(strnlen(text, CtrlPanelParam::kNameSize)));
}

// The header goes out before the plan's result is tested, so a call without data still writes the
// header line and then returns false. A cancelled export stops between rows and returns true, so
// the caller must look at its own flag to tell the two apart.
bool WfmExports::saveSampleTable(const SAVEAS_SETTING &settings, QTextStream &stream, std::atomic<double> &percent,
                                const std::atomic<bool> &cancel, QChar separator)
{
    ExportPlan plan;
    const bool planned = makePlan(m_wnd, settings, plan);
    const QString timeUnit = timeUnitText(settings.iTimeUnit);
    const QString voltUnit = voltUnitText(settings.iVoltUnit);
    // Every column but a leading channel 1 begins with the separator, so a table without the
    // time column and without channel 1 has an empty first column.
    auto lead = [&](const ExportChannel &ch) {
        if (settings.fIncludeTime || ch.channel != 0)
            stream << separator;
    };
    if (settings.fIncludeHeader) {
        if (settings.fIncludeTime)
            stream << WfmSubWnd::tr("Timestamp (%1)").arg(timeUnit);
        for (const ExportChannel &ch : plan.channels) {
            lead(ch);
            const QString label = channelLabel(ch.channel);
            stream << (label.isEmpty() ? QStringLiteral("Ch %1 (%2)").arg(ch.channel + 1).arg(voltUnit)
                                       : QStringLiteral("%1 (%2)").arg(label, voltUnit));
        }
        stream << "\r\n";
    }
    if (!planned)
        return false;
    // Progress moves by 8 each time a tenth of the rows is done: 250 rows give a step every 25
    // rows, 80 in total. Below 10 rows tenth is 0, which also guards the modulo further down.
    const int64_t tenth = plan.count >= 10 ? plan.count / 10 : 0;
    // Each row is made in one buffer and handed to the stream once: the stream's cost per call
    // outweighs the formatting.
    QByteArray buffer;
    QString row;
    const bool leadFirst = settings.fIncludeTime;
    for (int64_t k = 0; k < plan.count && !cancel; ++k) {
        const int64_t index = plan.first + k;
        row.clear();
        // Without a time view the cell stays empty, but the separators still follow fIncludeTime,
        // so the values stay under their headings.
        if (settings.fIncludeTime && plan.timeWave) {
            row += number(buffer, sampleTime(plan, *plan.timeWave, index), 12);
            if (settings.fIncludeUnit)
                row += timeUnit;
        }
        for (const ExportChannel &ch : plan.channels) {
            if (leadFirst || ch.channel != 0)
                row += separator;
            row += number(buffer, sampleValue(plan, ch, index), 9);
            if (settings.fIncludeUnit)
                row += voltUnit;
        }
        row += QLatin1String("\r\n");
        stream << row;
        if (tenth > 0 && (k + 1) % tenth == 0)
            percent = percent + 8.0;
    }
    return true;
}

// Writes one bracketed array per channel, one channel after the other, so the rows are walked once
// for each array. Cancelling leaves the loops but still closes the open bracket, and the result is
// true as in the table export.
bool WfmExports::saveMatlabFile(const SAVEAS_SETTING &settings, QTextStream &stream, std::atomic<double> &percent,
                               const std::atomic<bool> &cancel)
{
    ExportPlan plan;
    if (!makePlan(m_wnd, settings, plan))
        return false;
    const int64_t tenth = plan.count >= 10 ? plan.count / 10 : 0;
    // The share of one tenth depends on all channels of the acquisition: with 4 channels a step is
    // 2, so each exported channel adds about 20. makePlan has already refused an empty list, so
    // the division is by at least 1.
    const double step = 8.0 / plan.data.analogCodes.size();
    QByteArray buffer;
    bool firstChannel = true;
    for (ExportChannel &ch : plan.channels) {
        if (cancel)
            break;
        // The time array is written inside the channel loop, using the first exported channel's
        // own view, so a script without channels has no time array either.
        if (firstChannel && settings.fIncludeTime) {
            stream << "Timestamp=[";
            for (int64_t k = 0; k < plan.count && !cancel; ++k) {
                if (k)
                    stream << ',';
                stream << number(buffer, sampleTime(plan, *ch.wave, plan.first + k), 12);
            }
            stream << "];\r\n";
        }
        firstChannel = false;
        const QString label = channelLabel(ch.channel);
        stream << (label.isEmpty() ? QStringLiteral("Ch_%1=[").arg(ch.channel + 1)
                                   : QStringLiteral("%1=[").arg(arrayName(label)));
        for (int64_t k = 0; k < plan.count && !cancel; ++k) {
            if (k)
                stream << ',';
            stream << number(buffer, sampleValue(plan, ch, plan.first + k), 9);
            if (tenth > 0 && (k + 1) % tenth == 0)
                percent = percent + step;
        }
        stream << "];\r\n";
        // The view is released as soon as its array is written, so the views do not all stay alive
        // until the end.
        ch.wave.reset();
    }
    return true;
}

bool WfmExports::renderPicture(const SAVEAS_SETTING &settings, QPixmap &picture)
{
    // The base value has its two lowest bits clear, so adding 2 and 1 works like setting bits:
    // with both options the flags are 0x8007.
    int flags = 0x8004;
    if (settings.iReportOption & REPORT_INC_MATH)
        flags += 2;
    if (settings.iReportOption & REPORT_INC_DECODE)
        flags += 1;
    // The size of the incoming pixmap is the requested size. If nothing could be drawn, the
    // caller's pixmap stays as it was and the result is still true.
    const QSize size = picture.size();
    const QPixmap drawn = m_wnd.GetPixmap(flags, settings.fInvertBackground, size.width(), size.height());
    if (!drawn.isNull())
        picture = drawn;
    return true;
}
