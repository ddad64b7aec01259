// The ISELED report: one line a packet, clocked at its first bit, with its direction, instruction,
// address, data and CRC as received.
#include "plugins/dec_digitalled/DigitalLedSettings.h"
#include "plugins/dec_digitalled/VoDigitalLED.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/report/ReportRun.h"
#include "plugins/framework/report/ReportWalk.h"
#include "plugins/framework/report/ReportWriter.h"
#include "plugins/framework/samples/ProgressGate.h"

#include <cstdio>

namespace {

// Pairs 0 to 7 belong to the label colours, so a value of DigitalLed::Colour serves directly as a
// pair number. Another colour would need these two moved up.
constexpr int kPlainPair = 8, kErrorPair = 9;
// The order must match that of DigitalLed::ColumnTitles. Some names also exist among the colours
// with other values: the data column is 3 but the data colour is 5, hence the qualified names
// below.
enum Column { kStream, kInstr, kAddr, kData, kCrc, kColumnCount };

void setPair(ReportWriter &w, int pair, int paletteIndex)
{
    w.SetColorPair(pair, CColorPicker::GetTextColor(paletteIndex), CColorPicker::GetColor(paletteIndex));
}

} // namespace

void VoDigitalLED::BuildReport(_PLUGINCFG *cfg)
{
    RunReport(*this, cfg, false, [&](ReportWriter &w) { writeReport(w, cfg); });
}

void VoDigitalLED::writeReport(ReportWriter &w, _PLUGINCFG *cfg)
{
    // The decode always writes a separator at sample 0 first. When that is the only record no
    // packet was found, and not even a header is written.
    if (Codes().Count() == 1)
        return;
    for (int k = 0; k < DigitalLed::kColourCount; ++k)
        setPair(w, k, DigitalLed::ColourIndex(cfg, k));
    setPair(w, kPlainPair, 7);
    setPair(w, kErrorPair, 14);
    int column = 0;
    for (const std::string &title : DigitalLed::ColumnTitles(cfg))
        w.SetColumnName(column++, title.c_str());
    w.WriteHeader();
    // Sets the plain colours for the first line; the same call after each flush does it for the
    // next.
    w.SetColumnsColor(0, kColumnCount, kPlainPair);

    const SampleRange range = DigitalLed::Range(cfg);
    ProgressGate progress = ProgressGate::Pass(cfg, range.start, range.end, 1);
    // The capture-end separator is left out: it closes the last record and shows nothing.
    ReportWalk::ForEachRecord(cfg, 1, [&] { return Codes().Count(); }, [&](int64_t i) {
        const int64_t position = Positions().Get(i);
        if (!progress.Step(position))
            return false;
        const uint32_t code = Codes().Get(i);
        char text[16];
        // Formats a value and colours its cell. The longest text is eight hex digits, which fits
        // the buffer.
        auto put = [&](int col, int pair, const char *format, uint32_t value) {
            const int length = std::snprintf(text, sizeof text, format, value);
            w.SetColumnPlain(col, text, length);
            w.SetColumnColor(col, pair);
        };
        // Tested before the switch because the 30 data bits cover the bits that hold the kind in
        // other records.
        if (code & kData30) {
            put(kData, DigitalLed::kData, "%08X", code & 0x3FFFFFFF);
            return true;
        }
        switch ((code >> 24) & 0xF) {
        case 0x8: put(kData, DigitalLed::kData, "%04X", code & 0xFFFFFF); break;
        case 0x9: put(kCrc, DigitalLed::kCrc, "%02X", code & 0xFFFFFF); break;
        case 0xA: put(kCrc, DigitalLed::kCrc, "%03X", code & 0xFFFFFF); break;
        case 0xB: put(kAddr, DigitalLed::kAddress, "%04X", code & 0xFFFFFF); break;
        case 0xC: put(kInstr, DigitalLed::kInstruction, "%02X", code & 0xFFFFFF); break;
        case 0xE:
            // The direction is the first record the decoder writes for a packet, stamped at its
            // first bit, so the clock is set here and in the other direction's case only.
            w.SetClock(position);
            w.SetColumnPlain(kStream, "UP", 2);
            w.SetColumnColor(kStream, DigitalLed::kUpstream);
            break;
        case 0xF:
            w.SetClock(position);
            w.SetColumnPlain(kStream, "Down", 4);
            w.SetColumnColor(kStream, DigitalLed::kDownstream);
            break;
        case 0x7:
            // The end record follows all fields of its packet, so flushing here gives one line for
            // each packet. The colours are then reset, because a packet without an instruction or
            // CRC would not repaint those cells itself.
            w.FlushLine();
            w.SetColumnsColor(0, kColumnCount, kPlainPair);
            break;
        default: break; // frequency sync, separators
        }
        return true;
    });
}
