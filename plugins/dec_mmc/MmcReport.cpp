// The MMC/eMMC report: a line per command and response (with the argument, CRC7, bus clock,
// timing and phase delay), and in data analysis a line per 32 data bytes, CRC16 lines, phase
// delay lines, CRC status and BUSY lines; with "Adv. Report" the explanation lines of each
// token follow it. The BUSY statistics end the report.
#include "plugins/dec_mmc/MmcInterpret.h"
#include "plugins/dec_mmc/MmcSettings.h"
#include "plugins/dec_mmc/VoMMC.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/engines/sdmmc/BusClockCode.h"
#include "plugins/framework/format/ValueFormat.h"
#include "plugins/framework/report/ReportRun.h"
#include "plugins/framework/samples/ProgressGate.h"

#include "common/tables/sd/MmcCommandNames.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace mmc {

namespace {

// The response class the command report gives each command: 0 none, 1-5 R1-R5, 8 R1b, 9 the
// R1/R1b of CMD7, 10 the R1b of CMD12.
int commandClass(int index)
{
    // Commands not listed count as R1. The classes above 7 print alike as "R1b" and are explained
    // through the card status, so CMD7 (9) and CMD12 (10) differ in number but not in the report.
    switch (index) {
    case 0: case 4: case 15: return 0;
    case 1: return 3;
    case 2: case 9: case 10: return 2;
    case 39: return 4;
    case 40: return 5;
    case 5: case 6: case 28: case 29: case 38: case 48: return 8;
    case 7: return 9;
    case 12: return 10;
    default: return 1;
    }
}

// Callers pass whole record codes; the mask keeps the low byte, which holds the value in those
// records.
std::string reportValue8(const _PLUGINCFG *cfg, uint32_t v)
{
    char t[128] = "";
    FormatValueDefault(cfg->dwFlags, v & 0xFF, cfg->dwRadix, 8, t, sizeof t);
    return t;
}

// A time in picoseconds: a whole number of picoseconds in the largest unit that keeps it whole
// ("1250 ps", "2 ns"), any other value with one decimal in the unit of its magnitude; with
// `negativeAsFraction` a negative value always takes the decimal form.
std::string timeText(const char *prefix, double ps, bool negativeAsFraction)
{
    static const double kDiv[5] = {1e12, 1e9, 1e6, 1000, 1};
    static const char *const kUnit[5] = {"s", "ms", "us", "ns", "ps"};
    const double mag = std::fabs(ps);
    char t[128];
    // The sign does not matter for wholeness: -2000 gives "-2 ns", but "-2.0 ns" when
    // negativeAsFraction is set.
    const bool whole = std::floor(ps) == ps && !(negativeAsFraction && ps < 0);
    for (int u = 0; u < 5; ++u) {
        if (whole) {
            const double v = ps / kDiv[u];
            // Units are tried from the largest down until the quotient is whole. 2500000 ps fails
            // as 2.5 us and is printed as "2500 ns".
            if (mag >= kDiv[u] && std::floor(v) == v) {
                std::snprintf(t, sizeof t, "%s%lld %s", prefix, static_cast<long long>(v), kUnit[u]);
                return t;
            }
        } else if (mag >= kDiv[u] || u == 4) {
            // The last unit takes whatever is left, so a fraction below one picosecond still gets
            // a text. 1562.5 ps prints as "1.6 ns".
            std::snprintf(t, sizeof t, "%s%3.1f %s", prefix, ps / kDiv[u], kUnit[u]);
            return t;
        }
    }
    // Zero alone arrives here, since it is whole but smaller than each divisor; it prints as "0
    // ps".
    std::snprintf(t, sizeof t, "%s%lld %s", prefix, static_cast<long long>(ps), "ps");
    return t;
}

// Column numbers of the command report without data columns. writeCommandReport moves all but the
// argument column to the right when the data layout is on.
struct Layout {
    int arg = 2, crc = 3, freq = 4, timing = 5, info = 6, columns = 7;
};

// Whether the writer copies the text as it stands (no byte it escapes or replaces): the test a
// kept line cell makes, twelve bytes at a time.
bool plainText(const char *text, int length)
{
    // The text is probed in pieces of LineCell::kText bytes, and one failing piece settles the
    // answer. Empty text counts as plain.
    ReportWriter::LineCell probe;
    for (int at = 0; at < length; at += ReportWriter::LineCell::kText)
        if (!probe.Make(text + at, std::min(length - at, int(ReportWriter::LineCell::kText))))
            return false;
    return true;
}

// A cell's text as it grows on a report line, and whether the writer may copy it as it stands.
struct CellText {
    // Kept null-terminated after each change, because Put may hand it over without its length.
    char text[ReportWriter::kCell] = {};
    int length = 0;
    bool plain = true;
    void Append(const std::string &t, bool tPlain)
    {
        // Text beyond the cell's capacity is cut, with one byte held back for the terminator. A
        // full cell gives n = 0 and stays as it is.
        const int n = std::min(int(t.size()), ReportWriter::kCell - 1 - length);
        std::memcpy(text + length, t.data(), size_t(n));
        length += n;
        text[length] = 0;
        // One piece that needs escaping makes the whole cell non-plain until Clear or Assign.
        plain = plain && tPlain;
    }
    void Assign(const std::string &t)
    {
        length = 0;
        plain = true;
        Append(t, plainText(t.data(), int(t.size())));
    }
    void Clear()
    {
        length = 0;
        text[0] = 0;
        plain = true;
    }
    void Put(ReportWriter &w, int column) const
    {
        // An empty cell leaves the column untouched, so whatever the writer already has there
        // stays.
        if (length == 0)
            return;
        if (plain)
            w.SetColumnPlain(column, text, length);
        else
            w.SetColumnText(column, text);
    }
};

// A text the report makes once per key and shows again and again, with its plain mark.
struct KeptText {
    // Empty text means "not made yet" to the code that fills these entries, so a real entry must
    // have at least one character.
    std::string text;
    bool plain = false;
    void Put(ReportWriter &w, int column) const
    {
        if (plain)
            w.SetColumnPlain(column, text.data(), int(text.size()));
        else
            w.SetColumnText(column, text.c_str());
    }
};

} // namespace

