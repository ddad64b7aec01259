// The report of the D-PHY low-power records: in packet mode a line per transmission or packet
// with its header fields, eight data columns a line and the verdicts; in byte mode the bytes
// alone, eight a line.
#include "plugins/framework/dphy/DphyLpDecoder.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/format/ValueFormat.h"
#include "plugins/framework/report/ReportRun.h"
#include "plugins/framework/report/ReportWalk.h"
#include "plugins/framework/samples/ProgressGate.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <string>

using namespace Dphy;

namespace Dphy {

// The titles must stay in step with ColumnWidths and PacketColumn entry by entry: 18 in packet
// mode, 10 in byte mode. Unlike ColumnWidths it reads the mode word at once, so it needs a block.
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg)
{
    if (ModeWord(cfg) & kModePacket)
        return {"Mode", "Action", "VC", "DT", "WC", "DCS", "D0", "D1", "D2", "D3", "D4", "D5",
                "D6", "D7", "ECC", "CRC", "Transaction Type", "STOP"};
    return {"Mode", "Action", "D0", "D1", "D2", "D3", "D4", "D5", "D6", "D7"};
}

std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg)
{
    const uint32_t mode = cfg ? ModeWord(cfg) : kModePacket; // before any block: the packet layout
    // With the DCS bit clear the column shrinks to width 1 instead of being dropped, so the
    // indexes of the data, ECC and CRC columns stay the same either way.
    if (mode & kModePacket)
        return {80, 70, 50, 270, 50, (mode & kModeShowDcs) ? 150 : 1, 30, 30, 30, 30, 30, 30, 30, 30, 140, 140,
                210, 50};
    return {80, 70, 30, 30, 30, 30, 30, 30, 30, 30};
}

} // namespace Dphy

namespace {

// Indexes into the packet layout. D1 to D7 have no names but take 7 to 13 after kRepD0 = 6, which
// is why kRepEcc is set to 14; STOP then lands on 17. The byte layout shares the first two
// columns.
enum PacketColumn { kRepMode, kRepAction, kRepVc, kRepDt, kRepWc, kRepDcs, kRepD0, kRepEcc = 14, kRepCrc,
                    kRepTransaction, kRepStop };
constexpr int kByteD0 = 2;

std::string value(const _PLUGINCFG *cfg, uint32_t v, int bits)
{
    // Cuts the value to its field width; 32 is left out because shifting a 32-bit one by 32 is
    // undefined.
    if (bits < 32)
        v &= (1u << bits) - 1;
    char t[128];
    FormatValueReport(cfg->dwFlags, v, cfg->dwRadix, bits, t, sizeof t);
    return t;
}

// value(cfg, v, 8) of the 256 bytes, made once a report: most cells show a byte.
class ByteTexts
{
public:
    // The texts hold the radix and flags of cfg as they are now, so a table must not outlive a
    // change of settings.
    explicit ByteTexts(const _PLUGINCFG *cfg)
    {
        for (uint32_t v = 0; v < 256; ++v)
            m_text[v] = value(cfg, v, 8);
    }
    // The mask keeps the index inside the table: 0x12C would give the text of 0x2C.
    const std::string &operator[](uint32_t v) const { return m_text[v & 0xFF]; }

private:
    std::string m_text[256];
};

// Takes the whole kind word of the record, because the direction bit lies above the lane kinds and
// is gone once a kind has been masked out.
const char *directionText(uint32_t kindWord)
{
    return (kindWord & kDirectionBit) ? "Peripheral to host processor" : "Host processor to peripheral";
}

// One record lane by lane, as the report bodies read it.
struct Lane {
    uint32_t kind;
    uint32_t value; // the lane's byte (HS), or the record's value masked as its kind needs (LP)
};

} // namespace

