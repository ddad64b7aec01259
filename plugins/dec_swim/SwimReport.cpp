// The SWIM report: a line per command with its length, address and up to eight data bytes a
// line; with Detail Report the register the address selects and its fields as the data set them.
#include "plugins/dec_swim/SwimRegisters.h"
#include "plugins/dec_swim/SwimSettings.h"
#include "plugins/dec_swim/VoSWIM.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/format/ValueFormat.h"
#include "plugins/framework/report/ReportRun.h"
#include "plugins/framework/report/ReportWalk.h"
#include "plugins/framework/samples/ProgressGate.h"

#include <cstdio>
#include <string>

using namespace Swim;

namespace {

// The first colour pair after the eight of the Colour enum, which occupy 0 to 7. A new Colour
// would collide with it.
constexpr int kPairPlain = 8;
// Must equal the number of titles from ColumnTitles: command, length, three address bytes, eight
// data bytes and the information column make 14. The last of them is number 13.
constexpr int kColumns = 14;
constexpr int kInformation = 13;
// One entry for each value of the three command bits, so the index needs no range check.
const char *const kCommandNames[8] = {"SRST", "ROTF", "WOTF", "Reserved", "Reserved", "Reserved", "Reserved",
                                      "Reserved"};

} // namespace

// Resolves the range again from the settings, since the progress of the report is measured against
// m_start and m_end.
void VoSWIM::BuildReport(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    const SampleRange range = Range(cfg);
    m_start = range.start;
    m_end = range.end;
    RunReport(*this, cfg, false, [&](ReportWriter &w) { reportFrames(w, cfg); });
}

// The gathered bytes are the command, the length and the three address bytes, in that order. Fewer
// than five means that no full address followed, as with a lone SRST, and nothing is written.
void VoSWIM::writeRegisterName(ReportWriter &w, const std::vector<uint8_t> &gathered)
{
    if (gathered.size() < 5)
        return;
    const int reg = RegisterOf(gathered[2], gathered[3], gathered[4]);
    if (reg < 0 || !kRegisters[reg].name[0])
        return;
    w.SetColumnText(kInformation, kRegisters[reg].name);
    w.SetColumnColor(kInformation, kCommandColour);
    w.FlushLine();
    w.SetColumnColor(kInformation, kPairPlain);
}

// The command number is compared with the access of each field, and the data holds at most the
// first eight bytes of the transfer.
void VoSWIM::writeRegisterFields(ReportWriter &w, int command, int reg, const std::vector<uint8_t> &data)
{
    if (reg < 0)
        return;
    const RegisterRow &row = kRegisters[reg];
    w.SetColumnColor(kInformation, kPairPlain);
    for (int i = 0; i < row.fieldCount; ++i) {
        const RegisterField &f = row.fields[i];
        // Stops at the first field whose bytes did not arrive instead of skipping it, so a row
        // must list its fields by ascending last byte. With no data at all only the register name
        // is shown.
        if (f.lastByte >= int(data.size()))
            break;
        // The first byte ends up highest, which is why the bit numbers count from bit 0 of the
        // last byte.
        uint64_t whole = 0;
        for (int b = f.firstByte; b <= f.lastByte; ++b)
            whole = whole << 8 | data[size_t(b)];
        uint64_t value = whole;
        // Shifts the field down and masks it to its width: bits 5 to 1 of 0x22 give 0x11 & 0x1F =
        // 17. A field from bit 0 up to bit 31 is taken whole.
        if (!(f.highBit >= 31 && f.lowBit == 0))
            value = (whole >> f.lowBit) & ((uint64_t(1) << (f.highBit - f.lowBit + 1)) - 1);
        if (value < f.minimum || value > f.maximum || !(f.access == 3 || f.access == command))
            continue;
        char line[512];
        int at;
        if (f.highBit == f.lowBit && f.firstByte == f.lastByte)
            at = std::snprintf(line, sizeof line, "[%d]", f.highBit);
        else
            at = std::snprintf(line, sizeof line, "[%d:%d]", f.highBit, f.lowBit);
        // A field without texts has a count of 0, so its null table is never indexed.
        const char *text = value < uint64_t(f.textCount) ? f.texts[value] : "";
        std::snprintf(line + at, sizeof line - size_t(at), "%s = %d, %s", f.name, int(value), text);
        w.SetColumnText(kInformation, line);
        w.FlushLine();
    }
}

