/*
 * Writes the smart battery report: one table row per bus transfer, plus extra rows for the set
 * bits of mode and status words. WriteReport sets up columns and colours, then goes through the
 * decoder's code words, whose flag bits select the start, address, command, data, PEC or stop
 * branch. Cells are filled as their bytes arrive, while a Transfer record gathers what has to
 * wait. The STOP branch adds duration, information and any held text, flushes the row and clears
 * the record. The decoder, settings and writer must be set beforehand, or nothing is written.
 */
#include "plugins/dec_smbus/report/JxSBSRptCls.h"
#include "plugins/dec_smbus/SMBusSettings.h"
#include "plugins/dec_smbus/frame/VoSMBus.h"
#include "plugins/dec_smbus/interp/SbsTables.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/format/ValueFormat.h"
#include "plugins/framework/report/ReportWalk.h"
#include "plugins/framework/samples/ProgressGate.h"

#include <cstdio>
#include <string>

namespace SMBus {

namespace {

// The report columns (after the clock).
enum SbsColumn { kSbsAddress = 0, kSbsFunction, kSbsContent, kSbsUnit, kSbsDuration, kSbsInformation };
// Pairs 0 to 5 colour the six columns in order; this extra pair marks an Information cell that
// reports a problem.
constexpr int kAlertPair = 6;

// Tells the STOP branch what is still owed: rows for the set bits, or the collected text as
// Content. With kNone the Content is already written, or the last data byte stands in for it.
enum class Block { kNone, kFlags, kText, kRaw };

// What the report knows of the transfer it is on; cleared at every STOP.
struct Transfer {
    // Position of the last START, from which the STOP branch measures the duration.
    int64_t start = 0;
    bool seen = false;      // an address, command or data byte of the transfer was seen
    bool filtered = false;  // left out by the battery filter
    bool battery = false;   // the battery's address was seen
    int command = -1;
    int dataCount = 0;
    // Assembled low byte first.
    uint16_t word = 0;
    Block block = Block::kNone;
    std::string blockText;
    std::string information;
    uint32_t lastData = 0;
    // Once set, further data bytes of the transfer are ignored.
    bool contentWritten = false;

