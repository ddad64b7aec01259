// The sideband report: one row per transaction or lane state event of either line, the lines'
// records taken in time order (SB TX first at one position), with register detail rows on request.
#include "plugins/dec_sbchannel/SbDetailRows.h"
#include "plugins/dec_sbchannel/VoSBChannel.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/format/ValueFormat.h"
#include "plugins/framework/report/ReportWriter.h"

#include <string>

using namespace SbChannel;

namespace {

constexpr int kColumns = 9;
// The values index kTitles and the arrays in Row, so the three must keep one order.
enum Column { kChannel, kType, kReg, kLen, kWnR, kPayloadHex, kAscii, kCrc, kInformation };
const char *const kTitles[kColumns] = {"Channel", "Transaction Type", "Reg", "Len", "WnR", "Payload(h)",
                                       "ASCII", "C(E)LSE / CRC", "Information"};

// The row a line is building, kept from record to record until a closing record writes it. A
// stxByte of -1 means no start symbol since the last DLE. counter is the number of payload bytes
// seen since then and may exceed the 68 kept in bytes, where 0 is the register, 1 the length byte
// and 2 onwards the data of an addressed transaction.
struct Row {
    std::string text[kColumns];
    int pair[kColumns] = {7, 7, 7, 7, 7, 7, 7, 7, 7};
    int64_t clock = 0;
    bool opened = false, laneEvent = false, stx = false, broadcast = false;
    int stxByte = -1;
    int counter = 0;
    uint8_t bytes[68] = {};

    void set(int column, const std::string &t, int p)
    {
        text[column] = t;
        pair[column] = p;
    }
    // A text of the report's own: assigned in place, no string made for it first.
    void set(int column, const char *t, int p)
    {
        text[column].assign(t);
        pair[column] = p;
    }
};

// Turns the merged records into report rows. Each line has its own Row and flags, so transactions
// of SB TX and SB RX that overlap in time do not mix; only the text caches are shared.
struct Writer {
    Writer(_PLUGINCFG *c, ReportWriter &writer, VoSBChannel &d, Rules r) : cfg(c), w(writer), decoder(d), rules(r) {}

    _PLUGINCFG *cfg;
    ReportWriter &w;
    VoSBChannel &decoder;
    Rules rules;
    Row row[2];
    AsymmetricFlags flags[2] = {};

    // The texts of a byte and of a register, made once a report: the format and the rules stay
    // for the whole report, and every row repeats the same 256 values.
    std::string bytes[256];
    bool haveByte[256] = {};
    std::string registers[256];
    bool haveRegister[256] = {};

    const std::string &byte(uint32_t v)
    {
        v &= 0xFF;
        if (!haveByte[v]) {
            char out[128];
            FormatValueDefault(cfg->dwFlags, v, cfg->dwRadix, 8, out, sizeof out);
            bytes[v] = out;
            haveByte[v] = true;
        }
        return bytes[v];
    }
    const std::string &registerText(uint32_t v)
    {
        v &= 0xFF;
        if (!haveRegister[v]) {
            registers[v] = std::string(RegisterName(rules, v)) + "(" + byte(v) + "h)";
            haveRegister[v] = true;
        }
        return registers[v];
    }

    // Writes the row if a DLE opened it, then empties the cells for the next one. The type flags,
    // counter and bytes are left as they were, because details() reads them after the row is out.
    void writeRow(Row &r)
    {
        if (!r.opened)
            return;
        w.SetClock(r.clock);
        // A column left unset shows as an empty one does.
        for (int c = 0; c < kColumns; ++c) {
            w.SetColumnColor(c, r.pair[c]);
            if (!r.text[c].empty())
                w.SetColumnText(c, r.text[c].c_str());
        }
        w.FlushLine();
        for (int c = 0; c < kColumns; ++c) {
            r.text[c].clear();
            r.pair[c] = 7;
        }
        r.opened = false;
    }

    void detail(const std::vector<std::string> &rows)
    {
        for (const std::string &t : rows) {
            w.SetColumnText(kPayloadHex, t.c_str());
            w.FlushLine();
        }
    }