void VoSWIM::reportFrames(ReportWriter &w, _PLUGINCFG *cfg)
{
    if (Codes().Count() == 1)
        return;
    // Pair numbers equal the Colour values, which lets the code below pass a Colour straight to
    // SetColumnColor.
    for (int p = 0; p < kColourCount; ++p) {
        const int index = ColourIndex(cfg, p);
        w.SetColorPair(p, CColorPicker::GetTextColor(index), CColorPicker::GetColor(index));
    }
    w.SetColorPair(kPairPlain, CColorPicker::GetTextColor(7), CColorPicker::GetColor(7));
    const std::vector<std::string> titles = ColumnTitles(cfg);
    for (size_t c = 0; c < titles.size(); ++c)
        w.SetColumnName(int(c), titles[c].c_str());
    w.WriteHeader();
    auto plain = [&] {
        for (int c = 0; c < kColumns; ++c)
            w.SetColumnColor(c, kPairPlain);
    };
    plain();
    const bool detail = Detail(cfg);

    // Two legend lines come before the frames: the first shows the parity error colour, the second
    // explains the star.
    w.SetClock(0);
    w.SetColumnColor(kInformation, kParityColour);
    w.SetColumnText(kInformation, "Parity Error");
    w.FlushLine();
    w.SetClock(0);
    w.SetColumnColor(kInformation, kPairPlain);
    w.SetColumnText(kInformation, "* = NACK / No ACK");
    w.FlushLine();

    std::vector<uint8_t> gathered, data;
    // Stays -1 until a command value arrives; details needs gathered bytes, so it doesn't use the
    // command before that.
    int command = -1;
    int dataCount = 0;
    // True while the current line holds columns that have not been flushed.
    bool pending = false;
    auto details = [&] {
        if (!detail || gathered.empty())
            return;
        writeRegisterName(w, gathered);
        if (gathered.size() >= 5)
            writeRegisterFields(w, command, RegisterOf(gathered[2], gathered[3], gathered[4]), data);
    };
    // The star covers both a refused byte and one whose acknowledge was never seen.
    auto byteText = [&](uint32_t value, uint32_t radix, bool acked) {
        char text[64];
        FormatValueDefault(cfg->dwFlags, value & 0xFF, radix, 8, text, sizeof text);
        std::string s = text;
        if (!acked)
            s += "*";
        return s;
    };

    ProgressGate progress = ProgressGate::Pass(cfg, m_start, m_end, 1);
    ReportWalk::ForEachRecord(cfg, 1, [&] { return Codes().Count(); }, [&](int64_t i) {
        const int64_t position = Positions().Get(i);
        if (!progress.Step(position))
            return false; // a stop, or an empty range
        const uint32_t code = Codes().Get(i);
        const uint32_t kind = code & 0xFF000000u, field = code & 0x00F00000u;
        // A command header is the sign that the previous command is complete. Its line is flushed
        // first and the register lines follow beneath it; gathered and data may be cleared only
        // after details has read them.
        if (kind == kCommand && field == kHeaderField) {
            if (pending || dataCount % 8 != 0) {
                w.FlushLine();
                plain();
                details();
                pending = false;
            }
            gathered.clear();
            data.clear();
            return true;
        }
        // Parity and acknowledge records can be passed over because the value record already
        // carries both results. Pulse trains and end marks have no field bits and drop out here
        // too.
        if (field != kValueField)
            return true;
        const bool acked = (code & (kAckSeen | kAcked)) == (kAckSeen | kAcked);
        const bool parityOk = code & kParityOk;
        const uint32_t value = code & 0xFF;
        switch (kind) {
        case kCommand: {
            command = int(value & 7);
            gathered.assign(1, uint8_t(value));
            w.SetClock(position);
            char text[32];
            std::snprintf(text, sizeof text, "%s(%01X%s)", kCommandNames[command], unsigned(command), acked ? "" : "*");
            w.SetColumnText(0, text);
            w.SetColumnColor(0, parityOk ? kCommandColour : kParityColour);
            dataCount = 0;
            pending = true;
            break;
        }
        case kLength:
            w.SetColumnText(1, byteText(value, kRadixDec, acked).c_str());
            w.SetColumnColor(1, parityOk ? kCommandColour : kParityColour);
            gathered.push_back(uint8_t(value));
            pending = true;
            break;
        case kExtended:
        case kHigh:
        case kLow: {
            const int column = kind == kExtended ? 2 : kind == kHigh ? 3 : 4;
            w.SetColumnText(column, byteText(value, cfg->dwRadix, acked).c_str());
            w.SetColumnColor(column, parityOk ? kCommandColour : kParityColour);
            gathered.push_back(uint8_t(value));
            dataCount = 0;
            pending = true;
            break;
        }
        case kDataByte: {
            // The wrap waits for the ninth byte, so a transfer of exactly eight leaves no empty
            // line behind. The new line takes the time of that byte.
            if (dataCount > 0 && dataCount % 8 == 0) {
                w.FlushLine();
                plain();
                w.SetClock(position);
            }
            // Data columns are 5 to 12: the tenth byte has a dataCount of 9 and lands in column 6.
            const int column = 5 + dataCount % 8;
            w.SetColumnText(column, byteText(value, cfg->dwRadix, acked).c_str());
            w.SetColumnColor(column, parityOk ? kDataColour : kParityColour);
            if (data.size() < 8)
                data.push_back(uint8_t(value));
            ++dataCount;
            pending = true;
            break;
        }
        default:
            break;
        }
        return true;
    });
    // The last command has no header after it to trigger the flush, so its line and details are
    // written here.
    if (pending) {
        w.FlushLine();
        plain();
    }
    details();
}
