/*
 * Names and sizes the report's columns for the current settings, and turns decoder records into
 * short display texts with a colour index. One private column list, built afresh from the
 * settings, feeds both the column names and the shared width table, so the two always agree; the
 * report code computes its own column numbers and has to follow the same order. ConvertLabel
 * switches on the record's kind and looks at up to two following records where a position value
 * spans three. The width table is module-wide state that FillColumnWidths rewrites in place.
 */
#include "plugins/dec_biss/BissLabels.h"

#include "plugins/dec_biss/BissDecoder.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

using namespace Biss;

namespace {

// The widest layout is the master view: 5 header columns, 16 data columns and Information, 22 in
// all. The table has one entry more for the closing 0.
constexpr int kMaxColumns = 5 + 16 + 1;

// Before the first decode: single-cycle data, BiSS-C, split.
int32_t g_widths[kMaxColumns + 1] = {40, 130, 130, 60, 75, 60, 40, 500, 0};

bool registerMode(const cJxBiSSSettings &s)
{
    return s.Mode() == kMasterView || s.Mode() == kSlaveView;
}

struct Column {
    const char *name;
    int32_t width;
};

// The order matters: the report writes its cells by index, so a column added, dropped or moved
// here must be matched in its index sums.
std::vector<Column> columns(const PluginSettingsV2 &settings)
{
    // The wrapper takes a non-const pointer; the cast serves that alone, as this function only
    // reads through it.
    cJxBiSSSettings s(const_cast<PluginSettingsV2 *>(&settings));
    std::vector<Column> out;
    if (registerMode(s)) {
        if (s.Mode() == kMasterView)
            out = {{"CTS", 40}, {"ID(IDS)", 70}, {"ADR(CMD)", 75}, {"Hdr CRC(h)", 90}, {"R/W", 130}};
        else
            out = {{"IDL(h)", 60}, {"R/W", 130}};
        // There are sixteen names, so RegisterColumns() must not exceed 16.
        static const char *const kData[16] = {"D0", "D1", "D2",  "D3",  "D4",  "D5",  "D6",  "D7",
                                              "D8", "D9", "D10", "D11", "D12", "D13", "D14", "D15"};
        for (int k = 0; k < s.RegisterColumns(); ++k)
            out.push_back({kData[k], 75});
        out.push_back({"Information", 500});
        return out;
    }
    // BiSS-C with split data comes to eight columns, BiSS-B with combined data to six.
    if (s.Protocol() == kBissC)
        out.push_back({"CDS", 40});
    if (s.Combine()) {
        out.push_back({"Data", 130});
    } else {
        out.push_back({"Multi-Turn", 130});
        out.push_back({"Single-Turn", 130});
    }
    for (Column c : {Column{"nError", 60}, Column{"nWarning", 75}, Column{"CRC", 60}, Column{"CDM", 40},
                     Column{"Information", 500}})
        out.push_back(c);
    return out;
}

// The format must hold one conversion for an unsigned; a text past 47 characters is cut.
std::string format(const char *f, unsigned v)
{
    char t[48];
    std::snprintf(t, sizeof t, f, v);
    return t;
}

} // namespace

namespace Biss {

std::vector<std::string> ColumnNames(const PluginSettingsV2 &s)
{
    std::vector<std::string> names;
    for (const Column &c : columns(s))
        names.push_back(c.name);
    return names;
}

const int32_t *ColumnWidthTable()
{
    return g_widths;
}

int DataWidth(const cJxBiSSSettings &s)
{
    return s.PositionBits();
}

// Clamped to the position so that the multi-turn rest cannot fall below zero: 24 single-turn bits
// in a 20-bit position give 20 and 0.
int SingleTurnWidth(const cJxBiSSSettings &s)
{
    return std::min(s.SingleTurnBits(), s.PositionBits());
}

// The bits left over from the single-turn part: a 36-bit position with 24 single-turn bits leaves
// 12.
int MultiTurnWidth(const cJxBiSSSettings &s)
{
    return s.PositionBits() - SingleTurnWidth(s);
}

// A value above 32 bits goes to the formatter as two halves: 0x100000002 is passed as low 2 and
// high 1.
std::string FormatWide(uint64_t value, uint32_t radix, int bits)
{
    char t[96] = {};
    if (value > 0xFFFFFFFFull)
        FwFormatValue64(uint32_t(value), uint32_t(value >> 32), radix, bits, t, int32_t(sizeof t));
    else
        FwFormatValue(uint32_t(value), radix, bits, t, int32_t(sizeof t));
    return t;
}

const char *ProtocolName(const cJxBiSSSettings &s)
{
    return s.Protocol() == kBissB ? "BiSS-B" : "BiSS-C";
}

} // namespace Biss

