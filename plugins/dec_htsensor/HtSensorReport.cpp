// The humidity and temperature sensor report: a line per transaction, stamped at its Start, with
// the humidity, the temperature and the checksum verdict. A line is written once six records of
// a transaction were counted, so a transaction without End is written after the next Start.
#include "plugins/dec_htsensor/HtSensorDecoder.h"
#include "plugins/dec_htsensor/HtSensorLabels.h"
#include "plugins/dec_htsensor/HtSensorSettings.h"
#include "plugins/dec_htsensor/VoHTSensor.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/report/ReportRun.h"
#include "plugins/framework/report/ReportWalk.h"
#include "plugins/framework/samples/ProgressGate.h"

#include <cstdio>

namespace {

constexpr int kPairs[5] = {5, 1, 11, 14, 7};
enum Pair { kHumidityPair, kTemperaturePair, kOkPair, kErrorPair, kBlankPair };

} // namespace

void VoHTSensor::BuildReport(_PLUGINCFG *cfg)
{
    RunReport(*this, cfg, false, [&](ReportWriter &w) { writeReport(w, cfg); });
}

void VoHTSensor::writeReport(ReportWriter &w, _PLUGINCFG *cfg)
{
    using namespace HtSensor;
    const char *titles[3] = {"Humidity(RH)", "Temperature", "Checksum"};
    for (int c = 0; c < 3; ++c)
        w.SetColumnName(c, titles[c]);
    for (int p = 0; p < 5; ++p)
        w.SetColorPair(p, CColorPicker::GetTextColor(kPairs[p]), CColorPicker::GetColor(kPairs[p]));
    w.WriteHeader();

    const SampleRange range = Range(cfg);
    const uint32_t word1 = cfg->dwSettings[1];
    const uint32_t calculation = (word1 >> 2) & 1, unit = word1 & 3;
    ProgressGate progress = ProgressGate::Pass(cfg, range.start, range.end, 1);
    int counted = 0;
    bool failed = false;
    char t[128];
    ReportWalk::ForEachRecord(cfg, 1, [&] { return Codes().Count(); }, [&](int64_t e) {
        const int64_t at = Positions().Get(e);
        if (!progress.Step(at))
            return false;
        const uint32_t code = Codes().Get(e), v = code & 0xFFFF, c = code & 0xFF;
        switch (KindOf(code)) {
        case 0xA:
            w.SetClock(at);
            ++counted;
            break;
        case 0x8:
        case 0x9:
            ++counted;
            break;
        case 0xC:
            if (!failed) {
                std::snprintf(t, sizeof t, "%.02lf%% (%04Xh)", ConvertHumidity(v, calculation), v);
                w.SetColumnColor(0, kHumidityPair);
                w.SetColumnText(0, t);
            }
            ++counted;
            break;
        case 0xD:
            if (!failed) {
                if (unit <= 2)
                    std::snprintf(t, sizeof t, "%.02lf %s (%04Xh)", ConvertTemperature(v, calculation, unit),
                                  ReportUnit(unit), v);
                else // no unit: the raw word and its code
                    std::snprintf(t, sizeof t, "%u (%04Xh)", v, v);
                w.SetColumnColor(1, kTemperaturePair);
                w.SetColumnText(1, t);
            }
            ++counted;
            break;
        case 0xE:
        case 0xF:
            if (!failed) {
                std::snprintf(t, sizeof t, KindOf(code) == 0xE ? "OK: (%02Xh)" : "Error: (%02Xh)", c);
                w.SetColumnColor(2, KindOf(code) == 0xE ? kOkPair : kErrorPair);
                w.SetColumnText(2, t);
            }
            ++counted;
            break;
        case 0x7:
            if (!failed) {
                if (counted == 0)
                    w.SetClock(at);
                for (int col = 0; col < 3; ++col) {
                    w.SetColumnText(col, "");
                    w.SetColumnColor(col, kBlankPair);
                }
                w.SetColumnColor(0, kErrorPair);
                w.SetColumnText(0, "Time Range Error");
                failed = true;
            }
            ++counted;
            break;
        default:
            return true;
        }
        if (counted == 6) {
            w.FlushLine();
            counted = 0;
            failed = false;
        }
        return true;
    });
}