void DphyLpDecoder::BuildReport(_PLUGINCFG *cfg)
{
    RunReport(*this, cfg, false, [&](ReportWriter &w) {
        const std::vector<std::string> titles = ColumnTitles(cfg);
        for (size_t c = 0; c < titles.size(); ++c)
            w.SetColumnName(int(c), titles[c].c_str());
        // Pairs 0 to 5 come from colour nibbles 1 to 6: mode, escape, DI, WC, DCS, data. With the
        // default word 0x75643210, pair 4 (DCS) gets colour 6 and pair 5 (data) colour 5.
        for (int p = 0; p < 6; ++p) {
            const int index = ColourIndex(cfg, p + 1);
            w.SetColorPair(p, CColorPicker::GetTextColor(index), CColorPicker::GetColor(index));
        }
        // Pairs 6 and 7 do not depend on the settings: 6 marks an ECC or CRC that matched, 7 one
        // that did not, and raw bytes.
        w.SetColorPair(6, CColorPicker::GetTextColor(11), CColorPicker::GetColor(11));
        w.SetColorPair(7, CColorPicker::GetTextColor(14), CColorPicker::GetColor(14));
        w.SetColorPair(8, CColorPicker::GetColor(15), CColorPicker::GetTextColor(15));
        w.WriteHeader();
        setReportColumnColors(w);
        // The titles follow the block's mode word but the rows follow m_packetMode, so the
        // settings must have been loaded from this same block, as ReportRoutine does.
        if (m_packetMode)
            writePacketReport(w, cfg);
        else
            writeByteReport(w, cfg);
    });
}

// The settings are loaded even when the report name is empty; an empty name only skips the
// writing.
void DphyLpDecoder::ReportRoutine(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    LoadSettings(cfg);
    if (cfg->szReportName[0] != 0)
        BuildReport(cfg);
}

// Gives the columns of the layout their base pairs again. The report bodies call it for each new
// line because single cells are recoloured with pairs 6 and 7, which would otherwise carry on into
// the next line.
void DphyLpDecoder::setReportColumnColors(ReportWriter &w) const
{
    w.SetColumnColor(kRepMode, 0);
    w.SetColumnColor(kRepAction, 1);
    if (m_packetMode) {
        w.SetColumnColor(kRepVc, 2);
        w.SetColumnColor(kRepDt, 2);
        w.SetColumnColor(kRepWc, 3);
        w.SetColumnColor(kRepDcs, 4);
        for (int c = kRepEcc; c <= kRepStop; ++c)
            w.SetColumnColor(c, 8);
        for (int c = 0; c < 8; ++c)
            w.SetColumnColor(kRepD0 + c, 5);
    } else {
        for (int c = 0; c < 8; ++c)
            w.SetColumnColor(kByteD0 + c, 5);
    }
}

namespace {

// Walks the records two codes at a time (the closing code is no record), lane by lane, with
// the progress of a report pass; body(lane, kindWord, valueWord, position).
template <typename Body>
void walkRecords(DphyLpDecoder &d, const _PLUGINCFG *cfg, int lanes, Body body)
{
    // Counted in codes, not records, to match the 2 * r handed to the gate below. Halving it drops
    // an odd closing code: 7 codes make 3 records.
    const int64_t total = d.Codes().Count();
    // 750 + (2 r) / ProgressDivisor(total), stored when higher and at most 1000.
    ProgressGate progress = ProgressGate::Records(const_cast<_PLUGINCFG *>(cfg), total, 750, 1000);
    ReportWalk::ForEachRecord(
        cfg, 0, [&] { return d.Codes().Count() / 2; },
        [&](int64_t r) {
            progress.At(2 * r);
            const uint32_t kw = d.Codes().Get(2 * r), v = d.Codes().Get(2 * r + 1);
            const int64_t pos = d.Positions().Get(2 * r);
            const bool hs = kw & kHsBit;
            // An HS record holds a kind and a byte for each lane, an LP record just one of each.
            // With two lanes, kind word bits 0x63 and value 0xB2A1 give lane 0 kind 3 with A1 and
            // lane 1 kind 3 with B2.
            for (int j = 0; j < (hs ? lanes : 1); ++j) {
                Lane lane;
                lane.kind = (kw >> (5 * j)) & kKindMask;
                // An HS lane carries one byte, so a 16-bit field arrives in two steps that the
                // body joins. An LP record has the field whole in its low bits; what lies above
                // them is the expected value, which the body takes from v.
                if (hs)
                    lane.value = (v >> (8 * j)) & 0xFF;
                else if (lane.kind == kWc || lane.kind == kCrc || lane.kind == kCrcError)
                    lane.value = v & 0xFFFF;
                else
                    lane.value = v & 0xFF;
                body(lane, kw, v, pos);
            }
            return true;
        });
}

} // namespace

