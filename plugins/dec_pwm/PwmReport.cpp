// The PWM report: one line per measured period (frequency, duty, period, revolutions per minute),
// or in the speed-curve mode one line per pulse record with a column per curve.
#include "plugins/dec_pwm/PwmSettings.h"
#include "plugins/dec_pwm/VoPWM.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/dialog/DecodeRangeChoice.h"
#include "plugins/framework/report/ReportRun.h"
#include "plugins/framework/report/ReportWalk.h"
#include "plugins/framework/samples/ProgressGate.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

std::string reportText(const char *format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The frequency column and the period in seconds of a frequency in Hz; unit 0 s, 1 ms, 2 us.
void frequencyTexts(uint64_t hz, int unit, std::string *frequency, std::string *period, double *seconds)
{
    // Each band works in its own unit and converts to seconds at the end. 2500 Hz becomes 0.4 ms,
    // so the texts are "2.500 KHz" and, for unit 2, "400.000 us", with 0.0004 in seconds.
    const double m = double(hz);
    if (hz >= 1000000) {
        const double us = 1.0 / (m / 1000000.0);
        *frequency = reportText("%.3f MHz", m / 1000000.0);
        *period = unit == 0 ? reportText("%.6f s", us / 1000000.0)
                  : unit == 1 ? reportText("%.3f ms", us / 1000.0)
                              : reportText("%.3f us", us);
        *seconds = us / 1000000.0;
    } else if (hz >= 1000) {
        const double ms = 1.0 / (m / 1000.0);
        *frequency = reportText("%.3f KHz", m / 1000.0);
        *period = unit == 0 ? reportText("%.6f s", ms / 1000.0)
                  : unit == 1 ? reportText("%.3f ms", ms)
                              : reportText("%.3f us", ms * 1000.0);
        *seconds = ms / 1000.0;
    } else if (hz > 0) {
        // Below 1 kHz a period is longer than 1 ms, so three decimals of a second still show it:
        // 50 Hz gives "0.020 s". The faster bands print six.
        const double s = 1.0 / m;
        *frequency = reportText("%.3f Hz", m);
        *period = unit == 0 ? reportText("%.3f s", s) : unit == 1 ? reportText("%.3f ms", s * 1000.0) : reportText("%.3f us", s * 1000000.0);
        *seconds = s;
    } else {
        // Empty texts tell reportPass to leave both columns alone, and 0 seconds adds nothing to a
        // revolution.
        frequency->clear();
        period->clear();
        *seconds = 0;
    }
}

// Takes the length of one revolution in seconds and rounds to the nearest whole RPM: 0.041 s gives
// 1463.41, then 14639, then 1463.
std::string rpmText(double sum)
{
    char text[32];
    const int64_t rpm = VoPWM::WholeSigned((60.0 / sum) * 10.0 + 5.0) / 10;
    std::snprintf(text, sizeof text, "%" PRId64, rpm);
    return text;
}

} // namespace

// The sign comes from the kPositive bit alone and the magnitude from SpeedFrequency, so 1500 Hz
// without that bit reads "-1.500 KHz". Composed codes are stored with the bit set and show no
// minus.
std::string FormatSignedFrequency(uint32_t code)
{
    const double value = double(VoPWM::SpeedFrequency(code));
    const char *sign = (code & VoPWM::kPositive) ? "" : "-";
    char text[64];
    if (value >= 1000000.0)
        std::snprintf(text, sizeof text, "%s%.3f MHz", sign, value / 1000000.0);
    else if (value >= 1000.0)
        std::snprintf(text, sizeof text, "%s%.3f KHz", sign, value / 1000.0);
    else
        std::snprintf(text, sizeof text, "%s%.3f Hz", sign, value);
    return text;
}

void VoPWM::BuildReport(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    if (m_rate == 0 || m_last == m_first) {
        // The fresh decoder of an outside host's report decoded nothing: its range from the block.
        DecodeRangeRule rule;
        // RunDecode uses the same end rule, so both resolve the same range from the same settings.
        rule.end0 = DecodeRangeRule::End0::kCaptureEndLess1;
        const SampleRange range = ResolveDecodeRange(cfg, Pwm::Word(cfg, 0), 0, 4, rule);
        m_first = range.start;
        m_last = range.end;
    }
    RunReport(*this, cfg, false, [&](ReportWriter &w) {
        // The speed bit alone picks the layout here, while RunDecode also wants the curve row and
        // the frequency curve switched on. The settings have to keep these together for the stored
        // codes to fit the columns.
        if (Pwm::SpeedMode(cfg))
            speedReportPass(w, cfg);
        else
            reportPass(w, cfg);
    });
}