    // Must run after writeRow() and before take() clears the type flags. A lane event reaches it
    // only when closed by kNoMeaning or kEtx, and gets no register rows.
    void details(int line, Row &r)
    {
        w.FlushLine();
        w.SetColumnsColor(0, kColumns, 7);
        if (r.laneEvent)
            return;
        if (r.stx) {
            if (r.stxByte > 0)
                detail(StxRows(cfg, uint8_t(r.stxByte), false));
            // Data starts at byte 2, so k - 2 is the offset within the register: with a counter of
            // 5, bytes 2 to 4 become offsets 0 to 2. The limit of 68 matters because the counter
            // runs on past the stored bytes.
            for (int k = 2; k < r.counter && k < 68; ++k)
                detail(RegisterRows(cfg, r.bytes[0], k - 2, r.bytes[k], flags[line]));
        } else if (r.broadcast) {
            detail(StxRows(cfg, uint8_t(r.stxByte < 0 ? 0 : r.stxByte), true));
        }
    }

    // Advances one line's row by one record. A DLE opens the row, the start and lane event kinds
    // name it, payload bytes fill it, and a CLSE, ECLSE, ETX or no-meaning record writes it. A row
    // still open when the records end is not written.
    void take(int line, uint32_t code, int64_t position)
    {
        Row &r = row[line];
        const uint32_t k = KindOf(code), v = ByteOf(code);
        switch (k) {
        case kIdle:
        // A second DLE inside a transaction must not act as kDle does, which would restart the
        // payload count and drop the start symbol.
        case kDle2:
            return;
        case kDle:
            r.set(kChannel, line ? "SBRX" : "SBTX", line ? 10 : 9);
            r.clock = position;
            r.opened = true;
            r.counter = 0;
            r.stxByte = -1;
            return;
        case kLse:
            r.set(kType, std::string("LT ") + LseName(rules, v), 1);
            // Bit 5 of the byte selects the lane, so 0x20 gives Lane 1 and 0x00 Lane 0.
            r.text[kInformation] = (v & 0x20) ? "Lane 1" : "Lane 0";
            r.laneEvent = true;
            return;
        case kElse:
            r.set(kType, std::string("ELT ") + ElseName(v), 1);
            r.laneEvent = true;
            return;
        case kClse:
        case kEclse:
            r.set(kCrc, byte(v), 11);
            r.laneEvent = false;
            writeRow(r);
            return;
        case kAtCommand:
        case kAtResponse:
        case kRtAddressed:
        case kRtResponse: {
            // Indexed by distance from kAtCommand: kinds 9, 10, 11 and 13 give 0, 1, 2 and 4. The
            // empty name holds the place of kRtBroadcast, which has its own case.
            static const char *const kNames[] = {"AT Command", "AT Response", "RT Addressed", "", "RT Response"};
            r.set(kType, kNames[k - kAtCommand], k <= kAtResponse ? 3 : 4);
            r.stxByte = int(v);
            r.stx = true;
            return;
        }
        case kRtBroadcast:
            r.set(kType, "RT Broadcast", 4);
            r.stxByte = int(v);
            r.broadcast = true;
            return;
        case kLcrc:
            r.text[kCrc] = byte(v);
            return;
        case kHcrc:
            // Appended to the cell the LCRC assigned, so both bytes share it with a space between.
            r.text[kCrc] += ' ';
            r.text[kCrc] += byte(v);
            r.pair[kCrc] = 11;
            return;
        case kNoMeaning:
        case kEtx:
            writeRow(r);
            if (cfg->wDecoderFlags & kDetail)
                details(line, r);
            // Cleared only here, once details() has used them, so that the next transaction starts
            // without a type.
            r.laneEvent = r.stx = r.broadcast = false;
            return;
        // Payload, register and length kinds all arrive here. What a byte means is taken from its
        // place in the transaction, not from its kind.
        default:
            break;
        }
        // A payload byte.
        if (!r.broadcast && r.counter == 0) {
            r.set(kReg, registerText(v), 5);
        } else if (!r.broadcast && r.counter == 1) {
            // The top bit is the direction and the low seven the length: 0x83 is a write of 3,
            // 0x03 a read of 3.
            r.set(kWnR, (v & 0x80) ? "Write" : "Read", 5);
            r.set(kLen, std::to_string(v & 0x7F), 5);
        } else {
            // The hex cell grows a byte at a time, in place.
            std::string &p = r.text[kPayloadHex];
            // A broadcast has no register and length bytes, so its payload starts at 0 instead of
            // 2.
            const bool first = r.broadcast ? r.counter == 0 : r.counter == 2;
            if (first) {
                p = byte(v);
            } else {
                p += ' ';
                p += byte(v);
            }
            r.pair[kPayloadHex] = 5;
        }
        // Codes outside 0x20 to 0x7E show as a dot: 0x41 adds "A", 0x05 adds ".".
        r.text[kAscii] += (v >= 0x20 && v <= 0x7E) ? char(v) : '.';
        if (r.counter < 68)
            r.bytes[r.counter] = uint8_t(v);
        ++r.counter;
    }
};

} // namespace

