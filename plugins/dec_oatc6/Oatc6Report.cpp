// The report pass of the TC6 decoder: one line per header, footer or control field, one per
// group of payload bytes and one per register word (with "Show Ctrl Detail" one more per register
// field), from the report records of the decode.
#include "plugins/dec_oatc6/VoOATC6.h"

#include "plugins/dec_oatc6/Oatc6Settings.h"
#include "plugins/dec_oatc6/Tc6Registers.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/dialog/DecodeRangeChoice.h"
#include "plugins/framework/report/ReportWriter.h"
#include "plugins/framework/samples/ProgressGate.h"

#include <cstdio>
#include <optional>
#include <string>

namespace {

// Column numbers of the report; they have to agree with titles in BuildReport and with
// ColumnTitles and ColumnWidths in Oatc6Settings.cpp.
enum Column { kType = 0, kHeader = 1, kSdi = 2, kSdo = 3, kFooter = 4, kInformation = 5 };

// One report text: text holds a single printf conversion for the value, and colour is the number
// of a pair registered with SetColorPair.
struct FieldText {
    uint32_t field;
    const char *text;
    int colour;
};

// Only the control fields with a plain text; BuildReport handles 1, 3, 5, 6, 8 and 0xA in branches
// of their own, ahead of this table.
const FieldText kControlTexts[] = {{2, "Header Bad(HDRB): %d", 5},
                                   {4, "Address Increment Disable(AID): %d", 10},
                                   {7, "Length(LEN): %d", 6}};
// Numbers 1 and 0xB are not listed: DNC picks its text by value and parity by the error bit.
const FieldText kHeaderTexts[] = {{0, "Not Used: %Xh", 0},
                                  {2, "Data Block Sequence(SEQ): %d", 5},
                                  {3, "No Receive(NORX): %d", 12},
                                  {4, "VS: %d", 6},
                                  {5, "Data Valid(DV): %d", 10},
                                  {6, "Start Valid(SV): %d", 4},
                                  {7, "Start Word Offset(SWO): %d", 13},
                                  {8, "End Valid(EV): %d", 2},
                                  {9, "End Byte Offset(EBO): %d", 9},
                                  {0xA, "Time Stamp Capture(TSC): %d", 6}};
// Number 0xC has no row; such a record sets the Type column but no footer text.
const FieldText kFooterTexts[] = {{1, "Extended Status(EXST): %d", 1},
                                  {2, "Header Bad(HDRB): %d", 5},
                                  {3, "SYNC: %d", 12},
                                  {4, "Receive Blocks Available(RBA): %02Xh", 1},
                                  {5, "VS: %d", 6},
                                  {6, "Data Valid(DV): %d", 10},
                                  {7, "Start Valid(SV): %d", 4},
                                  {8, "Start Word Offset(SWO): %d", 13},
                                  {9, "Frame Drop(FD): %d", 6},
                                  {0xA, "End Valid(EV): %d", 2},
                                  {0xB, "End Byte Offset(EBO): %d", 9},
                                  {0xD, "Receive Timestamp Added(RTSA): %d", 5},
                                  {0xE, "Receive Timestamp Parity(RTSP): %d", 12},
                                  {0xF, "Transmit Credits(TXC): %02Xh", 1}};

template <size_t N>
const FieldText *find(const FieldText (&rows)[N], uint32_t field)
{
    for (const FieldText &r : rows)
        if (r.field == field)
            return &r;
    return nullptr;
}

std::string format(const char *pattern, uint32_t value)
{
    char t[96];
    std::snprintf(t, sizeof t, pattern, value);
    return t;
}

} // namespace