// Reads the store as pairs: an even index holds the frequency code, the next odd index the duty in
// thousandths of a percent. The line is written at the odd one. Periods are added up until one
// revolution is complete, which then gives the RPM.
void VoPWM::reportPass(ReportWriter &w, _PLUGINCFG *cfg)
{
    const int cycles = Pwm::CyclesPerRevolution(cfg);
    const int unit = int(Pwm::kPeriodUnit.get(cfg));
    const char *const names[4] = {"Frequency", "Duty Cycle", "Period", "RPM"};
    for (int c = 0; c < 4; ++c)
        w.SetColumnName(c, names[c]);
    for (int k = 0; k < 10; ++k) {
        const int colour = Pwm::DecileColour(cfg, k);
        w.SetColorPair(k, CColorPicker::GetTextColor(colour), CColorPicker::GetColor(colour));
    }
    // Pairs 0 to 9 belong to the duty deciles, so the other columns take pair 10.
    w.SetColorPair(10, CColorPicker::GetTextColor(7), CColorPicker::GetColor(7));
    w.WriteHeader();

    ProgressGate progress = ProgressGate::Pass(cfg, m_first, m_last, 1);
    double sum = 0;
    int count = 0;
    uint32_t first = kNoValue;
    std::string frequency, period;
    // A line's period repeats from one period to the next: its texts are made once per frequency.
    uint64_t textHz = UINT64_MAX;
    double seconds = 0;
    // A sum of periods is not negative, so -1 forces the first text to be made.
    double rpmSum = -1;
    std::string rpm;
    auto putRpm = [&](double total) {
        if (total != rpmSum) {
            rpm = rpmText(total);
            rpmSum = total;
        }
        w.SetColumnPlain(3, rpm.data(), int(rpm.size()));
    };
    // Frequency, period and RPM keep their pair from line to line.
    w.SetColumnColor(0, 10);
    w.SetColumnColor(2, 10);
    w.SetColumnColor(3, 10);
    // Positions and codes pair up; the end record (one position, two codes) writes no line.
    ReportWalk::ForEachRecord(cfg, 1, [&] { return Positions().Count(); }, [&](int64_t j) {
        const int64_t x = Positions().Get(j);
        // An empty range has no span to measure progress against, so progress is only raised to
        // 500.
        if (m_last == m_first) {
            if (PluginLoadProgress(cfg) < 500)
                PluginStoreProgress(cfg, 500);
        } else {
            progress.At(x);
        }
        const uint32_t code = Codes().Get(j);
        if ((j & 1) == 0) {
            first = code;
            return true;
        }
        // Placeholder pairs, from the start of the decode or for a hidden 0 % period, write no
        // line.
        if (first == kNoValue)
            return true;
        w.SetClock(x);
        const uint64_t hz = DutyFrequency(first);
        if (hz != textHz) {
            frequencyTexts(hz, unit, &frequency, &period, &seconds);
            textHz = hz;
        }
        // A steady line is stored as 100 and 100000: its frequency is 0, the texts are empty and
        // the line shows just the duty.
        if (!frequency.empty()) {
            w.SetColumnPlain(0, frequency.data(), int(frequency.size()));
            w.SetColumnPlain(2, period.data(), int(period.size()));
        }
        const uint32_t d0 = first & 0xFF;
        // With 4 cycles per revolution and periods of 10 ms, the fourth line gets 60 / 0.04 = 1500
        // RPM and both counters start again. The lines before it put no RPM.
        if (d0 > 0 && d0 < 100) {
            ++count;
            sum += seconds;
            if (count == cycles) {
                putRpm(sum);
                sum = 0;
                count = 0;
            }
        } else if (seconds != 0) {
            // A period whose whole percent is 0 or 100 still counts towards the revolution if it
            // has a frequency, but shows dashes until the revolution is complete.
            ++count;
            sum += seconds;
            if (count == cycles) {
                putRpm(sum);
                sum = 0;
                count = 0;
            } else {
                w.SetColumnText(3, "---");
            }
        }
        // "%u.%03u" of the thousandths, written digit by digit.
        char duty[16];
        char *end = duty + sizeof duty;
        char *at = end;
        // Digits go in from the right. The fixed three steps keep leading zeros and the do loop
        // writes at least one digit: 5007 gives "5.007" and 250 gives "0.250".
        uint32_t v = code % 1000;
        for (int d = 0; d < 3; ++d, v /= 10)
            *--at = char('0' + v % 10);
        *--at = '.';
        v = code / 1000;
        do {
            *--at = char('0' + v % 10);
            v /= 10;
        } while (v != 0 && at > duty);
        w.SetColumnPlain(1, at, int(end - at));
        // 33333 picks pair 3; 100000 gives 10, the pair of the other columns.
        w.SetColumnColor(1, int(std::min<uint32_t>(code / 10000, 10)));
        w.FlushLine();
        return true;
    });
}