void VoMMC::BuildReport(_PLUGINCFG *cfg)
{
    // The statistics and the row counter are members and would otherwise carry over from the
    // previous report.
    m_busy.Clear();
    m_rows = 0;
    RunReport(*this, cfg, true, [&](ReportWriter &w) {
        const std::vector<std::string> titles = ColumnTitles(cfg);
        for (size_t c = 0; c < titles.size(); ++c)
            w.SetColumnName(int(c), titles[c].c_str());
        // SetColumnColor takes positions in this table, not palette numbers: pair 6, used for
        // errors, is palette entry 14, the number the labels use for errors too. Reordering the
        // table recolours both reports.
        static const int kPairs[8] = {3, 5, 1, 9, 11, 7, 14, 6};
        for (int n = 0; n < 8; ++n)
            w.SetColorPair(n, CColorPicker::GetTextColor(kPairs[n]), CColorPicker::GetColor(kPairs[n]));
        w.WriteHeader();
        // The data report needs the data layout as well as the data option. With the layout alone,
        // the command report runs and moves its columns to make room.
        if (DataLayout(cfg) && (Options(cfg) & opt::kData))
            writeDataReport(w, cfg);
        else
            writeCommandReport(w, cfg);
    });
}

// Ends both reports and relies on m_sampleRate, which the report writers set before they call it.
// Its lines count as rows too.
void VoMMC::writeBusyStatistics(ReportWriter &w, int column)
{
    if (column < 0)
        column = 0;
    auto line = [&](int64_t clock, const std::string &text) {
        w.SetClock(clock);
        w.SetColumnColor(column, 5);
        w.SetColumnText(column, text.c_str());
        w.FlushLine();
        ++m_rows;
    };
    line(0, "--- BUSY Statistics ---");
    char t[256];
    std::snprintf(t, sizeof t, "BUSY Count: %d", m_busy.count);
    line(0, t);
    // The total is left out when nothing was counted, while the Max and Min lines are written in
    // either case.
    if (m_busy.count > 0) {
        line(0, "Total BUSY: " + FormatPicoseconds(m_busy.total));
    }
    const int64_t sampleRate = m_sampleRate;
    std::snprintf(t, sizeof t, "Max BUSY: %s @ row %d (t=%s)", FormatPicoseconds(m_busy.longest).c_str(),
                  m_busy.longestRow, FormatSampleTime(m_busy.longestAt, sampleRate).c_str());
    // The line carries the clock of the BUSY it describes, not that of the end of the report.
    line(m_busy.longestAt, t);
    std::snprintf(t, sizeof t, "Min BUSY: %s @ row %d (t=%s)", FormatPicoseconds(m_busy.shortest).c_str(),
                  m_busy.shortestRow, FormatSampleTime(m_busy.shortestAt, sampleRate).c_str());
    line(m_busy.shortestAt, t);
}

