// The SD/SDIO reports: in Command analysis a line per command and response (argument, CRC7, bus
// clock, gap and phase delay) and a command summary at the end; in SPI mode a line per command,
// response, token, 32 data bytes, CRC16, data response and busy.
#include "plugins/dec_sdio/SdioDescribe.h"
#include "plugins/dec_sdio/SdioNames.h"
#include "plugins/dec_sdio/SdioSettings.h"
#include "plugins/dec_sdio/VoSDIO.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/engines/sdmmc/BusClockCode.h"
#include "plugins/framework/format/ValueFormat.h"
#include "plugins/framework/report/CommandCountTable.h"
#include "plugins/framework/report/ReportRun.h"
#include "plugins/framework/samples/ProgressGate.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace sdio {

namespace {

// Uses the block's flags and radix but adds no radix suffix. The mask lets callers pass a whole
// record code and get just its low byte.
std::string value8(const _PLUGINCFG *cfg, uint32_t v)
{
    char t[128] = "";
    FormatValueDefault(cfg->dwFlags, v & 0xFF, cfg->dwRadix, 8, t, sizeof t);
    return t;
}

} // namespace

// A phase delay of `samples` samples as text: whole numbers in the unit of the magnitude, else one
// decimal; nothing for 0. With a data line (0 ... 3) the text names it and its clock edge.
std::string PhaseDelayText(int64_t samples, int64_t sampleRate, int line = -1, bool rising = true)
{
    // An empty string tells the callers to leave the column alone. The rate test also keeps the
    // division below from running with zero.
    if (samples == 0 || sampleRate <= 0)
        return std::string();
    // At 200 MHz a sample lasts 5000 ps, so 3 samples make 15000 ps, shown as "15 ns". At 400 MHz
    // one sample is 2500 ps, shown as "2.5 ns".
    const double ps = double(samples) * (1e12 / double(sampleRate));
    static const double kDiv[5] = {1e12, 1e9, 1e6, 1000, 1};
    static const char *const kUnit[5] = {"s", "ms", "us", "ns", "ps"};
    // The unit is chosen by magnitude so that negative delays scale like positive ones.
    // Picoseconds are the starting choice and remain when none of the four larger units fits.
    const double mag = std::fabs(ps);
    int u = 4;
    for (int k = 0; k < 4; ++k)
        if (mag >= kDiv[k]) {
            u = k;
            break;
        }
    const double v = ps / kDiv[u];
    char t[96];
    if (line >= 0) {
        const char *edge = rising ? "R" : "F";
        if (std::floor(v) == v)
            std::snprintf(t, sizeof t, "%s(D%1d%s)%d %s", "Phase Delay: ", line, edge, int(v), kUnit[u]);
        else
            std::snprintf(t, sizeof t, "%s(D%1d%s)%3.1f %s", "Phase Delay: ", line, edge, v, kUnit[u]);
        return t;
    }
    if (std::floor(v) == v)
        std::snprintf(t, sizeof t, "%s%d %s", "Phase Delay: ", int(v), kUnit[u]);
    else
        std::snprintf(t, sizeof t, "%s%3.1f %s", "Phase Delay: ", v, kUnit[u]);
    return t;
}

// Sets titles and colours, writes the header, then lets one of three writers walk the records
// according to the analysis mode. RunReport supplies the writer to the callback.
void VoSDIO::BuildReport(_PLUGINCFG *cfg)
{
    RunReport(*this, cfg, true, [&](ReportWriter &w) {
        const std::vector<std::string> titles = ColumnTitles(cfg);
        for (size_t c = 0; c < titles.size(); ++c)
            w.SetColumnName(int(c), titles[c].c_str());
        // Pairs 0 to 14 cover the fixed numbers the writers use: 7 for a plain cell, 11 for a good
        // CRC and 14 for a failed one.
        for (int n = 0; n < 15; ++n)
            w.SetColorPair(n, CColorPicker::GetTextColor(n), CColorPicker::GetColor(n));
        w.WriteHeader();
        if (AnalysisOf(cfg) == kSpiAnalysis)
            writeSpiReport(w, cfg);
        else if (AnalysisOf(cfg) == kCommandAnalysis)
            writeCommandReport(w, cfg);
        else
            writeDataReport(w, cfg);
    });
}