// Runs as a small state machine over the lanes. Cells are set on the current line until newLine
// flushes it, which happens at a new transmission, a second header, a ninth data byte or a raw
// byte after payload. prevKind and prevValue persist across lanes and records, so runs and split
// fields are followed over both.
void DphyLpDecoder::writePacketReport(ReportWriter &w, const _PLUGINCFG *cfg)
{
    const ByteTexts byteText(cfg);
    const ReportRules rules = Rules();
    // Signed, so that -1 can stand for no transmission yet without matching a kind.
    int frame = -1;          // the last of the kinds that open a transmission line
    bool lineHasDi = false;  // a packet header began on this line
    bool payloadSeen = false;
    int column = 0;          // data column of the last byte
    uint32_t prevKind = kIdle, prevValue = 0;
    int64_t clock = 0;
    auto newLine = [&](int64_t pos) {
        w.FlushLine();
        setReportColumnColors(w);
        clock = pos;
        w.SetClock(clock);
    };
    // Moves one column on while the same kind repeats and restarts at D0 after a different one.
    // Ten payload bytes in a row fill D0 to D7, then D0 and D1 of a new line.
    auto dataColumn = [&](uint32_t kind, int64_t pos) {
        if (prevKind == kind) {
            if (++column == 8) {
                newLine(pos);
                column = 0;
            }
        } else {
            column = 0;
        }
        return kRepD0 + column;
    };
    walkRecords(*this, cfg, m_lanes, [&](const Lane &lane, uint32_t kw, uint32_t v, int64_t pos) {
        const uint32_t kind = lane.kind;
        const bool hs = kw & kHsBit;
        switch (kind) {
        // Several lanes can carry this kind in one record; the repeats must not open a line each,
        // so it is ignored while it is still the last opening kind.
        case kSotHs:
            if (frame == int(kSotHs))
                break;
            [[fallthrough]];
        case kHsSync:
        case kEsc:
        case kBta:
        case kBtaNotComplete:
            frame = int(kind);
            lineHasDi = payloadSeen = false;
            newLine(pos);
            if (kind == kBta || kind == kBtaNotComplete) {
                w.SetColumnText(kRepMode, "LP_BTA");
                if (kind == kBtaNotComplete)
                    w.SetColumnText(kRepAction, "***Not Complete***");
            } else {
                w.SetColumnText(kRepMode, kind == kEsc ? "LP_ESC" : "HS");
                w.SetColumnText(kRepTransaction, directionText(kw));
            }
            break;
        case kDi: {
            // The first header shares the line that shows the mode and direction. Each later one
            // in the same transmission starts its own line, leaving those cells unset.
            if (lineHasDi) {
                payloadSeen = false;
                newLine(pos);
            }
            lineHasDi = true;
            // The top two bits are the virtual channel and the low six the data type: 0x79 gives
            // VC 1 and type 0x39. The text in brackets is the type alone, not the whole byte.
            const uint32_t di = lane.value;
            w.SetColumnText(kRepVc, std::to_string(di >> 6).c_str());
            const std::string dt = DataTypeName(di & 0x3F, kw & kDirectionBit) + " (" + byteText[di & 0x3F] + ")";
            w.SetColumnText(kRepDt, dt.c_str());
            break;
        }
        case kWc: {
            // HS sends the low byte first: 0x2C is written alone, then 0x01 rewrites the cell as
            // 0x012C, that is 300.
            const uint32_t wc = hs && prevKind == kWc ? prevValue | lane.value << 8 : lane.value;
            w.SetColumnText(kRepWc, value(cfg, wc, 16).c_str());
            break;
        }
        case kData:
            payloadSeen = true;
            w.SetColumnText(dataColumn(kData, pos), byteText[lane.value].c_str());
            break;
        case kRawByte: {
            // Only the first raw byte after payload breaks the line; clearing payloadSeen lets the
            // following ones run on through dataColumn.
            if (payloadSeen) {
                newLine(pos);
                payloadSeen = false;
                prevKind = kIdle;
            }
            const int c = dataColumn(kRawByte, pos);
            // Must come after dataColumn, which may start a new line and so reset the column
            // colours.
            w.SetColumnColor(c, 7);
            w.SetColumnText(c, byteText[lane.value].c_str());
            break;
        }
        case kDcs: {
            const std::string t = std::string(DcsName(lane.value)) + "(" + byteText[lane.value] + ")";
            w.SetColumnText(kRepDcs, t.c_str());
            break;
        }
        case kEcc:
        case kEccError: {
            w.SetColumnColor(kRepEcc, kind == kEcc ? 6 : 7);
            std::string t = byteText[lane.value];
            // Only an LP record has room for the expected ECC, in bits 8 to 15; in an HS record
            // those bits are lane 1's byte.
            if (kind == kEccError && !hs)
                t += " (Expect:" + value(cfg, (v >> 8) & 0xFF, 8) + ")";
            w.SetColumnText(kRepEcc, t.c_str());
            break;
        }
        case kCrc:
        case kCrcError: {
            w.SetColumnColor(kRepCrc, kind == kCrc ? 6 : 7);
            // The note takes the cell that holds the direction on the first line of a
            // transmission.
            if (kind == kCrcError && rules.crcErrorNote)
                w.SetColumnText(kRepTransaction, "CRC Error");
            std::string t;
            // The second HS byte is the high half: 0xCD followed by 0xAB gives 0xABCD. Either
            // verdict on the first byte counts as its predecessor.
            if (hs && (prevKind == kCrc || prevKind == kCrcError))
                t = value(cfg, prevValue | lane.value << 8, 16);
            else
                t = value(cfg, lane.value, 16);
            if (kind == kCrcError && !hs)
                t += " (Expect:" + value(cfg, v >> 16, 16) + ")";
            w.SetColumnText(kRepCrc, t.c_str());
            break;
        }
        case kMark:
            if (frame == int(kEsc) || frame == int(kBta) || frame == int(kBtaNotComplete))
                w.SetColumnText(kRepStop, ("Mark-" + std::to_string(lane.value & 1)).c_str());
            break;
        case kRar:
        case kLpdt:
        case kUlps:
        case kTee:
        case kAck:
            w.SetColumnText(kRepAction, EscapeCommandName(kind));
            break;
        case kUndefined:
        // Kind 20 has no name in Kind and is shown like kUndefined.
        case 20:
            w.SetColumnText(kRepAction, ("Undefined (" + byteText[lane.value] + ")").c_str());
            break;
        default:
            break;
        }
        // Reached for kinds without a cell too, so they end a data run as well. A case must leave
        // by break, not return, or the next lane would compare against a stale kind.
        prevValue = lane.value;
        prevKind = kind;
    });
    // Lines are flushed when the next one starts, so the last needs its own flush.
    w.FlushLine();
}

