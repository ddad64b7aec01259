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

// Palette indices in the order of enum Pair, so the two must change together. They are fixed:
// colours chosen in settings word 0 affect the labels but not the report.
constexpr int kPairs[5] = {5, 1, 11, 14, 7};
enum Pair { kHumidityPair, kTemperaturePair, kOkPair, kErrorPair, kBlankPair };

} // namespace

void VoHTSensor::BuildReport(_PLUGINCFG *cfg)
{
    RunReport(*this, cfg, false, [&](ReportWriter &w) { writeReport(w, cfg); });
}

// Walks the stored records in order, collecting cell texts until a line is complete. Record kinds
// drive it, while failed makes the first timing error decide the whole line.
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
    // The same bits as kCalculationField and kUnitField: word 1 = 5 means calculation 1 and unit
    // 1, Fahrenheit.
    const uint32_t calculation = (word1 >> 2) & 1, unit = word1 & 3;
    ProgressGate progress = ProgressGate::Pass(cfg, range.start, range.end, 1);
    // The line in making: it goes to the writer only once six records of it were counted.
    struct Cell {
        bool set = false;
        int pair = 0;
        char text[64] = {};
    } cells[3];
    int64_t clock = 0;
    bool clocked = false;
    int counted = 0;
    bool failed = false;
    // Formats into the cell rather than the writer, so a later timing error can still replace what
    // the line holds. Text beyond 63 characters is cut.
    const auto put = [&](int column, int pair, const char *format, auto... values) {
        cells[column].set = true;
        cells[column].pair = pair;
        std::snprintf(cells[column].text, sizeof cells[column].text, format, values...);
    };
    // Starts at record 1, since record 0 is the leading stretch the decoder stores before any
    // edge.
    ReportWalk::ForEachRecord(cfg, 1, [&] { return Codes().Count(); }, [&](int64_t e) {
        const int64_t at = Positions().Get(e);
        if (!progress.Step(at))
            return false;
        const uint32_t code = Codes().Get(e), v = code & 0xFFFF, c = code & 0xFF;
        switch (KindOf(code)) {
        case 0xA:
            clock = at;
            clocked = true;
            break;
        case 0x8:
        case 0x9:
            break;
        case 0xC:
            // Once the line has failed, later readable fields must not overwrite the error text or
            // the blanked columns.
            if (!failed)
                put(0, kHumidityPair, "%.02lf%% (%04Xh)", ConvertHumidity(v, calculation), v);
            break;
        case 0xD:
            if (failed)
                break;
            if (unit <= 2)
                put(1, kTemperaturePair, "%.02lf %s (%04Xh)", ConvertTemperature(v, calculation, unit),
                    ReportUnit(unit), v);
            else // no unit: the raw word and its code
                put(1, kTemperaturePair, "%u (%04Xh)", v, v);
            break;
        case 0xE:
            if (!failed)
                put(2, kOkPair, "OK: (%02Xh)", c);
            break;
        case 0xF:
            if (!failed)
                put(2, kErrorPair, "Error: (%02Xh)", c);
            break;
        case 0x7:
            if (!failed) {
                // A bad start pulse is stored as a time range record instead of a Start, so as the
                // line's first record it supplies the clock itself. When a later record fails, the
                // Start's clock stays.
                if (counted == 0) {
                    clock = at;
                    clocked = true;
                }
                // All three columns are replaced, including values already collected: a good
                // humidity followed by a bad temperature leaves only the error text.
                put(0, kErrorPair, "%s", "Time Range Error");
                put(1, kBlankPair, "%s", "");
                put(2, kBlankPair, "%s", "");
                failed = true;
            }
            break;
        // Stretches return before the count, as they belong to no transaction.
        default:
            return true;
        }
        // Start, Echo, humidity, temperature, checksum and End make six. Time range records count
        // too, so a failed transaction with its End also closes on its sixth record.
        if (++counted == 6) {
            if (clocked)
                w.SetClock(clock);
            // Clearing set keeps this line's text out of the next one when a column gets no value
            // there.
            for (int col = 0; col < 3; ++col)
                if (cells[col].set) {
                    w.SetColumnColor(col, cells[col].pair);
                    w.SetColumnText(col, cells[col].text);
                    cells[col].set = false;
                }
            w.FlushLine();
            counted = 0;
            failed = false;
        }
        return true;
    });
}