    void Clear()
    {
        // The start position survives the clearing; only the next START replaces it.
        const int64_t at = start;
        *this = Transfer();
        start = at;
    }
};

} // namespace

std::vector<std::string> JxSBSRptCls::Titles()
{
    return {"Address(7b)", "Function", "Content", "Unit", "Duration", "Information"};
}

// Entries beyond the fifteen listed widths get 70.
std::vector<int32_t> JxSBSRptCls::Widths(size_t entries)
{
    static const int32_t kSet[] = {90, 200, 300, 100, 80, 300, 70, 120, 40, 40, 40, 40, 120, 120, 400};
    std::vector<int32_t> w;
    for (size_t i = 0; i < entries; ++i)
        w.push_back(i < sizeof kSet / sizeof kSet[0] ? kSet[i] : 70);
    return w;
}

// Picks the colour numbers for the seven pairs: two come from the settings, the rest are fixed. It
// has to run before the pairs are handed to the writer.
void JxSBSRptCls::LoadColours()
{
    m_colours[0] = int(kColours1[1].Get(m_cfg));
    m_colours[1] = 3;
    m_colours[2] = int(kColours2[3].Get(m_cfg));
    m_colours[3] = 6;
    m_colours[4] = 7;
    m_colours[5] = 7;
    m_colours[6] = 14;
}

void JxSBSRptCls::WriteReport(SlotArray &)
{
    if (!m_decoder || !m_cfg || !m_w)
        return;
    _PLUGINCFG *cfg = m_cfg;
    ReportWriter &w = *m_w;
    LoadColours();
    const std::vector<std::string> titles = Titles();
    for (size_t c = 0; c < titles.size(); ++c)
        w.SetColumnName(int(c), titles[c].c_str());
    for (int p = 0; p < 7; ++p)
        w.SetColorPair(p, CColorPicker::GetTextColor(m_colours[p]), CColorPicker::GetColor(m_colours[p]));
    w.WriteHeader();
    // With one record or none, the report is just its header.
    const int64_t records = m_decoder->Codes().Count();
    if (records <= 1)
        return;
    for (int c = 0; c < 6; ++c)
        w.SetColumnColor(c, c);

    const bool eightBit = kEightBitField.get(cfg);
    const int filter = int(kSpdFilterField.get(cfg));
    const uint32_t radix = cfg->dwRadix == 4 ? 0 : cfg->dwRadix;
    const uint64_t rate = cfg->u64SampleRate;
    auto byteText = [&](uint32_t v, int bits) {
        char text[64];
        FormatValueDefault(cfg->dwFlags, v, radix, bits, text, sizeof text);
        return std::string(text);
    };
    auto wordText = [&](uint32_t v, uint32_t base) {
        char text[64];
        FormatValueDefault(cfg->dwFlags, v, base, 16, text, sizeof text);
        return std::string(text);
    };
    auto content = [&](const std::string &text) { w.SetColumnText(kSbsContent, text.c_str()); };
    auto contentLine = [&](const std::string &text) {
        content(text);
        w.FlushLine();
    };

    Transfer t;
    // A completed word: its Content and Unit by the command's kind.
    auto wordDone = [&](int kind, int command) {
        const uint16_t v = t.word;
        char text[64];
        switch (kind) {
        case 0:
        case 3: content(wordText(v, 0) + "h"); break;
        case 4: content(v ? "TRUE" : "FALSE"); break;
        case 7:
            // Shown as a signed 16-bit value except for command 0x14: 0xFF38 is 65336, and 65336 -
            // 65536 prints as -200.
            if (command != 0x14 && v > 0x7FFF) {
                std::snprintf(text, sizeof text, "%d", int(v) - 0x10000);
                content(text);
            } else {
                content(wordText(v, 1));
            }
            break;
        case 8:
            // A value above 100 prints as "--", though the unit is still written.
            if (v <= 100) {
                std::snprintf(text, sizeof text, "%d", int(v));
                content(text);
            } else {
                content("--");
            }
            break;
        case 12: content(wordText(v, 0)); break;
        default: content(wordText(v, 1)); break;
        }
        w.SetColumnText(kSbsUnit, Sbs::KindUnit(kind, command));
        if (kind == 3)
            t.block = Block::kFlags;
        t.contentWritten = true;
    };
    // Relies on dataCount already including this byte. Bytes 0x10 and 0x27 give 0x2710; a third
    // byte changes nothing.
    auto wordByte = [&](uint32_t v, int kind, int command) {
        if (t.dataCount == 1) {
            t.word = uint16_t(v);
        } else if (t.dataCount == 2) {
            t.word = uint16_t(t.word | (v << 8));
            wordDone(kind, command);
        }
    };
    // Bytes without a meaning of their own are listed as values, a blank between them.
    auto rawByte = [&](uint32_t v) {
        if (!t.blockText.empty())
            t.blockText += ' ';
        t.blockText += byteText(v, 8);
        t.block = Block::kRaw;
    };
    // The caller lets only commands 0 to 0x3E in, so the table lookup never sees the -1 of an
    // undefined command.
    auto tableByte = [&](uint32_t v) {
        const Sbs::Command &c = Sbs::CommandOf(t.command);
        switch (c.handling) {
        case Sbs::ReportHandling::kWord: wordByte(v, c.kind, t.command); break;
        case Sbs::ReportHandling::kSpecInfo:
        case Sbs::ReportHandling::kDate:
            if (t.dataCount == 1) {
                t.word = uint16_t(v);
            } else if (t.dataCount == 2) {
                const uint16_t x = uint16_t(t.word | (v << 8));
                char text[96];
                if (c.handling == Sbs::ReportHandling::kSpecInfo) {
                    std::snprintf(text, sizeof text, "%s Vscale=%d IPscale=%d", Sbs::VersionName(x), (x >> 8) & 0xF,
                                  (x >> 12) & 0xF);
                } else {
                    // Day in bits 0 to 4, month in bits 5 to 8, year field in bits 9 to 15: 0x2A6F
                    // prints as 15/3/21.
                    std::snprintf(text, sizeof text, "%d/%d/%d", x & 0x1F, (x >> 5) & 0xF, (x >> 9) & 0x7F);
                    w.SetColumnText(kSbsUnit, "D/M/Y");
                }
                content(text);
                t.contentWritten = true;
            }
            break;
        case Sbs::ReportHandling::kText:
            if (t.dataCount <= 256) {
                // Sizing the text to one less than the count puts byte n at position n - 1. Bytes
                // after the 256th are dropped.
                t.blockText.resize(size_t(t.dataCount - 1), ' ');
                t.blockText += char(v);
            }
            t.block = Block::kText;
            break;
        case Sbs::ReportHandling::kRaw: rawByte(v); break;
        }
    };
    auto modeLines = [&] {
        for (const Sbs::Flag &f : Sbs::kModeFlagTable)
            if (t.word & f.bit)
                contentLine(f.name);
    };
    auto statusLines = [&] {
        // Counts the set bits of each group first, so that the closing brace can go on the group's
        // last row. Two status bits give "Status{" with the first name and "}" after the second; a
        // single bit gets both on one row.
        int left[2] = {0, 0};
        for (const Sbs::StatusBit &b : Sbs::kStatusTable)
            if (t.word & b.bit)
                ++left[b.alarm];
        bool opened[2] = {false, false};
        for (const Sbs::StatusBit &b : Sbs::kStatusTable) {
            if (!(t.word & b.bit))
                continue;
            const int g = b.alarm;
            std::string text = opened[g] ? "" : g ? "Alarms{" : "Status{";
            opened[g] = true;
            text += b.reportName;
            if (--left[g] == 0)
                text += "}";
            contentLine(text);
        }
        // The low four bits are a code, not flags, so this row is written even when no bit is set.
        contentLine(std::string("Error{") + Sbs::ErrorName(t.word & 0xF) + "}");
    };
    auto duration = [&](int64_t from, int64_t to) {
        if (rate == 0)
            return std::string(); // no rate, no time
        // 128 bits wide because the sample count times 2000000 can exceed 64 bits. An end before
        // the start counts as zero.
        const unsigned __int128 samples = to > from ? uint64_t(to - from) : 0;
        using U128 = unsigned __int128;
        // At 4 MHz, 6 samples last 1.5 us: (12000000 + 4000000) / 8000000 = 2, printed as "2 us".
        const U128 us = (samples * 2000000u + rate) / (U128(rate) * 2); // rounded, halves up
        char text[48];
        std::snprintf(text, sizeof text, "%llu us", (unsigned long long)us);
        return std::string(text);
    };

    ProgressGate progress = ProgressGate::Records(cfg, records - 1, 500);
    ReportWalk::ForEachRecord(cfg, 1, [&] { return m_decoder->Codes().Count(); }, [&](int64_t i) {
        // Returning false ends the walk over the records, so the report stops at this point.
        if (!progress.Step(i))
            return false;
        const uint32_t code = m_decoder->Codes().Get(i);
        const uint32_t v = code & 0xFF;
        if (code & kStart) {
            // The cells already set for the unfinished transfer go out with this flush, before the
            // new one begins.
            if (t.seen) { // the previous transfer had no STOP
                t.Clear();
                w.SetColumnText(kSbsInformation, "None Stop!");
                w.FlushLine();
            }
            t.start = m_decoder->Positions().Get(i);
        } else if (code & kStop) {
            // No cell was set for a filtered transfer, so it ends without a row.
            if (t.filtered) {
                t.Clear();
                return true;
            }
            // The end is the position of the record after the STOP. If the STOP is the last
            // record, start is used for both ends and the duration is 0 us.
            const int64_t end = i + 1 < m_decoder->Positions().Count() ? m_decoder->Positions().Get(i + 1) : t.start;
            w.SetColumnText(kSbsDuration, duration(t.start, end).c_str());
            w.SetColumnColor(kSbsInformation, t.information.empty() ? 5 : kAlertPair);
            w.SetColumnText(kSbsInformation, t.information.c_str());
            // Text and raw bytes wait until here because only the STOP shows that the block is
            // complete.
            if (t.block == Block::kText || t.block == Block::kRaw) {
                content(t.blockText);
                if (t.block == Block::kText)
                    w.SetColumnText(kSbsUnit, "string");
                // A word command that got just one byte has no Content yet, so that byte is shown
                // as it is.
                t.contentWritten = true;
            } else if (!t.contentWritten && t.dataCount != 0) {
                content(byteText(t.lastData, 8));
            }
            w.FlushLine();
            // These rows follow the flushed transfer row and read its word and command, so they
            // must come before the Clear below.
            if (t.block == Block::kFlags) {
                if (t.command == 0x03)
                    modeLines();
                else
                    statusLines();
            }
            t.Clear();
        } else if (code & kAddress) {
            t.seen = true;
            // 0x16 is 0x0B shifted left by one, the same address in its eight-bit form. The mark
            // then holds for the rest of the transfer.
            if (v == 0x0B || v == 0x16)
                t.battery = true;
            if (filter == 1 && !t.battery) {
                t.filtered = true;
                return true;
            }
            t.filtered = false;
            w.SetClock(t.start);
            w.SetColumnText(kSbsAddress, byteText(v, eightBit ? 8 : 7).c_str());
        } else if (code & kCommand) {
            if (t.filtered)
                return true;
            t.command = int(v);
            char text[96];
            if (v <= 0x3F && t.battery) {
                std::snprintf(text, sizeof text, "%s(%s)", Sbs::CommandOf(int(v)).name, byteText(v, 8).c_str());
            } else {
                // With no known command, the data bytes that follow take the raw or plain word
                // path instead of the command table.
                t.command = -1;
                std::snprintf(text, sizeof text, "Undefined Cmd(%s)", byteText(v, 8).c_str());
            }
            w.SetColumnText(kSbsFunction, text);
            t.seen = true;
        } else if (code & (kData | 0x00010000u)) {
            if (t.filtered || t.contentWritten)
                return true;
            ++t.dataCount;
            t.seen = true;
            // Command 0x3F gets its name above, but its data takes the general path below.
            if (t.battery && t.command >= 0 && t.command <= 0x3E) {
                tableByte(v);
            } else if (code & kData) {
                rawByte(v);
            } else {
                wordByte(v, 0, t.command);
            }
            // Kept as the fallback Content for a transfer that ends before its word is complete.
            t.lastData = v;
        } else if (code & kPec) {
            if (!t.filtered && (code & kPecWrong))
                t.information = "Invalid PEC";
        } else if (code == 0) {
            // A zero record drops the data gathered so far, while the command and the start
            // position stay.
            if (t.dataCount != 0) {
                t.block = Block::kNone;
                t.blockText.clear();
                t.word = 0;
                t.dataCount = 0;
                t.battery = false;
                t.information.clear();
            }
        } else if (code == kRepeatedStart || code == kOther) {
            w.SetColumnColor(kSbsInformation, 5);
            WriteExtraLines(kSbsInformation);
        }
        return true;
    });
    // Records that end in mid-transfer still give a row, with the cells set so far but without
    // duration or held text.
    if (!t.filtered && t.dataCount != 0)
        w.FlushLine();
}

} // namespace SMBus