// Walks the records as a small state machine. A command (0xF) or response (0xE) record starts a
// line, the byte records (0xC, 0xD) collect its argument, and the CRC record (0x8) completes and
// flushes it. Everything kept between records describes the token now being collected, apart from
// the last command, which also names the response that follows it.
void VoSDIO::writeCommandReport(ReportWriter &w, _PLUGINCFG *cfg)
{
    const int64_t n = Positions().Count();
    const int columns = 7;
    const bool clocked = !kNoClockField.get(cfg);
    const int commandColour = ColourIndex(cfg, kCommandColour), responseColour = ColourIndex(cfg, kResponseColour);
    // Column colours are put back to 7 after each line, so a CRC or command colour does not carry
    // over to the next one.
    auto flush = [&]() {
        w.FlushLine();
        for (int c = 0; c < columns; ++c)
            w.SetColumnColor(c, 7);
    };
    CommandCountTable summary;
    std::string argText;
    // Seventeen bytes hold the longest response: sixteen bytes and its CRC byte. Both places that
    // store into the array check this limit.
    uint8_t held[17] = {};
    uint32_t responseType = 0;
    int heldCount = 0;
    bool response = false, app = false, lastApp = false;
    int lastCommand = -1, previousCommand = -1, tokenBytes = 6;
    ProgressGate progress = ProgressGate::Records(cfg, n, 500);
    for (int c = 0; c < columns; ++c)
        w.SetColumnColor(c, 7);
    for (int64_t i = 0; i < n; ++i) {
        // Stopping early only leaves the loop. The summary below is still written, for the
        // commands seen so far.
        if (!progress.Step(i))
            break;
        const uint32_t code = Codes().Get(i);
        const int64_t pos = Positions().Get(i);
        const uint32_t top = code >> 28;
        if (top == 0xF) {
            const int idx = int(code & 0x3F);
            // An index counts as an application command only right after command 55 and only if it
            // has an application name. Otherwise it is printed and described as an ordinary
            // command, even after 55.
            app = previousCommand == 55 && AppCommandName(idx)[0] != 0;
            char t[96];
            if (app)
                std::snprintf(t, sizeof t, "ACMD%d%s", idx, AppCommandName(idx));
            else
                std::snprintf(t, sizeof t, " CMD%s%d%s", idx < 10 ? "0" : "", idx, CommandName(idx));
            w.SetClock(pos);
            w.SetColumnText(0, t);
            summary.Add(uint16_t(idx), t);
            argText.clear();
            heldCount = 0;
            response = false;
            lastApp = app;
            // Must follow the application test above, which needs the index of the command before
            // this one.
            previousCommand = lastCommand = idx;
            tokenBytes = 6;
        } else if (top == 0xE) {
            const uint32_t type = (code >> 8) & 0xFF;
            const int idx = int(code & 0x3F);
            // The name comes from the last command seen, not from the index in the response.
            // Before the first command, 64 is looked up instead, which lies just outside the
            // six-bit index range.
            const char *name = lastApp ? AppCommandName(lastCommand) : CommandName(lastCommand < 0 ? 64 : lastCommand);
            char t[96];
            switch (type) {
            case kR2: case kR3: std::snprintf(t, sizeof t, "R3 :Check bit(63)"); break;
            case kR1b: std::snprintf(t, sizeof t, "R1b:RESP%02d%s", idx, name); break;
            case kSdioR5: std::snprintf(t, sizeof t, "R5 :RESP%02d%s", idx, name); break;
            default: std::snprintf(t, sizeof t, "R%X :RESP%02d%s", type, idx, name); break;
            }
            w.SetClock(pos);
            w.SetColumnText(1, t);
            argText.clear();
            heldCount = 0;
            response = true;
            // The token length decides how far ahead the gap and phase values are looked up when
            // the bytes arrive.
            tokenBytes = type == kR2 ? 17 : 6;
            responseType = type;
        } else if (top == 0xC || top == 0xD) {
            argText += value8(cfg, code) + " ";
            if (heldCount < 17)
                held[heldCount++] = uint8_t(code);
            // Bits 23:20 of a byte record say what else it carries or points to: 0xF means a bus
            // clock code in bits 19:8, while 0xA, 0xB and 0xD name the kind of gap to fetch.
            const uint32_t field = (code >> 20) & 0xF;
            if (field == 0xF) {
                char t[32] = "";
                sdmmc::FormatFrequencyCode((code >> 8) & 0xFFF, t, sizeof t);
                w.SetColumnText(4, t);
            } else if (field == 0xA || field == 0xB || field == 0xD) {
                // The gap is a whole record some places ahead: 15 for the long response, 4
                // otherwise. The phase offset lies two records beyond it. For a short token whose
                // marked byte is record 10, the gap is read from record 14 and the offset from
                // record 16. Both reads are checked against the record count, so a capture that
                // ends early just leaves the columns empty.
                const int64_t later = tokenBytes == 17 ? 15 : 4;
                if (i + later < n) {
                    const uint32_t gap = Codes().Get(i + later);
                    const char *gapName = field == 0xA ? "Ncc" : field == 0xB ? "Nrc" : "Ncr";
                    char t[64];
                    std::snprintf(t, sizeof t, "%s: %d", gapName, int(gap));
                    w.SetColumnText(5, t);
                }
                if (clocked && i + later + 2 < n) {
                    // The cast to a signed type lets a negative offset keep its sign in the text.
                    const int32_t offset = int32_t(Codes().Get(i + later + 2));
                    const std::string phase = PhaseDelayText(offset, m_sampleRate);
                    if (!phase.empty())
                        w.SetColumnText(6, phase.c_str());
                }
            }
        } else if (top == 0x8) {
            // Colours are set only now, when the line is complete. A command also colours column
            // 0, where its name stands; a response leaves that column plain.
            if (response) {
                w.SetColumnColor(1, responseColour);
                w.SetColumnColor(2, responseColour);
            } else {
                for (int c = 0; c <= 2; ++c)
                    w.SetColumnColor(c, commandColour);
            }
            w.SetColumnText(2, argText.c_str());
            const bool bad = code & kFailed;
            // Halving after subtracting one removes the end bit, so a byte of 0x95 is shown as the
            // CRC value 0x4A.
            std::string crc = value8(cfg, uint32_t((int(code & 0xFF) - 1) / 2));
            if (bad)
                crc += " Error!";
            w.SetColumnColor(3, bad ? 14 : 11);
            w.SetColumnText(3, crc.c_str());
            // The main line has to go out before the detail lines, which reuse column 2 and flush
            // once for each text.
            flush();
            argText.clear();
            // The CRC byte is added after the argument text was printed, so it stays out of column
            // 2 but is there for DescribeResponse, which expects it last.
            if (heldCount < 17)
                held[heldCount++] = uint8_t(code);
            // DescribeArgument takes four bytes, so a command with fewer held bytes gets no detail
            // lines.
            if (m_advanced && !response && heldCount >= 4) {
                DescribeArgument(cfg, held, lastCommand, lastApp, [&](const std::string &text) {
                    w.SetColumnColor(2, commandColour);
                    w.SetColumnText(2, text.c_str());
                    flush();
                });
            } else if (m_advanced && response) {
                DescribeResponse(cfg, held, heldCount, responseType, lastCommand, lastApp, [&](const std::string &text) {
                    w.SetColumnColor(2, responseColour);
                    w.SetColumnText(2, text.c_str());
                    flush();
                });
            }
            heldCount = 0;
        }
    }
    summary.WriteSummary(w, 6);
    w.FlushLine();
}