void DphyLpDecoder::writeByteReport(ReportWriter &w, const _PLUGINCFG *cfg)
{
    const ByteTexts byteText(cfg);
    int n = 0;
    auto newLine = [&](int64_t pos) {
        w.FlushLine();
        setReportColumnColors(w);
        w.SetClock(pos);
    };
    walkRecords(*this, cfg, m_lanes, [&](const Lane &lane, uint32_t, uint32_t, int64_t pos) {
        switch (lane.kind) {
        case kDi:
        case kWc:
        case kData:
        case kEcc:
        case kCrc:
        case kUndefined:
        case kRawByte:
        case kEccError:
        case kCrcError:
        case kDcs:
            // Breaks only when a ninth byte arrives, so a burst of exactly eight leaves no empty
            // line behind it.
            if (n == 8) {
                newLine(pos);
                n = 0;
            }
            w.SetColumnColor(kByteD0 + n, 5);
            w.SetColumnText(kByteD0 + n, byteText[lane.value & 0xFF].c_str());
            ++n;
            break;
        case kSotHs:
        case kHsSync:
        case kEsc:
        case kBta:
        case kBtaNotComplete:
            newLine(pos);
            w.SetColumnText(kRepMode, lane.kind == kBta                ? "LP_BTA"
                                      : lane.kind == kBtaNotComplete ? "LP_BTA *Not Complete*"
                                      : lane.kind == kEsc            ? "LP_ESC"
                                                                     : "HS");
            n = 0;
            break;
        case kRar:
        case kLpdt:
        case kUlps:
        case kTee:
        case kAck:
            w.SetColumnText(kRepAction, EscapeCommandName(lane.kind));
            break;
        default:
            break;
        }
    });
    w.FlushLine();
}

// A type without a row for this direction is named "Reserved"; the same number may be looked up
// differently the other way.
std::string DphyLpDecoder::DataTypeName(uint32_t type, bool peripheralToHost) const
{
    const DataTypeRow *row = FindDataType(type, peripheralToHost);
    return row ? row->name : "Reserved";
}

// Ignores the command, so a DCS cell built on this body reads "Reserved" with the byte in
// brackets.
const char *DphyLpDecoder::DcsName(uint32_t) const
{
    return "Reserved";
}
