// The I3C report: one line per transfer element, the eight data bytes of a plain transfer on one
// line, and the explanation lines of CCC data, defining bytes, ENTDAA fields and HDR words.
#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/engines/i3c/I3cAnalysis.h"
#include "plugins/framework/engines/i3c/I3cCccTable.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <cstring>
#include <string>
#include <vector>

namespace i3c {

namespace {

// The layer's report writer.
class FwOut : public ReportOut
{
public:
    // These overrides hold no state of their own. Clock and columns build up in the host's current
    // line until Flush ends it, and the walk relies on that to put several elements on one line.
    void Clock(int64_t position) override { FwReportSetClock(position); }
    void Column(int column, const char *text) override { FwReportSetColumnText(column, text); }
    void ColumnPlain(int column, const char *text, int length) override
    {
        FwReportSetColumnPlain(column, text, length);
    }
    void Flush() override { FwReportFlushLine(); }
};

std::string radixText(uint32_t v, uint32_t radix)
{
    char t[64] = {};
    if (FwFormatValue(v & 0xFF, radix, 8, t, sizeof t) < 0)
        std::snprintf(t, sizeof t, "%02X", v & 0xFF);
    return t;
}

// Two hexadecimal digits (and a blank when asked), without a formatter call: the report writes
// one per data byte.
char *hex2(uint32_t v, char *out, bool blank = false)
{
    // The buffer needs room for four characters even without the blank, because index 3 is written
    // in both cases. Returning the buffer lets callers use the result inside an expression.
    static const char kDigits[] = "0123456789ABCDEF";
    out[0] = kDigits[(v >> 4) & 0xF];
    out[1] = kDigits[v & 0xF];
    out[2] = blank ? ' ' : 0;
    out[3] = 0;
    return out;
}

// The position in this array is the column number used by the Column calls below, so reordering
// the names means changing those calls too.
const char *kColumns[6] = {"S / Sr", "Address (h)", "Command", "Data (h)", "Error", "Information"};

} // namespace

// Ends the current line, so a clock or column set earlier goes out on the same row as this text.
// It writes through m_out, which must point to a live writer; WalkReport sets that up.
void cJxI3CAnalysis::Line(const char *text)
{
    m_out->Column(5, text);
    m_out->Flush();
}

void cJxI3CAnalysis::BitLine(const char *bits, const char *text)
{
    // "%-8s%s" without the formatter: the bit range padded to eight characters.
    char t[512];
    size_t n = std::strlen(bits);
    if (n > sizeof t - 1)
        n = sizeof t - 1;
    std::memcpy(t, bits, n);
    // A range such as "[7:6]" gets three blanks. One of eight or more characters gets none, and
    // the text follows it directly.
    while (n < 8)
        t[n++] = ' ';
    size_t k = std::strlen(text);
    // The text is cut to what remains after the range, less one place for the terminator.
    if (k > sizeof t - 1 - n)
        k = sizeof t - 1 - n;
    std::memcpy(t + n, text, k);
    t[n + k] = 0;
    Line(t);
}

// Sets the command column without flushing, so the name shares a row with whatever the caller adds
// before the next flush.
void cJxI3CAnalysis::WriteCccNameLine(int code, bool mipiDebug)
{
    const CccEntry &e = GetCccEntry(code, mipiDebug);
    char t[160];
    if (e.kind == kCccBroadcast || e.kind == kCccDirect)
        std::snprintf(t, sizeof t, "%s %s (%02X)", e.kind == kCccBroadcast ? "Broadcast" : "Direct", e.shortName,
                      code & 0xFF);
    else
        std::snprintf(t, sizeof t, "%s (%02X)", e.longName, code & 0xFF);
    m_out->Column(2, t);
}

void cJxI3CAnalysis::WriteActivityStateLine(int code)
{
    static const char *const kTexts[4] = {"Minimum Bus Activity Interval: 1 us, Latency-free operation",
                                          "Minimum Bus Activity Interval: 100 us",
                                          "Minimum Bus Activity Interval: 2 ms",
                                          "Minimum Bus Activity Interval: 50 ms, Lowest-activity operation"};
    // Clearing bit 7 makes the broadcast and direct forms of a code share one text: 0x83 becomes 3
    // and selects the 100 us entry. Other codes write nothing, and the line stays open either way.
    const int c = code & 0x7F;
    if (c >= 2 && c <= 5)
        m_out->Column(5, kTexts[c - 2]);
}

void cJxI3CAnalysis::WriteDefiningByteLine(int byte, int code)
{
    char t[256];
    // For code 0x97 the byte is an address in bits 7-1, so 0x12 is shown as 09, and the table is
    // not consulted.
    if ((code & 0xFF) == 0x97) {
        std::snprintf(t, sizeof t, "%-8s%s%02X%s", "[7:1]", "Receiver Address(", (byte & 0xFF) >> 1, ")");
        Line(t);
        return;
    }
    // A byte without a table row returns with no flush, so the columns the caller has set wait for
    // the next one.
    const DefiningByteRow row = DefiningByte(code, byte);
    if (!row.name)
        return;
    std::snprintf(t, sizeof t, "%s(%02X)", row.name, byte & 0xFF);
    Line(t);
}

void cJxI3CAnalysis::WriteBcrLines(int b)
{
    static const char *const kBits[] = {"[7:6]", "[5]", "[4]", "[3]", "[2]", "[1]", "[0]"};
    const std::vector<const char *> texts = BcrBitText(uint8_t(b), kBcrWordingV11);
    // Bits 7 and 6 share one row, which is why seven labels cover eight bits. The loop stops at
    // the shorter of the two lists.
    for (size_t i = 0; i < texts.size() && i < std::size(kBits); ++i)
        BitLine(kBits[i], texts[i]);
}

void cJxI3CAnalysis::WriteDcrLine(int b) { Line(DcrName(b)); }

void cJxI3CAnalysis::WriteDynamicAddressLine(int b)
{
    char t[64];
    std::snprintf(t, sizeof t, "%-8s%s%02X%s", "[7:1]", "Dynamic Addr.(", (b & 0xFF) >> 1, ")");
    Line(t);
}

void cJxI3CAnalysis::WriteGroupAddressLine(int b)
{
    char t[64];
    std::snprintf(t, sizeof t, "%-8s%s%02X%s", "[7:1]", "Group Addr.(", (b & 0xFF) >> 1, ")");
    Line(t);
}

// Splits the 16-bit command word into four rows, the first of which also carries the data column
// and clock already set. For 0x8A25 they read Read, command code 0A, target address 12 and parity
// adjustment 1.
void cJxI3CAnalysis::WriteHdrCommandLines(uint32_t c)
{
    char t[96];
    std::snprintf(t, sizeof t, "[15]    %s", (c & 0x8000) ? "Read" : "Write");
    Line(t);
    std::snprintf(t, sizeof t, "[14:8]  Command Code(%02X)", (c >> 8) & 0x7F);
    Line(t);
    std::snprintf(t, sizeof t, "[7:1]   Target Address(%02X)", (c >> 1) & 0x7F);
    Line(t);
    std::snprintf(t, sizeof t, "[0]     Parity Adjustment = %d", int(c & 1));
    Line(t);
}

void cJxI3CAnalysis::WriteHdrBroadcastCommandLines(uint32_t c)
{
    char t[96];
    std::snprintf(t, sizeof t, "[15]    %s", (c & 0x8000) ? "Read" : "Write");
    Line(t);
    std::snprintf(t, sizeof t, "[14:8]  %s", "Reserved");
    Line(t);
    // The address is fixed text here and is not taken from the word; the caller has already
    // classed it as a broadcast.
    Line("[7:1]   Broadcast Address(7E)");
    std::snprintf(t, sizeof t, "[0]     Parity Adjustment = %d", int(c & 1));
    Line(t);
}

void cJxI3CAnalysis::WriteHdrDirectCommandLines(uint32_t c)
{
    char t[96];
    std::snprintf(t, sizeof t, "[15]    %s", (c & 0x8000) ? "Read" : "Write");
    Line(t);
    std::snprintf(t, sizeof t, "[14:8]  %s", "Reserved");
    Line(t);
    std::snprintf(t, sizeof t, "[7:1]   Target Address(%02X)", (c >> 1) & 0x7F);
    Line(t);
    std::snprintf(t, sizeof t, "[0]     Parity Adjustment = %d", int(c & 1));
    Line(t);
}

void cJxI3CAnalysis::WriteHdrCccCodeLines(uint32_t c, bool mipiDebug)
{
    const int code = int((c >> 8) & 0xFF);
    // The name must be set before the first Line call, so that both land on the same row. The code
    // is the high byte of the word and the low byte is the defining byte, labelled Reserved when
    // the code is 0x1F.
    WriteCccNameLine(code, mipiDebug);
    char t[96];
    std::snprintf(t, sizeof t, "[15:8]  CCC(%02X)", code);
    Line(t);
    std::snprintf(t, sizeof t, code == 0x1F ? "[7:0]   Reserved(%02X)" : "[7:0]   Defining Byte(%02X)", c & 0xFF);
    Line(t);
}

void cJxI3CAnalysis::WriteCrcLines(uint32_t word, uint32_t expected)
{
    // The stored word lacks the six low bits of the 16-bit form, so its bits 5-1 are the bits
    // labelled [11:7]. A stored 0x32A gives a checksum of 15.
    const uint32_t received = (word >> 1) & 0x1F;
    char t[96];
    // The error column is filled before the Line call below, which puts the mismatch on the same
    // row as the received checksum.
    if (received != (expected & 0x1F)) {
        std::snprintf(t, sizeof t, "CRC Error (expected: %02X)", expected & 0x1F);
        m_out->Column(4, t);
    }
    std::snprintf(t, sizeof t, "[11:7]  CRC-5 Checksum(%02X)", received);
    Line(t);
}

void cJxI3CAnalysis::BuildReport()
{
    if (m_codes.Count() == 0 || !m_settings)
        return;
    for (int c = 0; c < 6; ++c)
        FwReportSetColumnName(c, kColumns[c]);
    // Picker entries 1 to 4 become pairs 0 to 3. Pairs 4 to 7 have fixed colours, and the loop
    // after the header ties each column to the pair of the same number.
    for (int p = 0; p < 4; ++p)
        FwReportSetColorPair(p, CColorPicker::GetTextColor(p + 1), CColorPicker::GetColor(p + 1));
    FwReportSetColorPair(4, 0x0000FF, 0xFFFFFF);
    FwReportSetColorPair(5, 0xFF0000, 0xFFFFFF);
    FwReportSetColorPair(6, 0x0000FF, 0xFFFFFF);
    FwReportSetColorPair(7, 0x000000, 0xFFFFFF);
    FwReportWriteHeader();
    for (int c = 0; c < 6; ++c)
        FwReportSetColumnColor(c, c);
    FwOut out;
    WalkReport(out);
}

// Walks the stored words as a small state machine. The top byte tells what a word is: 0x01 starts
// an element type, 0x02 carries its error bits, 0x04 a byte index and 0x08 a value. The low 24
// bits are the content. Type, command and pending data persist between words, so the order of the
// records matters.
void cJxI3CAnalysis::WalkReport(ReportOut &out)
{
    if (!m_settings)
        return;
    // The line helpers write through m_out. The previous writer is put back at the end, because
    // the caller's object may live only as long as this call.
    ReportOut *before = m_out;
    m_out = &out;
    const PluginSettingsV2 &s = *m_settings;
    bool detail = true, debug = false, ternary = true;
    ReportOptions(s, &detail, &debug, &ternary);
    const uint32_t radix = s.dwRadix;
    const int64_t count = m_codes.Count();
    // An empty store still gets a range length of 1, never 0.
    FwSetProgressRange(800, 1000, count > 0 ? count : 1);
    if (m_ddr5)
        m_ddr5->Reset();

    // The 256 values in the report's radix, made once a report.
    std::string radixCache[256];
    // An empty entry means not made yet. The returned reference points into the cache, which lives
    // until the walk ends.
    const auto inRadix = [&](uint32_t v) -> const std::string & {
        std::string &c = radixCache[v & 0xFF];
        if (c.empty())
            c = radixText(v, radix);
        return c;
    };
    int type = -1, previousType = -1, sub = 0;
    // A ccc of -1 means that no command is active, and a pendingByte of -1 that no command data
    // byte is waiting for its T-bit.
    int ccc = -1, definingByte = 0, pendingByte = -1, pendingIndex = 0, byteIndex = 0;
    std::string dataLine;
    uint64_t pidHigh = 0;
    uint32_t crcWord = 0;
    char t[512];
    // Records the stores' finished views hold are read from them straight.
    int64_t directCodes = 0, directPositions = 0;
    const uint32_t *const codes = m_codes.DirectView(&directCodes);
    const int64_t *const positions = m_positions.DirectView(&directPositions);
    // A record needs both its code and its position, so the direct path ends at the shorter view;
    // later records go through Get.
    const int64_t direct = std::min(directCodes, directPositions);
    for (int64_t i = 0; i < count; ++i) {
        // The stop word is polled every 64 records, starting with the first. Stopping leaves only
        // the loop, so the closing flush and the restoring of m_out still run.
        if ((i & 63) == 0) {
            if (FwCheckStop() & 2)
                break;
            FwUpdateProgress(i);
        }
        const bool inView = i < direct;
        const uint32_t w = inView ? codes[i] : m_codes.Get(i);
        const int64_t p = inView ? positions[i] : m_positions.Get(i);
        const uint32_t v = w & kLow24;
        switch (w >> 24) {
        case 0x01:
            type = int(v);
            // The value counter restarts when the type changes. Elements made of two values use it
            // to tell the first from the second.
            if (type != previousType)
                sub = 0;
            previousType = type;
            if (type == kStart) {
                out.Clock(p);
                out.Column(0, "S");
            } else if (type == kRestart) {
                // The open line goes out before the new clock and "Sr" are set, or they would land
                // on the old row. The active command is kept, so data after a Repeated START is
                // still explained as that command's data.
                out.Flush();
                dataLine.clear();
                if (m_ddr5)
                    m_ddr5->Release();
                out.Clock(p);
                out.Column(0, "Sr");
                sub = 0;
            } else if (type == kStop) {
                // STOP ends the command, so later data bytes are treated as plain data again.
                ccc = -1;
                definingByte = 0;
                pendingByte = -1;
                dataLine.clear();
                if (m_ddr5)
                    m_ddr5->Release();
                out.Flush();
            }
            break;
        case 0x04:
            // The index arrives in its own word and must come before the byte's value, which uses
            // it for grouping.
            if (type == kData)
                byteIndex = int(v);
            break;
        case 0x02: {
            if ((v & 0x3F) == 0)
                break;
            static const char *const kErrors[6] = {"Invalid Address(TE0)", "Parity Error(TE1)", "Parity Error(TE2)",
                                                   "Parity Error(TE3)", "Address Error(TE4)",
                                                   "Invalid Formatted CCC(TE5)"};
            std::string joined;
            // Each of the six low bits adds one text, separated by semicolons: 0x05 gives "Invalid
            // Address(TE0);Parity Error(TE2)". The column is set without a flush and joins the
            // open line.
            for (int b = 0; b < 6; ++b) {
                if (v & (1u << b)) {
                    if (!joined.empty())
                        joined += ";";
                    joined += kErrors[b];
                }
            }
            if (!joined.empty())
                out.Column(4, joined.c_str());
            break;
        }
        case 0x08: {
            const int k = sub++;
            switch (type) {
            case kTbit:
                // A command's data byte is finished here and not when it is read, so columns set
                // in between, such as an error, share its row. Without the detail option the row
                // is flushed with no explanation.
                if (pendingByte >= 0) {
                    if (detail)
                        WriteCccDataLines(pendingByte, pendingIndex, ccc, definingByte);
                    else
                        out.Flush();
                }
                pendingByte = -1;
                break;
            case kLegacyAddress: case kI3cAddress: case kBroadcast: case kHotJoin: {
                const std::string &a = inRadix((v >> 1) & 0x7F);
                // "Rd"/"Wr", a blank, the address and its suffix, without the formatter.
                char suffix[64] = {};
                const char *tail = suffix;
                // The first match wins: broadcast and Hot-Join come before the DDR5 text, which
                // comes before the I2C and MCTP marks. With no match the suffix stays empty.
                if (type == kBroadcast)
                    tail = " (Broadcast)";
                else if (type == kHotJoin)
                    tail = " (Hot-Join)";
                else if ((s.wDecoderFlags & kFlagDdr5) && m_ddr5)
                    m_ddr5->Address(int((v >> 1) & 0x7F), int(v & 1), suffix, sizeof suffix);
                else if (type == kLegacyAddress && (v & 0x10000))
                    tail = " (I2C)";
                else if (type == kI3cAddress && (v & 0x20000))
                    tail = " (MCTP)";
                // Bit 0 gives the direction and the upper bits the address, so 0xA1 reads "Rd 50"
                // in hexadecimal. The copies that follow are bounded to leave room for the
                // terminator.
                std::memcpy(t, (v & 1) ? "Rd " : "Wr ", 3);
                size_t n = 3;
                const size_t an = std::min(a.size(), sizeof t - 1 - n);
                std::memcpy(t + n, a.data(), an);
                n += an;
                const size_t tn = std::min(strnlen(tail, sizeof suffix), sizeof t - 1 - n);
                std::memcpy(t + n, tail, tn);
                t[n + tn] = 0;
                out.Column(1, t);
                break;
            }
            case kData:
                // Within a command the byte is kept with its index until the T-bit arrives, and
                // the line stays open.
                if (ccc >= 0) {
                    pendingByte = int(v & 0xFF);
                    pendingIndex = byteIndex;
                    out.Column(3, hex2(v, t));
                    out.Clock(p);
                } else if ((s.wDecoderFlags & kFlagDdr5) && m_ddr5 && m_ddr5->Byte(int(v & 0xFF), p, out)) {
                } else {
                    // Each byte takes three characters, so a row of eight uses 24. The limit
                    // matters only when no index ends a group, and then stops the text at 85
                    // bytes.
                    if (dataLine.size() + 3 <= 256)
                        dataLine.append(hex2(v, t, true), 3);
                    // The row carries the time of the first byte in its group of eight, while the
                    // data column is rewritten in full with each byte.
                    if (byteIndex % 8 == 0)
                        out.Clock(p);
                    // Hexadecimal digits and blanks only (the identification bytes that add
                    // texts in the report's radix empty the line after them).
                    out.ColumnPlain(3, dataLine.data(), int(dataLine.size()));
                    // Indexes 7, 15 and so on close the row. A shorter group stays open until a
                    // later flush, such as the one at STOP.
                    if (byteIndex % 8 == 7) {
                        out.Flush();
                        dataLine.clear();
                    }
                }
                break;
            case kDefiningByte:
                definingByte = int(v & 0xFF);
                out.Column(3, hex2(v, t));
                // Column and clock must be set before the explanation, because that call may flush
                // the line.
                out.Clock(p);
                WriteDefiningByteLine(definingByte, ccc);
                break;
            case kCcc:
                // From here to STOP, data bytes count as this command's data. Neither helper
                // flushes, so the row stays open for what follows.
                ccc = int(v & 0xFF);
                WriteCccNameLine(ccc, debug);
                out.Clock(p);
                WriteActivityStateLine(ccc);
                break;
            case kPid:
                // The first value is the upper 24 bits and the second the lower 24. Nothing is
                // written until both are in, and the bytes are then listed from the highest down.
                if (k == 0) {
                    pidHigh = uint64_t(v) << 24;
                } else {
                    const uint64_t pid = pidHigh + v;
                    std::string bytes;
                    for (int b = 5; b >= 0; --b) {
                        if (!bytes.empty())
                            bytes += " ";
                        bytes += inRadix(uint32_t(pid >> (8 * b)) & 0xFF);
                    }
                    dataLine += bytes;
                    out.Column(3, dataLine.c_str());
                    std::snprintf(t, sizeof t, "%s(%llX)", "Provisioned ID", (unsigned long long)pid);
                    out.Column(5, t);
                    out.Clock(p);
                    out.Flush();
                    dataLine.clear();
                }
                break;
            case kBcr: case kDcr:
                std::snprintf(t, sizeof t, "%02X", v & 0xFF);
                out.Column(3, t);
                std::snprintf(t, sizeof t, "%s(%02X)", type == kBcr ? "BCR" : "DCR", v & 0xFF);
                out.Column(5, t);
                out.Clock(p);
                // The raw byte gets a row of its own before the decoded lines, unlike the dynamic
                // address below, whose explanation shares the row.
                out.Flush();
                if (type == kBcr)
                    WriteBcrLines(int(v & 0xFF));
                else
                    WriteDcrLine(int(v & 0xFF));
                break;
            case kDynamicAddress:
                std::snprintf(t, sizeof t, "%02X", v & 0xFF);
                out.Column(3, t);
                out.Clock(p);
                WriteDynamicAddressLine(int(v & 0xFF));
                break;
            case kDdrCommand: case kDdrData: case kDdrBroadcastCommand: case kDdrDirectCommand: case kDdrCccWord:
            case kDdrCccData:
                std::snprintf(t, sizeof t, "%02X %02X", (v >> 8) & 0xFF, v & 0xFF);
                out.Column(3, t);
                out.Clock(p);
                // The command helpers flush through Line, so only plain data words need the
                // explicit flush in the last branch.
                if (type == kDdrCommand)
                    WriteHdrCommandLines(v);
                else if (type == kDdrBroadcastCommand)
                    WriteHdrBroadcastCommandLines(v);
                else if (type == kDdrDirectCommand)
                    WriteHdrDirectCommandLines(v);
                else if (type == kDdrCccWord)
                    WriteHdrCccCodeLines(v, debug);
                else
                    out.Flush();
                break;
            case kDdrCrc: case kDdrCccCrc:
                // The first value is the received word, shown as two bytes (0x2AA gives "AA 80")
                // and kept. The second is the expected checksum, and its arrival triggers the
                // comparison and closes the row.
                if (k == 0) {
                    crcWord = v;
                    std::snprintf(t, sizeof t, "%02X %02X", (v >> 2) & 0xFF, (v & 3) * 64);
                    out.Column(3, t);
                    out.Clock(p);
                } else {
                    WriteCrcLines(crcWord, v);
                }
                break;
            case kTerCommand: case kTerData: case kTerBroadcastCommand: case kTerDirectCommand: case kTerCccWord:
            case kTerCccData: {
                // Dropping the two parity bits leaves the same 16-bit layout as a DDR word, so the
                // same helpers serve both. The symbol digits are made from the full value, parity
                // included.
                const uint32_t word = (v >> 2) & 0xFFFF;
                if (ternary)
                    std::snprintf(t, sizeof t, "%02X %02X%s%s%s", (v >> 10) & 0xFF, (v >> 2) & 0xFF, " (",
                                  TernaryToSymbolDigits(v).c_str(), ")");
                else
                    std::snprintf(t, sizeof t, "%02X %02X", (v >> 10) & 0xFF, (v >> 2) & 0xFF);
                out.Column(3, t);
                out.Clock(p);
                if (type == kTerCommand)
                    WriteHdrCommandLines(word);
                else if (type == kTerBroadcastCommand)
                    WriteHdrBroadcastCommandLines(word);
                else if (type == kTerDirectCommand)
                    WriteHdrDirectCommandLines(word);
                else if (type == kTerCccWord)
                    WriteHdrCccCodeLines(word, debug);
                else
                    out.Flush();
                break;
            }
            default:
                break;
            }
            break;
        }
        default:
            break;
        }
    }
    // Writes out the last open row, also after a stop, and must run while m_out still points to
    // this walk's writer.
    out.Flush();
    m_out = before;
}

} // namespace i3c