// Writes data blocks, with the record kind in bits 27:24. A 0xF record opens a block, 0xE records
// fill lines of 32 bytes in four groups of eight, and 0xD gives the CRC verdict. Phase delays,
// busy, CRC status and interrupt records get lines of their own. The pending flag tells whether
// the current line has anything to write.
void VoSDIO::writeDataReport(ReportWriter &w, _PLUGINCFG *cfg)
{
    const int64_t n = Positions().Count();
    const int columns = 10;
    const bool threePin = kThreePinField.get(cfg);
    bool pending = false;
    // Does nothing to the output when no text is waiting, so branches may call it freely before
    // starting a line without producing blank ones. The colours are reset in either case.
    auto flush = [&]() {
        if (pending)
            w.FlushLine();
        pending = false;
        for (int c = 0; c < columns; ++c)
            w.SetColumnColor(c, 7);
    };
    for (int c = 0; c < columns; ++c)
        w.SetColumnColor(c, 7);
    int command = 0, count = 0, phaseLine = 0;
    uint8_t lockGroup[8] = {};
    std::string group;
    int column = 2, byteIndex = 0;
    int64_t crcAt = -1; // index of the block's CRC record
    ProgressGate progress = ProgressGate::Records(cfg, n, 500);
    char t[96];
    // What each byte value adds to a data group, made at its first use: a block's bytes are most
    // of the report, and the radix and flags stay as they are for the whole of it.
    std::string byteText[256];
    bool byteTextMade[256] = {};
    for (int64_t i = 0; i < n; ++i) {
        if (!progress.Step(i))
            break;
        const uint32_t code = Codes().Get(i);
        const int64_t pos = Positions().Get(i);
        const uint32_t kind = (code >> 24) & 0xF;
        // A phase line can be cut short by a record of another kind. It is then written as it
        // stands and the count restarts, so the next phase record begins again at D0.
        if (kind != 0xC && kind != 0xB && phaseLine > 0) {
            flush();
            phaseLine = 0;
        }
        switch (kind) {
        case 0xF:
            flush();
            command = int(code & 0xFF);
            // Nine bits hold the count, so a block of 512 bytes reads as 0 here. The line heading
            // below turns that 0 back into 512.
            count = int((code >> 8) & 0x1FF);
            byteIndex = 0;
            column = 2;
            group.clear();
            crcAt = -1;
            // Looks ahead for this block's CRC record, stopping at the next block header so that
            // another block's CRC is not taken. If none is found, the index stays -1.
            for (int64_t k = i + 1; k < n; ++k) {
                const uint32_t kk = (Codes().Get(k) >> 24) & 0xF;
                if (kk == 0xD) {
                    crcAt = k;
                    break;
                }
                if (kk == 0xF)
                    break;
            }
            w.SetClock(pos);
            break;
        case 0x5:
            std::snprintf(t, sizeof t, "SC=%d ", int(code & 0xFFFFFF));
            w.SetColumnColor(0, ColourIndex(cfg, kTokenColour));
            w.SetColumnText(0, t);
            pending = true;
            break;
        case 0xE: {
            // Every 32nd byte starts a new line with its own time and byte range.
            if (byteIndex % 32 == 0) {
                int lastByte = byteIndex + 31;
                // For commands 42 and 53 the range is cut to the block's real length: with a count
                // of 8 the heading is "D[7:0]", not "D[31:0]". Other commands keep the full
                // 32-byte range.
                if ((command & 0x3F) == 42 || (command & 0x3F) == 53)
                    lastByte = std::min(lastByte, (count ? count : 512) - 1);
                w.SetClock(pos);
                std::snprintf(t, sizeof t, "D[%d:%d] ", lastByte, byteIndex);
                w.SetColumnColor(1, ColourIndex(cfg, kDataColour));
                w.SetColumnText(1, t);
                column = 2;
            }
            const uint32_t value = (code >> 16) & 0xFF;
            if (!byteTextMade[value]) {
                std::snprintf(t, sizeof t, "%s ", value8(cfg, value).c_str());
                byteText[value] = t;
                byteTextMade[value] = true;
            }
            group += byteText[value];
            if ((command & 0x3F) == 42)
                lockGroup[byteIndex % 8] = uint8_t(code >> 16);
            pending = true;
            ++byteIndex;
            // Each full group of eight goes to the next column, 2 to 5, so column 6 means that the
            // line holds all 32 bytes.
            if (byteIndex % 8 == 0) {
                w.SetColumnColor(column, ColourIndex(cfg, kDataColour));
                w.SetColumnText(column++, group.c_str());
                group.clear();
                // The line is full; the block's last line waits for its CRC verdict.
                if (column == 6 && !(crcAt >= 0 && crcAt - i <= 16))
                    flush();
            }
            break;
        }
        case 0xD: {
            // A block whose length is no multiple of eight leaves a partial group. With 12 bytes,
            // the last four are placed in column 3 here, before the flush, so they appear ahead of
            // the CRC line.
            if (!group.empty()) {
                w.SetColumnColor(column, ColourIndex(cfg, kDataColour));
                w.SetColumnText(column++, group.c_str());
                group.clear();
            }
            flush();
            const bool bad = code & 0x00800000u;
            w.SetClock(pos);
            w.SetColumnColor(6, bad ? 14 : 11);
            w.SetColumnText(6, bad ? "CRC16 ERROR!" : "CRC16 OK!");
            pending = true;
            flush();
            if (m_advanced && (command & 0x3F) == 42) {
                DescribeLockUnlockBits(lockGroup[0], 8 * (byteIndex % 8), [&](const std::string &text) {
                    w.SetColumnText(2, text.c_str());
                    pending = true;
                    flush();
                });
            }
            break;
        }
        case 0xC:
        case 0xB: {
            // Successive phase records stand for D0 to D3 and land in columns 2 to 5. Kind 0xC is
            // labelled as the rising edge and 0xB as the falling edge.
            const int line = phaseLine % 4;
            if (phaseLine == 0)
                w.SetClock(pos);
            // The size is the low byte modulo 20, so 0x17 (23) gives 3 samples. Any non-zero value
            // in bits 23:20 makes it negative.
            const int64_t v = int64_t(code & 0xFF) % 20;
            const bool negative = (code >> 20) & 0xF;
            const std::string text = PhaseDelayText(negative ? -v : v, m_sampleRate, line, kind == 0xC);
            if (!text.empty()) {
                w.SetColumnText(line + 2, text.c_str());
                pending = true;
            }
            // Counted even when the delay is zero and its cell stays empty, since otherwise the
            // following data lines would shift by one. Four zero delays leave nothing pending, so
            // no line is written.
            ++phaseLine;
            // The line is complete at D3. With the three-pin setting, a rising-edge record ends it
            // at once.
            if (line == 3 || (threePin && kind == 0xC)) {
                flush();
                phaseLine = 0;
            }
            break;
        }
        case 0x9:
            flush();
            w.SetClock(pos);
            w.SetColumnColor(0, ColourIndex(cfg, kBusyColour));
            w.SetColumnText(0, "BUSY");
            pending = true;
            flush();
            break;
        case 0xA:
            // A status of 5 means no error and is not reported; other values get a line.
            if ((code & 0xFF) != 5) {
                flush();
                w.SetClock(pos);
                w.SetColumnColor(6, ColourIndex(cfg, kBusyColour));
                w.SetColumnText(6, "CRC status: error");
                pending = true;
                flush();
            }
            break;
        case 0x1:
            flush();
            w.SetClock(pos);
            w.SetColumnColor(0, ColourIndex(cfg, kInterruptColour));
            w.SetColumnText(0, "Interrupt");
            pending = true;
            flush();
            break;
        default: break;
        }
    }
    // Writes the line still pending when the records end or the progress gate stops the loop.
    flush();
}

