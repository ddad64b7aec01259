// The LPC report: the text report of the framework's writer, or, for an SDK host (display flag
// bit 9), the SDK report file with one line per cycle.
#include "plugins/dec_lpc/LpcDecoder.h"
#include "plugins/dec_lpc/LpcSettings.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/export/MsgStore.h"
#include "plugins/framework/format/ValueFormat.h"
#include "plugins/framework/report/ReportRun.h"
#include "plugins/framework/report/ReportWalk.h"
#include "plugins/framework/samples/SampleCursor.h"
#include "plugins/framework/sdk/SdkReport.h"

#include <cstdio>

using namespace Lpc;

namespace {

// In the order of ColumnTitles; kColumns is the number of columns.
enum Column { kField, kClocks, kLad, kComment, kColumns };

// The nibbles of a record joined into one value: DATA's first nibble lowest, the others' highest.
uint32_t joined(uint32_t kind, const uint32_t *nibbles, uint32_t count)
{
    uint32_t v = 0;
    // DATA nibbles 5, A give 0xA5, while ADDR nibbles 1, 2, 3, 4 give 0x1234. The count must not
    // exceed 8, or the shift would leave the 32 bits.
    for (uint32_t k = 0; k < count; ++k)
        v = kind == kData ? v | (nibbles[k] & 0xF) << (4 * k) : v << 4 | (nibbles[k] & 0xF);
    return v;
}

// Kinds whose nibbles go to the SDK report as one number. The others pass their first value
// unchanged; for START and CYCLETYPE that value holds the nibble from bit 16 up and the cycle kind
// below it.
bool joinsNibbles(uint32_t kind)
{
    return kind == kTar || kind == kAddr || kind == kData || kind == kIdsel || kind == kMaddr;
}

// The radix of a value text: ASCII names no nibble, so it shows as hexadecimal.
uint32_t valueRadix(const _PLUGINCFG *cfg) { return cfg->dwRadix == kRadixAscii ? kRadixHex : cfg->dwRadix; }

// Reads the entries [from, from + n) of the code store, waiting for a streaming host to deliver
// them; false when they do not come.
bool readEntries(CodeStore &codes, PositionStore &positions, const _PLUGINCFG *cfg, int64_t from,
                 int64_t n, uint32_t *out)
{
    // Both stores must have grown far enough, as a record is only usable with its codes and
    // positions. A host that is not streaming, or a wait that fails, ends the attempt.
    while (from + n > positions.Count() || from + n > codes.Count()) {
        if (cfg->u64Continue == 0 || !cfg->pStopWord || !ReportWalk::WaitForRecords(cfg))
            return false;
    }
    for (int64_t k = 0; k < n; ++k)
        out[k] = codes.Get(from + k);
    return true;
}

// A count as "%u" writes it, without the formatter: the report writes one on every line.
void decimal(uint32_t v, char *text)
{
    // Ten digits hold the largest value, 4294967295; the caller's text needs room for one more
    // character, the closing zero.
    char digits[10];
    int n = 0;
    // Runs at least once, so that 0 is written as "0". The digits come out lowest first and are
    // copied back in reverse.
    do {
        digits[n++] = char('0' + v % 10);
        v /= 10;
    } while (v);
    while (n)
        *text++ = digits[--n];
    *text = 0;
}

// A record's count and values, at most 8 nibbles (the longest field); a longer count is cut.
constexpr uint32_t kMaxNibbles = 8;

} // namespace

void LpcDecoder::BuildReport(_PLUGINCFG *cfg)
{
    if (cfg->dwFlags & kCfgNoReport) {
        SdkReport report;
        // The pass and Close run only for a report that opened.
        if (report.Open(cfg, Positions().Count())) {
            sdkReportPass(report, cfg);
            report.Close();
        }
        return;
    }
    RunReport(*this, cfg, false, [&](ReportWriter &w) { reportPass(w, cfg); });
}