// Writes one line per merged curve record, in the column of the curve it is tagged with. The
// composed records lie behind all merged ones in the store, so they are not walked but looked up
// beside their partner.
void VoPWM::speedReportPass(ReportWriter &w, _PLUGINCFG *cfg)
{
    const uint32_t speedWord = Pwm::Word(cfg, 3);
    const bool composed = speedWord & Pwm::kComposedOn;
    for (int k = 0; k < 3; ++k) {
        const int colour = Pwm::CurveColour(speedWord, k);
        w.SetColorPair(k, CColorPicker::GetTextColor(colour), CColorPicker::GetColor(colour));
    }
    w.SetColorPair(3, CColorPicker::GetTextColor(13), CColorPicker::GetColor(13));
    // -1 marks a curve without a column. With only curve 3 and the composed curve added, the
    // columns are 0, -1, 1 and the composed one is 2.
    int column[3] = {0, -1, -1};
    int composedColumn = -1;
    int columns = 1;
    w.SetColumnName(0, "Frequency (Curve1)");
    w.SetColumnColor(0, 0);
    const char *const titles[2] = {"Frequency (Curve2)", "Frequency (Curve3)"};
    for (int k = 1; k < 3; ++k)
        if (speedWord & Pwm::kCurveOn[k]) {
            column[k] = columns;
            w.SetColumnName(columns, titles[k - 1]);
            w.SetColumnColor(columns, k);
            ++columns;
        }
    int64_t start = m_composedStart;
    if (composed) {
        composedColumn = columns;
        w.SetColumnName(columns, "Frequency (Composed)");
        w.SetColumnColor(columns, 3);
        ++columns;
        if (start == 0) {
            // A fresh decoder reads where the composed records begin from the codes.
            const int64_t n = Codes().Count();
            for (int64_t i = 0; i < n && start == 0; ++i)
                if (Codes().Get(i) & kComposed)
                    start = i;
        }
    }
    w.WriteHeader();
    const int64_t total = Codes().Count();
    // The walk stops short of the composed part: of 200 codes with start at 100, the first 100
    // make lines.
    const int64_t leftAtEnd = composed ? total - start : 0;
    const int64_t k = total - leftAtEnd;
    if (k <= 0 && cfg->u64Continue == 0)
        return;
    // From 500 towards 1000 over the lines, never past 1000 whatever the line count.
    ProgressGate progress(cfg, 0, 500, k > 0 ? k : 1, 500, 1000, 1000);
    ReportWalk::ForEachRecord(cfg, leftAtEnd, [&] { return Codes().Count(); }, [&](int64_t i) {
        progress.At(i);
        w.SetClock(Positions().Get(i));
        const uint32_t code = Codes().Get(i);
        // A merged record carries a single curve tag, so the first match ends the search.
        for (int c = 0; c < 3; ++c)
            if ((code & kCurveTag[c]) && column[c] >= 0) {
                w.SetColumnText(column[c], FormatSignedFrequency(code).c_str());
                break;
            }
        // Composed record i was made from merged record i and shares its position; the bound keeps
        // the read inside the store.
        if (composedColumn >= 0 && start + i < total)
            w.SetColumnText(composedColumn, FormatSignedFrequency(Codes().Get(start + i)).c_str());
        w.FlushLine();
        return true;
    });
}