// Writes the SPI report, with the record kind in the top four bits. Command and response lines
// stay open while their argument and CRC records arrive, and go out when a later record calls
// flush. Tokens, data responses and busy periods are flushed at once.
void VoSDIO::writeSpiReport(ReportWriter &w, _PLUGINCFG *cfg)
{
    const int64_t codes = Codes().Count();
    const int columns = 10;
    const int commandColour = ColourIndex(cfg, kCommandColour), responseColour = ColourIndex(cfg, kResponseColour),
              tokenColour = ColourIndex(cfg, kTokenColour), dataColour = ColourIndex(cfg, kDataColour),
              busyColour = ColourIndex(cfg, kBusyColour), dataResponseColour = ColourIndex(cfg, kInterruptColour);
    bool pending = false;
    std::string frequency, argument, eight;
    // The command or response line being built, for its detail lines.
    enum { kNone, kCommandLine, kResponseLine } detail = kNone;
    // Five response bytes cover the longest form, the R1 byte and 32 further bits. Bytes beyond
    // either array's size still appear in the text but are not stored.
    uint8_t argBytes[4] = {}, respBytes[5] = {};
    int argCount = 0, respCount = 0, command = -1;
    uint32_t respType = 0;
    int dataColumn = 4, groupFirst = 0;
    // Writes the open line and then, in the advanced report, its detail lines. They are made here
    // because the argument bytes are complete only when the next line begins. Clearing the detail
    // state afterwards keeps them from being printed twice.
    auto flush = [&]() {
        if (pending)
            w.FlushLine();
        pending = false;
        for (int c = 0; c < columns; ++c)
            w.SetColumnColor(c, 7);
        if (m_advanced && detail != kNone) {
            const bool response = detail == kResponseLine;
            const int pair = response ? responseColour : commandColour;
            DescribeSpiLine(argBytes, respBytes, respCount, command, respType, response, [&](const std::string &text) {
                w.SetColumnColor(1, pair);
                w.SetColumnText(1, text.c_str());
                w.FlushLine();
                for (int c = 0; c < columns; ++c)
                    w.SetColumnColor(c, 7);
            });
        }
        detail = kNone;
    };
    auto colour = [&](int first, int last, int pair) {
        for (int c = first; c <= last; ++c)
            w.SetColumnColor(c, pair);
    };
    for (int c = 0; c < columns; ++c)
        w.SetColumnColor(c, 7);
    ProgressGate progress = ProgressGate::Records(cfg, codes, 500);
    char t[96];
    for (int64_t i = 0; i < codes; ++i) {
        if (!progress.Step(i))
            break;
        const uint32_t code = Codes().Get(i);
        const int64_t pos = Positions().Get(i);
        const uint32_t b0 = code & 0xFF;
        const bool firstByte = ((code >> 16) & 0xFF) == 0;
        switch (code >> 28) {
        // The clock record prints nothing itself. Its text is kept and shown in column 3 of the
        // commands and responses that follow, until another clock record replaces it.
        case 0x1: {
            char f[32] = "";
            sdmmc::FormatFrequencyCode((code >> 8) & 0xFFF, f, sizeof f);
            frequency = f;
            break;
        }
        case 0xE:
            if (firstByte) {
                // Must run before the command index and byte count are replaced below, because the
                // previous line's details are still built from them.
                flush();
                const int index = int(code & 0x3F);
                const bool app = code & spi::kAppCommand;
                const char *name = app ? AppCommandName(index) : CommandName(index);
                // The format carries the colon the names begin with.
                std::snprintf(t, sizeof t, app ? "ACMD%02d:%s" : "CMD%02d:%s", index, name[0] ? name + 1 : "");
                w.SetClock(pos);
                w.SetColumnText(0, t);
                w.SetColumnText(3, frequency.c_str());
                colour(0, 3, commandColour);
                argument.clear();
                pending = true;
                detail = kCommandLine;
                command = index;
                argCount = 0;
            } else {
                std::snprintf(t, sizeof t, "%02X ", b0);
                argument += t;
                // The text grows by one byte at a time and the column is set again with the longer
                // string.
                w.SetColumnText(1, argument.c_str());
                if (argCount < 4)
                    argBytes[argCount++] = uint8_t(b0);
            }
            break;
        // The CRC byte joins the open command line in column 2, so there is no flush here. Kind
        // 0xA is the failed check, 0xB gets the good-CRC colour and 0x9 uses colour 1.
        case 0x9: case 0xA: case 0xB: {
            const bool bad = (code >> 28) == 0xA;
            std::snprintf(t, sizeof t, bad ? "%02X (Err)" : "%02X", b0);
            w.SetColumnColor(2, bad ? 14 : (code >> 28) == 0xB ? 11 : 1);
            w.SetColumnText(2, t);
            break;
        }
        case 0xD:
            if (firstByte) {
                // Sends out the command line and its details first, while the stored type and
                // bytes still belong to the earlier line.
                flush();
                switch ((code >> 8) & 0xFF) {
                case kR1: std::snprintf(t, sizeof t, "R1(%02X)", b0); break;
                case kR2: std::snprintf(t, sizeof t, "R2(%02X)", b0); break;
                case kR3: std::snprintf(t, sizeof t, "R3(%02X)", b0); break;
                case kR7: std::snprintf(t, sizeof t, "R7(%02X)", b0); break;
                case kR1b: std::snprintf(t, sizeof t, "R1b(%02X)", b0); break;
                default: std::snprintf(t, sizeof t, "%02X", b0); break;
                }
                w.SetClock(pos);
                w.SetColumnText(0, t);
                w.SetColumnText(3, frequency.c_str());
                colour(0, 3, responseColour);
                argument.clear();
                pending = true;
                detail = kResponseLine;
                respType = (code >> 8) & 0xFF;
                respCount = 0;
                respBytes[respCount++] = uint8_t(b0);
            } else {
                std::snprintf(t, sizeof t, "%02X ", b0);
                argument += t;
                w.SetColumnText(1, argument.c_str());
                if (respCount < 5)
                    respBytes[respCount++] = uint8_t(b0);
            }
            break;
        case 0x4:
            flush();
            std::snprintf(t, sizeof t, "TOKEN:%02X", b0);
            w.SetClock(pos);
            w.SetColumnColor(0, tokenColour);
            w.SetColumnText(0, t);
            pending = true;
            flush();
            break;
        case 0x8: {
            const int index = int((code >> 8) & 0x3FF);
            // The ten-bit index gives the layout directly: a multiple of 32 starts a line and a
            // multiple of 8 starts a group. Data columns run from 4 to 7.
            if (index % 32 == 0) {
                flush();
                w.SetClock(pos);
                dataColumn = 4;
            }
            if (index % 8 == 0) {
                eight.clear();
                groupFirst = index;
            }
            std::snprintf(t, sizeof t, "%02X ", b0);
            eight += t;
            pending = true;
            if (index % 8 == 7) {
                // The range in column 1 is rewritten with each finished group, always from the
                // start of the line. Index 39 gives "[32:39]" and index 47 then gives "[32:47]".
                std::snprintf(t, sizeof t, "[%d:%d]", groupFirst - (groupFirst % 32), index);
                w.SetColumnText(1, t);
                w.SetColumnColor(dataColumn, dataColour);
                w.SetColumnText(dataColumn++, eight.c_str());
                eight.clear();
                if (index % 32 == 31)
                    flush();
            }
            break;
        }
        case 0x5: case 0x6: {
            const bool bad = (code >> 28) == 0x5;
            // A group with fewer than eight bytes has not been placed yet, so it is put in its
            // column before the CRC.
            if (!eight.empty()) {
                w.SetColumnColor(dataColumn, dataColour);
                w.SetColumnText(dataColumn++, eight.c_str());
                eight.clear();
            }
            // The CRC shares the last data line if that is still open. After a full 32-byte line
            // nothing is pending, so the CRC starts its own line and needs its own time.
            if (!pending)
                w.SetClock(pos);
            std::snprintf(t, sizeof t, bad ? "%04X (Err)" : "%04X", code & 0xFFFF);
            w.SetColumnColor(8, bad ? 14 : 11);
            w.SetColumnText(8, t);
            pending = true;
            flush();
            break;
        }
        case 0x7:
            flush();
            std::snprintf(t, sizeof t, "DATA Resp:%02X", b0);
            w.SetClock(pos);
            w.SetColumnColor(0, dataResponseColour);
            w.SetColumnText(0, t);
            pending = true;
            flush();
            break;
        case 0x3:
            flush();
            w.SetClock(pos);
            w.SetColumnColor(0, busyColour);
            w.SetColumnText(0, "BUSY");
            pending = true;
            flush();
            break;
        default: break;
        }
    }
    // The last command or response has no later record to close it, so this call writes it
    // together with its detail lines.
    flush();
}

} // namespace sdio