// Works as a small state machine over the records: 0xF opens a command line and 0xE a response
// line, 0xD adds bytes and timing details, and 0xC fills in the argument and CRC and writes the
// line out. Explanation lines can follow only then, since they need the complete token. BUSY
// records make a line of their own.
void VoMMC::writeCommandReport(ReportWriter &w, _PLUGINCFG *cfg)
{
    m_sampleRate = int64_t(cfg->u64SampleRate);
    const int64_t n = Positions().Count();
    const bool dataColumns = DataLayout(cfg);
    Layout L;
    if (dataColumns) {
        L.crc = 6;
        L.freq = 7;
        L.timing = 8;
        L.info = 9;
        L.columns = 10;
    }
    const uint32_t o = Options(cfg);
    const bool adv = o & opt::kAdvReport;
    const bool noClock = o & opt::kNoClock;
    // Picoseconds per sample, 1000 at 1 GS/s. A rate of zero gives 0 rather than a division by
    // zero.
    const double psPerSample = m_sampleRate > 0 ? 1e12 / double(m_sampleRate) : 0;
    const ValueStyle style{cfg->dwFlags, cfg->dwRadix};
    auto flush = [&]() {
        w.FlushLine();
        ++m_rows;
    };
    // Receives the explanation lines from the interpreting functions; each text becomes a report
    // line of its own, in the argument column, and is counted as a row.
    const LineSink info = [&](const std::string &text) {
        w.SetColumnText(2, text.c_str());
        flush();
    };
    std::string argText;
    // Holds the token's first byte and up to 16 that follow, enough for a 136-bit response.
    uint8_t bytes[17] = {};
    int byteCount = 0;
    // Stays -1 until a command is seen, so a response at the start of the capture is taken as R1
    // and gets no card status lines.
    int lastCommand = -1;
    bool response = false;
    uint32_t responseType = 0;
    int tokenBits = 48;
    if (n <= 1)
        return; // nothing decoded: the header alone
    ProgressGate progress = ProgressGate::Records(cfg, n, 0);
    for (int64_t i = 0; i < n; ++i) {
        const uint32_t code = Codes().Get(i);
        const int64_t pos = Positions().Get(i);
        // Stopping early leaves the loop but not the function, so the BUSY statistics gathered so
        // far are still written.
        if (!progress.Step(i))
            break;
        const uint32_t top = code >> 28;
        if (top == 0xF) {
            const int idx = int(code & 0x3F);
            const int variant = int((code >> 8) & 0xFF);
            w.SetClock(pos);
            char t[96];
            // Single-digit commands are padded, as in " CMD06". A variant above 2 falls back to
            // the name of variant 0.
            std::snprintf(t, sizeof t, " CMD%s%d%s", idx < 10 ? "0" : "", idx,
                          jx::sd::MmcCommandName(idx, variant <= 2 ? variant : 0));
            for (int c = 0; c < L.columns; ++c)
                w.SetColumnColor(c, c <= 2 ? 0 : 5);
            w.SetColumnText(0, t);
            argText.clear();
            byteCount = 0;
            bytes[byteCount++] = uint8_t(code);
            lastCommand = idx;
            response = false;
            tokenBits = 48;
        } else if (top == 0xE) {
            const int idx = int(code & 0x3F);
            w.SetClock(pos);
            for (int c = 0; c < L.columns; ++c)
                w.SetColumnColor(c, c == 0 ? 5 : (c <= 2 ? 1 : 5));
            char t[96];
            const char *name = jx::sd::MmcCommandName(idx);
            if (!dataColumns) {
                // Without data columns the type is worked out from the last command, not from the
                // response record: a response after CMD7 is class 9 and prints as "R1b:CMD7" plus
                // the name.
                const int cls = lastCommand >= 0 ? commandClass(lastCommand) : 1;
                responseType = uint32_t(cls);
                if (cls == 1)
                    std::snprintf(t, sizeof t, "R%X :CMD%d%s", 1, idx, name);
                else if (cls <= 0)
                    std::snprintf(t, sizeof t, "Resp%d", idx);
                else if (cls <= 7)
                    std::snprintf(t, sizeof t, "R%X :Check bit(%d)", cls, idx);
                else
                    std::snprintf(t, sizeof t, "R1b:CMD%d%s", idx, name);
            } else {
                // In the data layout the record itself carries the response type, in bits 8-15.
                const uint32_t ty = (code >> 8) & 0xFF;
                responseType = ty;
                if (ty == 1 || (ty >= 4 && ty <= 7))
                    std::snprintf(t, sizeof t, "R%X :CMD%d%s", ty, idx, name);
                else if (ty == 2 || ty == 3)
                    std::snprintf(t, sizeof t, "R%X :Check bit(%d)", ty, idx);
                else if (ty == 0x1B)
                    std::snprintf(t, sizeof t, "R%Xb:CMD%d%s", ty, idx, name);
                else
                    std::snprintf(t, sizeof t, "Resp%d", idx);
            }
            w.SetColumnText(1, t);
            argText.clear();
            byteCount = 0;
            bytes[byteCount++] = uint8_t(code);
            response = true;
            // Decided by the command sent, because CMD2, CMD9 and CMD10 are answered with the long
            // R2 token. The look-ahead distances below depend on it.
            tokenBits = (lastCommand == 2 || lastCommand == 9 || lastCommand == 10) ? 136 : 48;
        } else if (top == 0xD) {
            argText += reportValue8(cfg, code) + " ";
            // Bytes past the 17th still show in the argument text but are not kept for the
            // explanation lines.
            if (byteCount < 17)
                bytes[byteCount++] = uint8_t(code);
            // Besides its value byte, an argument record can carry extra information; bits 20-23
            // tell which. 0xF brings the bus clock code in bits 8-19, while 0xA, 0xB and 0xD
            // select a timing group.
            const uint32_t kind = (code >> 20) & 0xF;
            if (kind == 0xF) {
                char t[32] = "";
                sdmmc::FormatFrequencyCode((code >> 8) & 0xFFF, t, sizeof t);
                w.SetColumnText(L.freq, t);
            } else if (kind == 0xA || kind == 0xB || kind == 0xD) {
                // Gap and phase offset are stored as records of their own further on: 4 and 6
                // records ahead for a 48-bit token, 15 and 17 for a 136-bit one. A change in the
                // order of stored records must be matched here. The tests against n cover a token
                // cut off at the end.
                const int64_t gapAt = i + (tokenBits == 136 ? 15 : 4);
                const int64_t offsetAt = i + (tokenBits == 136 ? 17 : 6);
                if (gapAt < n) {
                    std::string timing;
                    if (FormatTimingName(kind << 20, int(Codes().Get(gapAt)), &timing))
                        w.SetColumnText(L.timing, timing.c_str());
                }
                if (!noClock && offsetAt < n) {
                    // The record is read as signed, since the offset can go either way. At 1 GS/s
                    // an offset of -2 samples prints as "-2 ns"; zero leaves the column empty.
                    const int32_t offset = int32_t(Codes().Get(offsetAt));
                    if (offset != 0)
                        w.SetColumnText(L.info, timeText("Phase Delay: ", double(offset) * psPerSample, false).c_str());
                }
            }
        } else if (top == 0xC) {
            // The argument is written once here, when its bytes are complete, rather than after
            // each byte.
            w.SetColumnText(L.arg, argText.c_str());
            const uint32_t b = code & 0xFF;
            // Removes the end bit below the 7-bit CRC, so 0x95 is shown as 0x4A in hexadecimal.
            std::string crc = reportValue8(cfg, (b - 1) / 2);
            const bool error = code & kErrorMark;
            if (error)
                crc += " Error!";
            w.SetColumnColor(L.crc, error ? 6 : 4);
            w.SetColumnText(L.crc, crc.c_str());
            flush();
            // Five bytes are the first byte and the four argument bytes. A shorter token gets its
            // line but no explanation.
            if (adv && byteCount >= 5) {
                const uint8_t *arg = bytes + 1;
                if (!response) {
                    DescribeArgument(info, style, arg, lastCommand);
                } else {
                    // responseType has two numberings: the record's own type codes in the data
                    // layout, the commandClass numbers otherwise. In the latter, 8 to 10 are the
                    // R1b forms.
                    const bool r1 = dataColumns ? (responseType == kR1 || responseType == kR1b)
                                                : (responseType == 1 || (responseType >= 8 && responseType <= 10));
                    if (r1 && lastCommand >= 0)
                        WriteCardStatus(info, arg, lastCommand);
                    else if (responseType == kR2 && byteCount >= 17) {
                        // The same R2 token carries the CID after CMD2 and CMD10 and the CSD after
                        // CMD9, so the command decides how its 16 bytes are read.
                        if (lastCommand == 2 || lastCommand == 10)
                            WriteCid(info, style, bytes + 1);
                        else if (lastCommand == 9)
                            WriteCsd(info, bytes + 1);
                    } else if (responseType == kR3)
                        WriteOcr(info, arg);
                }
            }
        } else if ((code >> 24) == 0x09) {
            const int64_t d = DecodeDuration(code);
            w.SetClock(pos);
            for (int c = 0; c < L.columns; ++c)
                w.SetColumnColor(c, c == 0 ? 7 : 5);
            const std::string t = "BUSY (" + FormatPicoseconds(d) + ")";
            w.SetColumnText(0, t.c_str());
            flush();
            // Added after the flush, so m_rows already includes the BUSY line and the first report
            // line is row 1.
            m_busy.Add(d, m_rows, pos);
        }
    }
    writeBusyStatistics(w, L.columns - 1);
}