// Walks the store entry by entry and writes a line for each field record. The cycle kind seen at
// START is carried along, as the CYCLETYPE and SYNC comments depend on it.
void LpcDecoder::reportPass(ReportWriter &w, _PLUGINCFG *cfg)
{
    int column = 0;
    for (const std::string &title : ColumnTitles(cfg))
        w.SetColumnName(column++, title.c_str());
    // Pair numbers are colour slot numbers, so the result of KindSlot serves directly as a pair
    // below.
    for (int pair = 0; pair <= 12; ++pair) {
        const int index = SlotColour(cfg, pair);
        w.SetColorPair(pair, CColorPicker::GetTextColor(index), CColorPicker::GetColor(index));
    }
    w.WriteHeader();

    const uint16_t mask = ReportMask(cfg);
    const uint32_t radix = valueRadix(cfg);
    const int64_t records = Positions().Count();
    const int32_t divisor = ProgressDivisor(records);
    int cycleKind = kNoCycle;
    int64_t next = 0;
    char text[64];
    ReportWalk::ForEachRecord(cfg, 0, [&] { return Positions().Count(); }, [&](int64_t i) {
        // The walk offers every store entry, also the counts and values inside a record. A record
        // at i with two values covers i to i + 3, so the entries before next = i + 4 are passed
        // over.
        if (i < next)
            return true;
        PluginStoreProgress(cfg, int32_t(i / divisor + 750));
        const uint32_t code = Codes().Get(i);
        next = i + 1;
        if (code == kIdle || code >= kKindCount)
            return true;
        const int pair = KindSlot(code);
        w.SetColumnsColor(0, kColumns, pair);
        // A masked kind loses its texts, but its record is still read and decoded so that next and
        // cycleKind stay right.
        const bool shown = !(mask >> code & 1);
        w.SetClock(Positions().Get(i));
        if (shown)
            w.SetColumnText(kField, KindName(code));
        if (code == kStop) {
            w.ClearColumns();
            return true;
        }
        // The count is fetched by itself first, since only it tells how many more entries to wait
        // for.
        uint32_t count = 0;
        if (!readEntries(Codes(), Positions(), cfg, i + 1, 1, &count))
            return false;
        uint32_t values[kMaxNibbles] = {};
        const uint32_t taken = count < kMaxNibbles ? count : kMaxNibbles;
        if (!readEntries(Codes(), Positions(), cfg, i + 2, taken, values))
            return false;
        // Steps over the full count, not the part that was read: with a count of 10, 8 values are
        // read and next is i + 12.
        next = i + 2 + int64_t(count);
        if (shown) {
            decimal(count, text);
            w.SetColumnText(kClocks, text);
        }
        const uint32_t v = values[0];
        const char *comment = nullptr;
        // Must run for masked kinds too, because START sets cycleKind here. A START value of
        // 0x000D000A gives cycle kind 10, Firmware Memory Read, and nibble 13.
        switch (code) {
        case kStart:
            cycleKind = int(v & 0xFFFF);
            FormatValueReport(cfg->dwFlags, v >> 16, radix, 4, text, sizeof text);
            comment = StartMeaning(v >> 16 & 0xF);
            break;
        case kCycleType:
            if (cycleKind == kNoCycle) {
                // The buffer may still hold the clock count written above, which would otherwise
                // appear in the LAD column.
                text[0] = 0;
                break;
            }
            FormatValueReport(cfg->dwFlags, v >> 16, radix, 4, text, sizeof text);
            comment = CycleLongName(cycleKind);
            break;
        case kSize:
            decimal(v, text);
            comment = SizeMeaning(v);
            break;
        case kChannel:
            FormatValueReport(cfg->dwFlags, v, radix, 4, text, sizeof text);
            comment = ChannelMeaning(v);
            break;
        case kMsize:
            FormatValueReport(cfg->dwFlags, v, radix, 4, text, sizeof text);
            comment = MsizeMeaning(v);
            break;
        case kSync:
            FormatValueReport(cfg->dwFlags, v, radix, 4, text, sizeof text);
            comment = SyncMeaning(v, cycleKind);
            break;
        default:
            // Four bits for each nibble read, so an eight-nibble address is formatted 32 bits
            // wide.
            FormatValueReport(cfg->dwFlags, joined(code, values, taken), radix, int(4 * taken), text, sizeof text);
            break;
        }
        if (shown) {
            w.SetColumnText(kLad, text);
            if (comment)
                w.SetColumnText(kComment, comment);
        }
        w.FlushLine();
        return true;
    });
    w.FlushLine();
}

// Names the fields and then feeds the records one by one to sdkPutRecord, which decides where each
// line ends.
void LpcDecoder::sdkReportPass(SdkReport &report, _PLUGINCFG *cfg)
{
    char folder[261] = {};
    if (!GetMsgInfo(0, folder))
        folder[0] = 0;
    // Guarantees a closing zero even if the folder text filled the whole buffer.
    folder[260] = 0;
    report.SetFolder(folder);
    report.SetDecoderName("LPC");
    for (uint32_t k = 0; k < kKindCount; ++k) {
        report.SetFieldName(int(k), SdkFieldName(k));
        // IDLE has size 0 and so gets a name but no data size.
        if (SdkFieldSize(k) > 0)
            report.SetFieldDataSize(int(k), SdkFieldSize(k));
    }
    const int64_t count = Positions().Count();
    // A field with a single value already takes three entries: kind, count and value.
    if (count < 3)
        return;
    const int32_t divisor = ProgressDivisor(count);
    // There is no increment: sdkPutRecord returns an index above the one it was given, which is
    // what ends the loop.
    for (int64_t i = 0; i < count;) {
        PluginStoreProgress(cfg, int32_t(i / divisor + 750));
        // Leaves early on a stop request; BuildReport still closes the report.
        if (PluginStopRequested(cfg))
            return;
        i = sdkPutRecord(report, i, count);
    }
}

// START gives the line its time, the fields fill it and IDLE commits it, so one line gathers the
// records of a cycle.
int64_t LpcDecoder::sdkPutRecord(SdkReport &report, int64_t index, int64_t count)
{
    const uint32_t code = Codes().Get(index);
    if (code == kIdle) {
        report.CommitLine();
        return index + 1;
    }
    // Markers and unknown codes take one entry. A kind in the very last entry has no count to read
    // and is passed over as well.
    if (code == kStop || code >= kKindCount || index + 1 >= count)
        return index + 1;
    const uint32_t n = Codes().Get(index + 1);
    // A record that runs past the end finishes the walk: at index 10 with n = 4 and 15 entries, 10
    // + 2 + 4 is 16, so count is returned.
    if (index + 2 + int64_t(n) > count)
        return count;
    uint32_t values[kMaxNibbles] = {};
    const uint32_t taken = n < kMaxNibbles ? n : kMaxNibbles;
    for (uint32_t k = 0; k < taken; ++k)
        values[k] = Codes().Get(index + 2 + k);
    if (code == kStart)
        report.SetTimestamp(Positions().Get(index));
    report.PutField(int(code), joinsNibbles(code) ? joined(code, values, taken) : values[0]);
    return index + 2 + int64_t(n);
}