void FillColumnWidths(const PluginSettingsV2 &settings)
{
    const std::vector<Column> cs = columns(settings);
    // Clearing the whole table first drops the widths of a longer earlier layout. The loop stops
    // at kMaxColumns, so the last entry stays 0 as the end mark.
    std::fill(std::begin(g_widths), std::end(g_widths), 0);
    for (size_t k = 0; k < cs.size() && k < size_t(kMaxColumns); ++k)
        g_widths[k] = cs[k].width;
}

int32_t ConvertLabel(const PluginSettingsV2 &settings, const int32_t *list, char *text, int32_t size, int32_t *colour)
{
    if (!text || size < 1)
        return 0;
    text[0] = 0;
    cJxBiSSSettings s(const_cast<PluginSettingsV2 *>(&settings));
    const bool brief = settings.dwFlags & kCfgValueOnly;
    // A null list counts as empty; list[1] is read only once the count is at least 1.
    const int32_t count = list ? list[0] : 0;
    if (count < 1) {
        *colour = 7;
        return 0;
    }
    // v is the low 24 bits and n the byte at bits 8 to 15, which is a failure mark for some kinds
    // and a clock count for others: low bits 0x000C05 give n = 12.
    const uint32_t code = uint32_t(list[1]), v = code & 0xFFFFFF, n = (code >> 8) & 0xFF;
    const uint32_t radix = settings.dwRadix;
    int result = 1, index = 7;
    std::string t;
    const auto pick = [&](const char *normal, const char *shortForm, unsigned value) {
        t = format(brief ? shortForm : normal, value);
    };
    switch (Kind(code)) {
    case 0xE0:
        t = brief ? "A" : "ACK";
        index = s.ColourSlot(kSlotAck);
        break;
    case 0xD0:
        t = brief ? "S" : "Start";
        index = s.ColourSlot(kSlotStart);
        break;
    case 0xC0:
        pick("CDS:%u", "%u", code & 1);
        index = s.ColourSlot(kSlotCds);
        break;
    case 0xBF:
    case 0xBD:
    case 0xBB: {
        const uint32_t kind = Kind(code);
        const char *name = kind == 0xBF ? "Multi-Turn" : kind == 0xBD ? "Single-Turn" : "Data";
        const uint32_t middle = kind == 0xBF ? 0xB9 : kind == 0xBD ? 0xB8 : 0xB7;
        const uint32_t low = kind == 0xBF ? 0xBE : kind == 0xBD ? 0xBC : 0xBA;
        const int width = kind == 0xBF ? MultiTurnWidth(s) : kind == 0xBD ? SingleTurnWidth(s) : DataWidth(s);
        index = s.ColourSlot(kSlotData);
        // The value is whole only when the middle and low records of the same field follow
        // directly. Their 16 + 24 + 24 bits make 64: words 0, 1 and 2 give 0x1000002. Otherwise
        // the label is just the field's name.
        if (count >= 3 && Kind(uint32_t(list[2])) == middle && Kind(uint32_t(list[3])) == low) {
            const uint64_t value = uint64_t(code & 0xFFFF) << 48 | uint64_t(uint32_t(list[2]) & 0xFFFFFF) << 24 |
                                   (uint32_t(list[3]) & 0xFFFFFF);
            std::string shown = FormatWide(value, radix, width);
            shown.resize(std::min<size_t>(shown.size(), 31)); // a 32-byte text
            t = brief ? shown : std::string(name) + ": " + shown;
        } else {
            t = name;
        }
        break;
    }
    case 0xBE:
    case 0xBC:
    case 0xBA: {
        const uint32_t kind = Kind(code);
        const int width = kind == 0xBE ? MultiTurnWidth(s) : kind == 0xBC ? SingleTurnWidth(s) : DataWidth(s);
        // A low record labelled on its own carries 24 bits of the value, so a wider field is
        // formatted as 24.
        t = FormatWide(v, radix, std::min(width, 24));
        index = s.ColourSlot(kSlotData);
        break;
    }
    case 0xB9:
    case 0xB8:
    case 0xB7:
        // No label of its own: the middle bits are shown within the label of the field's first
        // record.
        result = 0;
        break;
    case 0xB0:
        pick("D:%02X", "%02X", code & 0xFF);
        index = s.ColourSlot(kSlotData);
        break;
    case 0xAF: {
        pick("nErr:%u", "%u", code & 1);
        // The error level depends on the protocol: 1 is an error for BiSS-B, 0 for BiSS-C.
        const bool error = (code & 1) == (s.Protocol() == kBissB ? 1u : 0u);
        index = error ? 14 : s.ColourSlot(kSlotFlag);
        break;
    }
    case 0xAE:
        pick("nWarn:%u", "%u", code & 1);
        index = s.ColourSlot(kSlotFlag);
        break;
    case 0x90:
        pick("CRC:%02X", "%02X", code & 0xFF);
        index = n != 0 ? 14 : 11;
        break;
    case 0x80:
        if (code & 1) {
            t = brief ? "P1" : "Stop P=1";
            index = s.ColourSlot(kSlotFlag);
        } else {
            t = brief ? "P" : "Stop";
            index = s.ColourSlot(kSlotStop);
        }
        break;
    case 0x70:
        pick("CDM:%u", "%u", code & 1);
        index = s.ColourSlot(kSlotCds);
        break;
    case 0x60:
        pick("CTS:%u", "%u", code & 1);
        index = s.ColourSlot(kSlotCds);
        break;
    case 0x51: {
        // With bit 0 set all nine bits are shown, otherwise that bit is dropped: 0x101 gives 101,
        // 0x100 gives 080.
        const uint32_t x = (code & 1) ? (code & 0x1FF) : (code & 0x1FF) >> 1;
        const std::string idl = format("%03X", x);
        t = brief ? idl : "IDL:" + idl;
        index = s.ColourSlot(kSlotFlag);
        break;
    }
    case 0x50: {
        // Bits 16 to 19 choose the form: nonzero gives an IDS of 8 bits, zero an ID of 3 bits.
        const bool select = (code >> 16) & 0xF;
        char value[48] = {};
        FwFormatValue(code & 0xFF, uint32_t(s.ValueType()), select ? 8 : 3, value, int32_t(sizeof value));
        t = brief ? std::string(value) : std::string(select ? "IDS:" : "ID:") + value;
        index = s.ColourSlot(select ? kSlotRead : kSlotFlag);
        break;
    }
    case 0x40:
        pick("ADR:%02X", "%02X", code & 0x7F);
        index = s.ColourSlot(kSlotAck);
        break;
    case 0x30:
        pick("CMD:%u", "%u", code & 3);
        index = s.ColourSlot(kSlotData);
        break;
    case 0x20:
        // Tested first, so the read/write bit is not looked at when n is nonzero.
        if (n != 0) {
            t = brief ? "X" : "Non-impl";
            index = s.ColourSlot(kSlotFlag);
        } else if (code & 2) {
            t = brief ? "R" : "Read";
            index = s.ColourSlot(kSlotRead);
        } else {
            t = brief ? "W" : "Write";
            index = s.ColourSlot(kSlotWrite);
        }
        break;
    case 0xFF:
        switch (v & 0xFF) {
        case 1:
            t = "Reading";
            index = s.ColourSlot(kSlotRead);
            break;
        case 5:
            // A count below 2 is left out; n = 12 gives "Timeout 12 clk".
            t = brief ? "T" : n < 2 ? "Timeout" : format("Timeout %u clk", n);
            index = 14;
            break;
        case 2:
            t = brief ? format("%u", n) : n < 2 ? "Busy" : format("Busy %u clk", n);
            index = s.ColourSlot(kSlotFlag);
            break;
        case 3:
            t = "Error";
            index = 14;
            break;
        case 4:
            result = 0;
            break;
        default:
            // The text is written although the result is 0, so callers must go by the result and
            // not by an empty text.
            t = "IDLE";
            result = 0;
            break;
        }
        break;
    default:
        result = 0;
        break;
    }
    std::snprintf(text, size_t(size), "%s", t.c_str());
    *colour = index;
    return result;
}