// Walks the report records once and fills one pending line at a time. Kinds 1 to 5 take two
// records, a field code and then its raw value; kind 0xD carries its byte in the code itself. Bit
// 0x800000 sets the clock from the record's position and bit 0x400000 ends the line, so several
// records can share a line. Control fields also leave state for later records: the memory map and
// address found there select the register that a data word is described as.
void VoOATC6::BuildReport(_PLUGINCFG *cfg)
{
    if (cfg->dwFlags & kCfgNoReport)
        return;
    CloseReport();
    const int64_t n = m_reportCodes.Count();
    // Both loops stop before the last record, so fewer than two records give no line.
    if (n < 2)
        return;
    // The mapping is sized from the line count, and a register word's field lines outnumber its
    // two records: each described word counts for the most fields a register has.
    int64_t lines = n - 1;
    if (Oatc6::ControlDetail(cfg)) {
        for (int64_t i = 0; i + 1 < n; ++i) {
            const uint32_t c = m_reportCodes.Get(i);
            const uint32_t kind = c >> 28;
            // Complement words are left out since they get no field lines. With 11 records and one
            // described word, lines is 10 + kMaxRegisterFields.
            if ((kind == 0x4 || kind == 0x5) && (c >> 24 & 0xF) == 0xA && (c & 0x30000) != 0x30000)
                lines += kMaxRegisterFields;
            // A value may look like a field code: 0x4A000000 as a value would be counted as a
            // register word if it were not stepped over.
            if (kind >= 1 && kind <= 5)
                ++i; // the field's value record
        }
    }
    ReportWriter w;
    if (!w.Open(cfg, lines, false))
        return;
    static const char *const titles[6] = {"Type", "Header", "SDI Data", "SDO Data", "Footer", "Information"};
    for (int c = 0; c < 6; ++c)
        w.SetColumnName(c, titles[c]);
    for (int i = 0; i < 16; ++i)
        w.SetColorPair(i, CColorPicker::GetTextColor(i), CColorPicker::GetColor(i));
    w.WriteHeader();
    // Puts all six columns back to colour 7. It runs before the first line and after each line
    // that a record ends, because put recolours the columns it fills.
    auto allColours = [&] {
        for (int c = 0; c < 6; ++c)
            w.SetColumnColor(c, 7);
    };
    allColours();
    // Sets text and colour of one cell in the line that the next FlushLine ends.
    auto put = [&](int column, const std::string &text, int colour) {
        w.SetColumnText(column, text.c_str());
        w.SetColumnColor(column, colour);
    };

    const SampleRange range = ResolveDecodeRange(cfg, cfg->dwSettings[0], 0, 4, DecodeRangeRule{});
    std::optional<ProgressGate> progress;
    // Without a range there is no gate, and the loop asks PluginStopRequested directly instead.
    if (range.end > range.start)
        progress.emplace(ProgressGate::Pass(cfg, range.start, range.end, 1));
    // The selector field of the setting reads 1 for 32-bit timestamps.
    Tc6RegisterState registers;
    registers.timestampsEnabled = Oatc6::Timestamps(cfg) ? 1 : 0;
    registers.timestamp64 = Oatc6::Timestamp32(cfg) ? 0 : 1;
    const bool detail = Oatc6::ControlDetail(cfg);
    uint32_t mms = 0, address = 0; // the memory map and the running register address of the transaction
    FieldList fields;
    char registerLine[256], combined[256];

    std::string line; // the payload line being built
    int fcsBytes = 0;
    // The bound i + 1 < n keeps the read of a value record at i + 1 inside the list.
    for (int64_t i = 0; i + 1 < n; ++i) {
        const uint32_t c = m_reportCodes.Get(i);
        const int64_t p = m_reportPositions.Get(i);
        // Stopping only leaves the loop: the lines flushed so far are still finished and kept
        // below.
        if (progress ? !progress->Step(p) : PluginStopRequested(cfg))
            break;
        if (c & 0x800000)
            w.SetClock(p);
        const uint32_t kind = c >> 28, field = c >> 24 & 0xF;
        const bool parityError = c & Oatc6::kParityError;
        const bool fieldRecord = kind >= 1 && kind <= 5;
        const uint32_t v = fieldRecord ? m_reportCodes.Get(i + 1) : 0;
        if (kind == 0x4 || kind == 0x5) {
            const bool write = kind == 0x5;
            const int colour = write ? 4 : 3;
            const char *type = write ? "Write" : "Read";
            put(kType, type, colour);
            const int column = write ? kSdi : kSdo;
            // Bits 16 and 17 both set mark the complement copy: it is printed raw, is not
            // described and does not advance the address.
            if (field == 0xA && (c & 0x30000) == 0x30000) {
                put(column, format("%08Xh(Compliment)", v), colour);
            } else if (field == 0xA) {
                // Cleared for each word, so fields of the previous one cannot reappear if the call
                // adds none.
                fields.count = 0;
                combined[0] = 0;
                // The cast wraps the running address at 16 bits: 0xFFFF + 1 is described as
                // 0x0000.
                DescribeRegister(registers, mms, uint16_t(address), v, registerLine, sizeof registerLine, combined,
                                 sizeof combined, fields);
                put(column, registerLine, colour);
                if (detail) {
                    // Each pass first ends the line before it. With three fields the passes end
                    // the word's line, field 0 and field 1; field 2 stays pending with the
                    // combined text until bit 0x400000 ends it.
                    for (int f = 0; f < fields.count; ++f) {
                        w.FlushLine();
                        put(column, fields.text[f], colour);
                        put(kType, type, colour);
                    }
                    w.SetColumnText(kInformation, combined);
                }
                if (!write)
                    ++address;
            } else if (field == 5) {
                put(kHeader, format("Memory Map Selector(MMS): %01Xh", v), 9);
                char name[256];
                DescribeMemoryMap(registers, v, name, sizeof name);
                put(kInformation, name, 7);
                // Kept, like the address below, for the register words that follow.
                mms = v;
            } else if (field == 6) {
                put(kHeader, format("Address(ADDR): %04Xh", v), 13);
                address = v;
            } else if (field == 1) {
                put(kHeader, format(v ? "DNC: %d(Ethernet mode)" : "DNC: %d(Register mode)", v), 1);
            } else if (field == 3) {
                put(kHeader, format(write ? "Write (WNR=%d)" : "Read (WNR=%d)", v), 12);
            } else if (field == 8) {
                put(kHeader, format(parityError ? "Parity(Error): %d" : "Parity(OK): %d", v), parityError ? 14 : 11);
            } else if (const FieldText *t = find(kControlTexts, field)) {
                put(kHeader, format(t->text, v), t->colour);
            }
        } else if (kind == 0x1) {
            put(kType, "Transmit", 2);
            if (field == 1)
                put(kHeader, format(v ? "DNC: %d(Ethernet mode)" : "DNC: %d(Register mode)", v), 1);
            else if (field == 0xB)
                put(kHeader, format(parityError ? "Parity(Error): %d" : "Parity(OK): %d", v), parityError ? 14 : 11);
            else if (const FieldText *t = find(kHeaderTexts, field))
                put(kHeader, format(t->text, v), t->colour);
            // Field 1 drops the text of an unfinished payload line, so the next payload byte
            // starts with its label again.
            if (field == 1)
                line.clear();
        } else if (kind == 0x2) {
            put(kType, "Receive", 2);
            if (const FieldText *t = find(kFooterTexts, field))
                put(kFooter, format(t->text, v), t->colour);
            if (field == 1)
                line.clear();
        } else if (kind == 0x3 && field == 1) {
            put(kType, "Recieve", 2);
            put(kFooter, format(parityError ? "Parity(Error): %d" : "Parity(OK): %d", v), parityError ? 14 : 11);
        } else if (kind == 0xD) {
            const uint32_t b = c & 0xFF;
            const bool receive = c & 0x10000;
            const char *direction = receive ? "Receive" : "Transmit";
            const int column = receive ? kSdo : kSdi;
            // Only the first byte of a line gets the label: 08 then 00 in field 5 build
            // "EtherType/Length: 0800", and 01 then 02 in field 6 build "DATA: 01 02".
            const bool first = line.empty();
            // A payload byte is its prefix and two upper-case hex digits ("%02X"), appended
            // without a format call: these are most of a frame's report.
            const auto hex = [&](const char *prefix) {
                static const char kDigits[] = "0123456789ABCDEF";
                line += prefix;
                line += kDigits[b >> 4];
                line += kDigits[b & 15];
            };
            switch (field) {
            case 3: hex(first ? "Source Address: " : "-"); break;
            case 4: hex(first ? "Destination Address: " : "-"); break;
            case 5: hex(first ? "EtherType/Length: " : ""); break;
            case 6: hex(first ? "DATA: " : " "); break;
            case 7:
            case 8:
                hex(first ? (field == 7 ? "FCS: " : "FCS Error: ") : "");
                // Four FCS bytes go into the column together, whatever their flag bits. The first
                // byte's field picks the label and the fourth's the colour.
                if (++fcsBytes == 4) {
                    put(kType, direction, 2);
                    put(column, line, field == 7 ? 3 : 14);
                    line.clear();
                    fcsBytes = 0;
                }
                break;
            default: break;
            }
            // Either bit 0x400000 or bit 0x100000 moves the text into its column. With 0x100000
            // alone the line stays open, so a cell of the other direction can still join it.
            if ((field >= 3 && field <= 6) && (c & 0x500000)) {
                put(kType, direction, 2);
                put(column, line, 2);
                line.clear();
            }
        }
        // c still holds the field code, so the test of 0x400000 below is not affected by this
        // step.
        if (fieldRecord)
            ++i; // the field's value record
        if (c & 0x400000) {
            w.FlushLine();
            allColours();
        }
    }
    KeepReport(w.Finish());
}