// Gathers data bytes into lines of 32, in four cells of eight, and writes a line when it is full
// or when another kind of record interrupts it. The same four cells later hold the phase delays,
// so pending bytes must be written before delays are stored. Marked replay-protected frames take a
// separate path that labels bytes by field.
void VoMMC::writeDataReport(ReportWriter &w, _PLUGINCFG *cfg)
{
    m_sampleRate = int64_t(cfg->u64SampleRate);
    const int64_t n = Positions().Count();
    const uint32_t o = Options(cfg);
    const bool adv = o & opt::kAdvReport;
    const double psPerSample = m_sampleRate > 0 ? 1e12 / double(m_sampleRate) : 0;
    // The search step and limit of the decode's own rate, not of a fixed 8 GS/s.
    const int step = sdmmc::StepOf2500Picoseconds(uint64_t(std::max<int64_t>(m_sampleRate, 0)));
    // A stored delay equal to this limit is reported as a failed search; with a step of 20 samples
    // it is 60.
    const int limit = 3 * step;
    auto flush = [&]() {
        w.FlushLine();
        ++m_rows;
    };
    int byteInBlock = 0;   // data bytes of the current block so far
    int lineBytes = 0;     // bytes on the pending data line
    int lineFirst = 0;     // number of the pending line's first byte
    int risingLines = 0, fallingLines = 0, delayCells = 0;
    bool pending = false;
    CellText cells[4];
    // A data byte's cell text (its value and a space), made once per byte value in the report;
    // likewise a CRC16 line's text by its value and verdict, and a full data line's label by its
    // first byte.
    std::vector<KeptText> byteCells(256), crcTexts(512), lineLabels(1024);
    // The references handed out stay valid because these vectors keep their size for the whole
    // report.
    auto byteCell = [&](uint32_t v) -> const KeptText & {
        KeptText &t = byteCells[v & 0xFF];
        if (t.text.empty()) {
            t.text = reportValue8(cfg, v) + " ";
            t.plain = plainText(t.text.data(), int(t.text.size()));
        }
        return t;
    };
    // Fills an entry on first use and ignores the passed text afterwards, so a caller may pass an
    // empty buffer once the entry exists.
    auto kept = [](KeptText &t, const char *text) -> const KeptText & {
        if (t.text.empty()) {
            t.text = text;
            t.plain = plainText(t.text.data(), int(t.text.size()));
        }
        return t;
    };
    uint8_t frame[512] = {};
    bool rpmbLine = false;
    const char *fieldName = "";
    auto setLineColours = [&]() {
        for (int c = 0; c < 10; ++c)
            w.SetColumnColor(c, 5);
    };
    auto putCells = [&]() {
        for (int g = 0; g < 4; ++g)
            cells[g].Put(w, 2 + g);
    };
    auto clearCells = [&]() {
        for (CellText &c : cells)
            c.Clear();
    };
    // Does nothing without pending bytes. Pass false when column 1 already has its label, as in a
    // replay-protected frame. With lineFirst 32 and 16 bytes the label is "D[32:47] ".
    auto writePendingData = [&](bool label) {
        if (lineBytes > 0) {
            if (label) {
                char t[48];
                std::snprintf(t, sizeof t, "D[%d:%d] ", lineFirst, lineFirst + lineBytes - 1);
                w.SetColumnText(1, t);
            }
            putCells();
            flush();
            clearCells();
            lineBytes = 0;
        }
    };
    // The replay-protected frame's fields by frame byte number (511 first).
    struct Field {
        int first, last;
        const char *name;
    };
    // Frame numbers run down as bytes arrive, so a field starts where 511 - byteInBlock equals its
    // first number: byte 196 is number 315 and opens the key field.
    static const Field kFields[5] = {{511, 316, "[Stuff Bytes]"}, {315, 284, "[Key/ (MAC)]"}, {283, 28, "[Data]"},
                                     {27, 12, "[Nonce]"}, {11, 0, "[Other Parameters]"}};
    if (n <= 1)
        return;
    ProgressGate progress = ProgressGate::Records(cfg, n, 0);
    // The records the stores' finished views hold are read straight from them.
    int64_t viewCodes = 0, viewPositions = 0;
    const uint32_t *codeView = Codes().DirectView(&viewCodes);
    const int64_t *positionView = Positions().DirectView(&viewPositions);
    for (int64_t i = 0; i + 1 < n; ++i) {
        // Records beyond the end of a view are fetched through the store, so a view count of zero
        // simply sends them all that way.
        const uint32_t code = i < viewCodes ? codeView[i] : Codes().Get(i);
        const int64_t pos = i < viewPositions ? positionView[i] : Positions().Get(i);
        if (!progress.Step(i))
            break;
        if ((code >> 28) == 0xC) // the CMD line's check bytes carry no data-report line
            continue;
        const uint32_t kind = (code >> 24) & 0xF;
        // Tested on the full top byte before the switch, which looks at four bits only. Pending
        // data goes out first to keep the lines in time order.
        if ((code >> 24) == 0x09) {
            writePendingData(true);
            const int64_t d = DecodeDuration(code);
            w.SetClock(pos);
            for (int c = 0; c < 10; ++c)
                w.SetColumnColor(c, c == 0 ? 7 : 5);
            const std::string t = "BUSY (" + FormatPicoseconds(d) + ")";
            w.SetColumnText(0, t.c_str());
            flush();
            m_busy.Add(d, m_rows, pos);
            continue;
        }
        switch (kind) {
        case 0xF:
            // A new block first writes what the last one left behind: data bytes with their label,
            // otherwise the delay cells or a line that was opened but got no data. Only then may
            // the counters be reset.
            if (pending || lineBytes > 0 || delayCells > 0) {
                if (lineBytes > 0)
                    writePendingData(true);
                else {
                    putCells();
                    flush();
                    clearCells();
                }
            }
            byteInBlock = lineBytes = risingLines = fallingLines = delayCells = 0;
            rpmbLine = false;
            clearCells();
            setLineColours();
            w.SetClock(pos);
            pending = true;
            break;
        // The text stays on the open line, so it appears beside the first data bytes of the block.
        case 0x5: {
            char t[32];
            std::snprintf(t, sizeof t, "SC=%d ", int(code & 0xFFFFFF));
            w.SetColumnText(0, t);
            pending = true;
            break;
        }
        case 0xE: {
            const uint32_t value = (code >> 16) & 0xFF;
            // The mark may consist of several bits, and all of them must be set. Without the
            // advanced report these bytes are shown as ordinary data.
            const bool marked = adv && (code & kReplayMark) == kReplayMark;
            if (marked && byteInBlock < 512) {
                const int number = 511 - byteInBlock;
                frame[byteInBlock] = uint8_t(value);
                const Field *f = nullptr;
                for (const Field &k : kFields)
                    if (number == k.first)
                        f = &k;
                // A line ends at a field start as well as after 32 bytes. The finished line
                // already has its label, hence the false; the new line's label is set before its
                // bytes arrive.
                if (f || lineBytes == 32) {
                    writePendingData(false);
                    w.SetClock(pos);
                    char t[64];
                    if (f) {
                        fieldName = f->name;
                        std::snprintf(t, sizeof t, "D[%d:%d]%s", f->first, f->last, f->name);
                    } else {
                        // A continuation line counts down: at byte 32 the number is 479 and the
                        // label "D[479:448] ". The lower end is held at 0.
                        std::snprintf(t, sizeof t, "D[%d:%d] ", number, std::max(number - 31, 0));
                    }
                    w.SetColumnText(1, t);
                    rpmbLine = true;
                }
                (void)fieldName;
                const KeptText &b = byteCell(value);
                cells[std::min(lineBytes / 8, 3)].Append(b.text, b.plain);
                ++lineBytes;
                ++byteInBlock;
                // The frame is complete, so its last bytes are spelled out. Frame number k lies at
                // index 511 - k, which puts the write counter [11:8] at 500-503 and the address
                // [7:6] at 504-505.
                if (byteInBlock == 512) {
                    writePendingData(false);
                    const uint8_t *b = frame;
                    const char *const forms[5] = {"[11:8]Write Counter = %02X%02X%02X%02Xh", "[7:6]Address = %02X%02Xh",
                                                  "[5:4]Block Count = %02X%02Xh", "[3:2]Result = %02X%02Xh",
                                                  "[1:0]Req/ Resp = %02X%02Xh"};
                    char t[96];
                    std::snprintf(t, sizeof t, forms[0], b[500], b[501], b[502], b[503]);
                    w.SetColumnText(1, t);
                    flush();
                    for (int k = 0; k < 4; ++k) {
                        std::snprintf(t, sizeof t, forms[k + 1], b[504 + 2 * k], b[505 + 2 * k]);
                        w.SetColumnText(1, t);
                        flush();
                    }
                }
                break;
            }
            // The first byte of a line fixes both the line's clock and the number its label starts
            // with.
            if (lineBytes == 0) {
                lineFirst = byteInBlock;
                w.SetClock(pos);
            }
            const KeptText &b = byteCell(value);
            // The index stays within 0-3 because a line is written out as soon as it reaches 32
            // bytes.
            cells[lineBytes / 8].Append(b.text, b.plain);
            ++lineBytes;
            ++byteInBlock;
            if (lineBytes == 32) {
                char t[48] = "";
                // Labels are kept for first bytes below 1024; in longer blocks the later ones are
                // formatted afresh. Byte 480 gives "D[480:511] ".
                if (lineFirst >= 0 && lineFirst < int(lineLabels.size())) {
                    KeptText &label = lineLabels[size_t(lineFirst)];
                    if (label.text.empty())
                        std::snprintf(t, sizeof t, "D[%d:%d] ", lineFirst, lineFirst + 31);
                    kept(label, t).Put(w, 1);
                } else {
                    std::snprintf(t, sizeof t, "D[%d:%d] ", lineFirst, lineFirst + 31);
                    w.SetColumnText(1, t);
                }
                putCells();
                flush();
                clearCells();
                lineBytes = 0;
                pending = false;
            }
            break;
        }
        case 0xD: {
            if (lineBytes > 0)
                writePendingData(true);
            w.SetClock(pos);
            const bool error = code & kErrorMark;
            // Good and bad results have separate halves of the table: value 0x3A is entry 58 when
            // good and 314 when in error.
            KeptText &crc = crcTexts[(error ? 256 : 0) + (code & 0xFF)];
            if (crc.text.empty()) {
                const std::string t =
                    std::string(error ? "CRC16 ERROR! (" : "CRC16 OK! (") + reportValue8(cfg, code & 0xFF) + ")";
                kept(crc, t.c_str());
            }
            w.SetColumnColor(6, error ? 6 : 4);
            crc.Put(w, 6);
            flush();
            lineBytes = 0;
            pending = false;
            break;
        }
        case 0xC:
        case 0xB: {
            const bool rising = kind == 0xC;
            // The delays are about to reuse the cells, so unwritten data bytes have to leave them
            // first.
            if (rising && risingLines == 0 && lineBytes > 0)
                writePendingData(true);
            // Rising and falling edges are numbered separately, each from 0 within the block.
            const int lineNo = rising ? risingLines++ : fallingLines++;
            const uint32_t magnitude = code & 0xFFFFF;
            const bool negative = code & kNegativeDelay;
            std::string text;
            if (limit > 0 && int(magnitude) == limit) {
                char t[48];
                std::snprintf(t, sizeof t, rising ? "Phase delay(D%1dR) failed" : "Phase delay(D%1dF) failed", lineNo);
                text = t;
            } else if (magnitude != 0) {
                const uint32_t samples = step > 0 ? magnitude % uint32_t(step) : magnitude;
                const double ps = double(samples) * psPerSample * (negative ? -1 : 1);
                char prefix[48];
                std::snprintf(prefix, sizeof prefix, rising ? "%s(D%1dR)" : "%s(D%1dF)", "Phase Delay: ", lineNo);
                text = timeText(prefix, ps, true);
            }
            // A zero delay stores an empty text but still uses up its cell, so the following lines
            // keep their columns.
            cells[delayCells].Assign(text);
            ++delayCells;
            if (delayCells == 4) {
                w.SetClock(pos);
                putCells();
                flush();
                clearCells();
                delayCells = 0;
            }
            break;
        }
        case 0xA:
            // A status of 5 is the good one and gets no line.
            if ((code & 0xFF) != 5) {
                char t[48];
                std::snprintf(t, sizeof t, "CRC status: error %d ps", int(code & 0xFF));
                w.SetClock(pos);
                w.SetColumnText(6, t);
                flush();
            }
            break;
        case 0x8:
            writePendingData(true);
            w.SetClock(pos);
            w.SetColumnText(0, "BOOT ACK");
            flush();
            break;
        default: break;
        }
    }
    // Writes what is still gathered when the records end or the run is stopped: a short data line,
    // or fewer than four delays.
    if (lineBytes > 0)
        writePendingData(true);
    else if (delayCells > 0) {
        putCells();
        flush();
        clearCells();
    }
    (void)rpmbLine;
    writeBusyStatistics(w, 9);
}

} // namespace mmc