// With reporting off the previous report is left untouched. Otherwise it is closed before the
// records are counted, so a decode without records leaves no old report behind.
void VoSBChannel::BuildReport(_PLUGINCFG *cfg)
{
    if (!cfg || (cfg->dwFlags & kCfgNoReport))
        return;
    CloseReport();
    const int64_t tx = LineCodes(0).Count();
    const int64_t rx = m_rx ? LineCodes(1).Count() : 0;
    if (tx + rx == 0)
        return;
    ReportWriter w;
    if (w.Open(cfg, tx + rx - 2, false))
        writeReport(cfg, w);
    KeepReport(w.Finish());
}

void VoSBChannel::writeReport(_PLUGINCFG *cfg, ReportWriter &w)
{
    for (int c = 0; c < kColumns; ++c)
        w.SetColumnName(c, kTitles[c]);
    // Pair i is palette colour i with its matching text colour, so the pair numbers used in the
    // rows are colour indexes.
    for (int i = 0; i < 16; ++i)
        w.SetColorPair(i, CColorPicker::GetTextColor(i), CColorPicker::GetColor(i));
    w.WriteHeader();
    w.SetColumnsColor(0, kColumns, 7);

    Writer out(cfg, w, *this, RulesOf(cfg));
    for (int line = 0; line < 2; ++line) {
        // Set before any record, this shows in the line's first written row, unless a lane state
        // event puts its lane there first. writeRow() then clears it.
        out.row[line].text[kInformation] = "Baudrate : 1Mbps";
        out.flags[line].tx = m_asymmetric[line][0];
        out.flags[line].rx = m_asymmetric[line][1];
    }
    // A line of exactly four records (a lone byte with its gap marks) is left out.
    int64_t count[2] = {LineCodes(0).Count(), m_rx ? LineCodes(1).Count() : 0};
    for (int line = 0; line < 2; ++line)
        if (count[line] == 4)
            count[line] = 0;
    // Each line's next record position is read once, when the line steps on to it.
    CodeStore *const codes[2] = {&LineCodes(0), &LineCodes(1)};
    PositionStore *const positions[2] = {&LinePositions(0), &LinePositions(1)};
    int64_t at[2] = {0, 0}, next[2] = {0, 0};
    for (int line = 0; line < 2; ++line)
        if (count[line] > 0)
            next[line] = positions[line]->Get(0);
    while (at[0] < count[0] || at[1] < count[1]) {
        if (PluginStopRequested(cfg))
            break;
        // The end tests come first because next[] keeps a stale position once a line has run out.
        // With both lines left, positions 100 and 90 choose SB RX, 100 and 100 SB TX.
        int line = 0;
        if (at[0] >= count[0])
            line = 1;
        else if (at[1] < count[1] && next[1] < next[0])
            line = 1;
        out.take(line, codes[line]->Get(at[line]), next[line]);
        if (++at[line] < count[line])
            next[line] = positions[line]->Get(at[line]);
    }
    // The flags were loaded from the decoder before the loop and go back to it here, also after a
    // stop request.
    for (int line = 0; line < 2; ++line) {
        m_asymmetric[line][0] = out.flags[line].tx;
        m_asymmetric[line][1] = out.flags[line].rx;
    }
}
