// The SPI NAND report: one line per command (opcode, address, dummy bytes) with up to eight data
// items a line and their ASCII text, the physical or page address where the settings ask for
// it, identical status polls merged into one line with their duration, repeated feature bytes
// merged likewise, the page-size warning, and the command statistics at the end.
#include "plugins/dec_spi_nand/SpiNandSettings.h"
#include "plugins/dec_spi_nand/VoSPINAND.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/format/FormatValue64.h"
#include "plugins/framework/format/ValueFormat.h"
#include "plugins/framework/report/CommandCountTable.h"
#include "plugins/framework/report/ReportWriter.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <cstdio>
#include <string>
#include <vector>

using namespace SpiNand;

namespace {

// Columns 3 to 10 hold the eight data items. The titles must keep this order, because the report
// body addresses columns by number.
constexpr int kColumns = 13, kMemo = 12, kAscii = 11, kFirstData = 3;

const char *const kTitles[kColumns] = {"Op Code", "Address", "Dummy", "D0", "D1", "D2", "D3",
                                       "D4",      "D5",      "D6",    "D7", "ASCII", "Memo"};

// Formats v in the configured radix, with ASCII replaced by hex as in the labels. Up to 32 bits
// the value is masked to its width, so 0x1234 at 8 bits becomes 0x34; wider values go to the
// 64-bit formatter as two halves, without a mask.
std::string value(const _PLUGINCFG *cfg, uint64_t v, int bits)
{
    char t[128];
    const uint32_t radix = cfg->dwRadix == kRadixAscii ? kRadixHex : cfg->dwRadix;
    if (bits > 32) {
        // Physical addresses: the 64-bit form of the same value texts.
        FormatValue64(cfg->dwFlags, uint32_t(v), uint32_t(v >> 32), radix, bits, t, sizeof t, nullptr);
        return t;
    }
    const uint32_t mask = bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1;
    FormatValueDefault(cfg->dwFlags, uint32_t(v) & mask, radix, bits, t, sizeof t);
    return t;
}

} // namespace

// The time between two positions: picoseconds scaled to the largest unit that keeps the integer
// part at least 1, three truncated decimals when it is not whole.
std::string SpiNandDuration(int64_t samples, uint64_t rate)
{
    static const char *const kUnits[5] = {"ps", "ns", "us", "ms", "s"};
    if (rate == 0)
        return "0 ps";
    const bool negative = samples < 0;
    // The product needs 128 bits, because samples times 10^12 passes 64 bits at about 18 million
    // samples. At 100 MHz, 150 samples give 1,500,000 ps; two steps of the loop reach us with
    // whole 1 and fraction 500, printed as 1.500 us.
    const unsigned __int128 ps =
        (unsigned __int128)(negative ? -(__int128)samples : samples) * 1000000000000ull / rate;
    unsigned __int128 scale = 1;
    int unit = 0;
    // The unit index stops at seconds, so longer times simply grow in front of it, as in 2000 s.
    while (ps / scale >= 1000 && unit < 4) {
        scale *= 1000;
        ++unit;
    }
    const unsigned long long whole = (unsigned long long)(ps / scale);
    const unsigned long long fraction = (unsigned long long)((ps % scale) * 1000 / scale);
    char t[64];
    if (ps % scale == 0)
        std::snprintf(t, sizeof t, "%s%llu %s", negative ? "-" : "", whole, kUnits[unit]);
    else
        std::snprintf(t, sizeof t, "%s%llu.%03llu %s", negative ? "-" : "", whole, fraction, kUnits[unit]);
    return t;
}

// Walks the stored pairs once and fills one line at a time in the writer. A line is flushed when
// the next opcode arrives, when its eight items are full, or when a different byte ends a run of
// repeats. What must outlive a line, such as the page chosen by a row address, is kept in the
// locals declared before the loop.
void VoSPINAND::BuildReport(_PLUGINCFG *cfg)
{
    CloseReport();
    const int64_t count = Positions().Count();
    ReportWriter w;
    if (!w.Open(cfg, count, false))
        return;
    for (int c = 0; c < kColumns; ++c)
        w.SetColumnName(c, kTitles[c]);
    auto pair = [](int index, bool swapped) {
        return std::pair<uint32_t, uint32_t>(swapped ? CColorPicker::GetColor(index) : CColorPicker::GetTextColor(index),
                                             swapped ? CColorPicker::GetTextColor(index) : CColorPicker::GetColor(index));
    };
    // The position here is the colour pair number used below: 3 for data from the host, 4 for data
    // from the device. Pair 5 serves plain memos, and pair 8 marks durations and the page warning.
    const int indexes[5] = {ColourIndex(cfg, kColOpcode), ColourIndex(cfg, kColAddress), ColourIndex(cfg, kColDummy),
                            ColourIndex(cfg, kColDataIn), ColourIndex(cfg, kColDataOut)};
    for (int p = 0; p < 5; ++p)
        w.SetColorPair(p, pair(indexes[p], false).first, pair(indexes[p], false).second);
    w.SetColorPair(5, CColorPicker::GetColor(15), CColorPicker::GetTextColor(15));
    w.SetColorPair(6, CColorPicker::GetTextColor(11), CColorPicker::GetColor(11));
    w.SetColorPair(7, CColorPicker::GetTextColor(14), CColorPicker::GetColor(14));
    w.SetColorPair(8, CColorPicker::GetColor(15), CColorPicker::GetColor(2));
    w.WriteHeader();
    auto defaultColours = [&] {
        w.SetColumnColor(0, 0);
        w.SetColumnColor(1, 1);
        w.SetColumnColor(2, 2);
        // Nine columns: the eight data items and the ASCII text beside them.
        w.SetColumnsColor(kFirstData, 9, 4);
        w.SetColumnColor(kMemo, 5);
    };
    defaultColours();

    NandPartSelection selection;
    // Without a part no command can be looked up, so the report is finished with its header alone.
    if (!selection.Select(Vendor(cfg), PartIndex(cfg))) {
        KeepReport(w.Finish());
        return;
    }
    const bool physicalWanted = ShowPhysical(cfg), showAll = ShowAllRepeats(cfg);
    const uint64_t rate = cfg->u64SampleRate;
    const int64_t pageSize = selection.PageSize(true) ? selection.PageSize(true) : 2048;
    const int32_t total = selection.PageSize(false);
    // Used only for the text of the page warning: a total of 2112 prints as 2048+64, 4352 as
    // 4096+256, and a total below 2048 is split at 1024.
    const int32_t split = total >= 4096 ? 4096 : total - 1024 < 1024 ? 1024 : 2048;
    // pageOffset is the byte address of the current page, base is where the present access began,
    // and lineAddress belongs to the line being filled. wrap is the distance from base at which
    // lineAddress goes back to it.
    int64_t pageOffset = 0, wrap = pageSize, base = 0, lineAddress = 0;
    uint64_t limit = ~0ull;
    std::vector<uint32_t> dummies;
    char ascii[8];
    int items = 0;
    uint32_t previousValue = 0, previousKind = kIdle;
    int previousDirection = -1;
    int repeats = 0;
    int64_t repeatStart = -1;
    bool pagePending = false, physical = false;
    CommandCountTable statistics;
    int32_t progressDivisor = ProgressDivisor(count);
    if (progressDivisor < 1)
        progressDivisor = 1;

    auto kindAt = [&](int64_t i) { return Codes().Get(i) & 0xFF; };
    auto commandOf = [&](uint32_t kindWord) -> const NandCommand & {
        // The lookup follows the mode in each kind word, so a record is named by the mode it was
        // decoded in.
        selection.BuildLookup(kindWord >> 16 & 0xFF);
        return selection.Command(int(kindWord >> 8 & 0xFF));
    };
    auto writeAscii = [&] {
        // A line without items, such as a merged poll, gets no ASCII text. Otherwise bytes outside
        // 32 to 126 are shown as dots.
        if (items == 0)
            return;
        char text[16];
        int n = 0;
        for (int k = 0; k < items; ++k) {
            const uint8_t b = uint8_t(ascii[k]);
            text[n++] = b < 32 || b > 126 ? '.' : char(b);
        }
        text[n] = 0;
        w.SetColumnText(kAscii, text);
    };
    auto memo = [&](const std::string &text, int colourPair) {
        w.SetColumnText(kMemo, text.c_str());
        w.SetColumnColor(kMemo, colourPair);
    };
    auto durationMemo = [&](int64_t from, int64_t to, int times) {
        char t[128];
        std::snprintf(t, sizeof t, "Duration: %s (Repeat: %d Times)", SpiNandDuration(to - from, rate).c_str(), times);
        memo(t, 8);
    };
    auto pageMemo = [&] {
        // Dividing the offset by the page size gives back the row number. Clearing the flag keeps
        // the first data byte from writing the same memo again.
        memo("Page Addr: " + value(cfg, uint64_t(pageOffset / pageSize), 24), 5);
        pagePending = false;
    };
    auto lineAddressBits = [&](const NandCommand &c) {
        // A physical address combines page and column, so it gets 48 bits. Otherwise the width is
        // that of the kind 0 field, then that of the address bytes, with 32 bits for a command
        // that has neither.
        if (physical)
            return 48;
        if (c.fields)
            for (const NandAddressField *f = c.fields; f->name; ++f)
                if (f->kind == 0)
                    return int(f->bits);
        return c.addressBytes ? 8 * c.addressBytes : 32;
    };

    const int64_t last = count - 2; // the closing lone entry is not visited
    // Two entries make a pair and a single one closes the list: with count 5, last is 3 and i
    // takes the values 0 and 2. Below 3 entries there is no pair followed by a closing entry.
    for (int64_t i = 0; count >= 3 && i < last; i += 2) {
        if (PluginStopRequested(cfg))
            break;
        // Progress goes on from 750, the value the decode leaves behind. The divisor was raised to
        // at least 1 because it divides here.
        PluginStoreProgress(cfg, int32_t(750 + i / progressDivisor));
        const uint32_t kindWord = Codes().Get(i), v = Codes().Get(i + 1);
        const uint32_t kind = kindWord & 0xFF;
        const int64_t position = Positions().Get(i);
        const NandCommand &c = commandOf(kindWord);
        const uint32_t mode = kindWord >> 16 & 0xFF;
        // Ends a run of merged bytes at the first pair that is neither kData nor kExtra. The byte
        // already on the line is not in repeats, hence the + 1: one byte and three equal followers
        // read as 4 Times. The decode puts an idle pair after the last command, so a run at the
        // end of the data is closed here too.
        if (repeatStart >= 0 && kind != kData && kind != kExtra) {
            durationMemo(repeatStart, position, repeats + 1);
            repeatStart = -1;
            repeats = 0;
        }
        switch (kind) {
        case kOpcode: {
            dummies.clear();
            // The previous command's last line is still open in the writer, so its ASCII text goes
            // in before the flush, and items is cleared only after both.
            writeAscii();
            w.FlushLine();
            items = 0;
            defaultColours();
            w.SetClock(position);
            const std::string text = std::string(c.name) + "(" + value(cfg, v, 8) + ")";
            w.SetColumnText(0, text.c_str());
            statistics.Add(uint16_t(v), text.c_str());
            pagePending = physical = false;
            // Only page data commands that are not program loads get the page memo, and only they
            // can show physical addresses. The memo waits until the address or the first data
            // byte.
            if ((c.flags & kNandPageData) && !(c.flags & kNandProgramLoad)) {
                pagePending = true;
                physical = physicalWanted;
            }
            // The line address stops advancing once it reaches limit. Mode 0 has no such stop; in
            // other modes a one-byte address stops at 255, and a two-byte address with 2048-byte
            // pages at 2048.
            if (mode == 0)
                limit = ~0ull;
            else if (c.addressBytes > 0)
                limit = std::min<uint64_t>(c.addressBytes >= 8 ? ~0ull : (1ull << (8 * c.addressBytes)) - 1,
                                           uint64_t(pageSize));
            else
                limit = uint64_t(pageSize);
            // With no address on the bus, the data is taken to start at the current page, so its
            // offset stands in the address column.
            if ((c.flags & kNandPageData) && c.addressBytes == 0) {
                base = lineAddress = pageOffset;
                w.SetColumnText(1, value(cfg, uint64_t(pageOffset), 48).c_str());
            }
            // Looks ahead for more polls with the same opcode, address and data. At least opcode,
            // address and data pairs must be present, and another pair must follow them.
            if ((c.flags & kNandStatusPoll) && i + 6 < last && kindAt(i + 2) == kAddress &&
                (kindAt(i + 4) == kData || kindAt(i + 4) == kExtra)) {
                const uint32_t address = Codes().Get(i + 3), first = Codes().Get(i + 5);
                int polls = 0;
                bool addressAgain = false, dataAgain = false, stopped = false;
                int64_t resume = -1, end = position;
                int64_t k = i + 6;
                for (; k < last; k += 2) {
                    const uint32_t kk = kindAt(k), kv = Codes().Get(k + 1);
                    if (kk == kOpcode) {
                        // Marks the pair before the latest opcode. The loop adds 2 after the
                        // switch, so resuming here makes that opcode the next pair handled, and a
                        // poll that differs gets a line of its own.
                        resume = k - 2;
                        if (kv != v) {
                            stopped = true;
                            break;
                        }
                        ++polls;
                    } else if (kk == kAddress) {
                        if (kv != address) {
                            stopped = true;
                            break;
                        }
                        addressAgain = true;
                    } else if (kk == kData || kk == kExtra) {
                        if (kv != first) {
                            stopped = true;
                            break;
                        }
                        dataAgain = true;
                    }
                }
                // For polls reading 01, 01, 01, 00, the fourth data byte stops the scan with polls
                // at 3. The first three become one line marked 3 Times, timed up to the changed
                // byte, and the fourth is reported separately.
                if (stopped) {
                    end = Positions().Get(k);
                } else {
                    // Nothing after the polls: the scan ends at the last pair looked at, and that
                    // poll is merged too.
                    resume = last - 2;
                    end = Positions().Get(last - 2);
                }
                // Merging needs a further poll whose address and data both matched. If the second
                // poll already differs, the first falls through and is reported normally.
                if (resume > i && polls >= 1 && addressAgain && dataAgain) {
                    durationMemo(position, end, polls);
                    const NandFeatureRegister *r =
                        (c.flags & kNandFeature) ? selection.FeatureRegister(int32_t(address)) : nullptr;
                    const std::string a = value(cfg, address, 8 * std::max(c.addressBytes, 1));
                    w.SetColumnText(1, (r ? a + "(" + r->name + ")" : a).c_str());
                    // The value is written without counting it in items, so the merged line gets
                    // no ASCII text.
                    w.SetColumnText(kFirstData, value(cfg, first, 8).c_str());
                    i = resume;
                    break;
                }
            }
            // The page moves on only after this command's own address has been written from the
            // old offset.
            if (c.flags & kNandNextPage)
                pageOffset += pageSize;
            break;
        }
        case kAddress: {
            std::string text;
            if (c.fields) {
                for (const NandAddressField *f = c.fields; f->name; ++f) {
                    // Cuts one field out of the address word: 0x1234 with 12 bits at shift 0 gives
                    // 0x234. The kind 0 field is the address that is shown; the other fields only
                    // select the wrap length.
                    const uint32_t field = (v >> f->shift) & ((1u << f->bits) - 1);
                    if (f->kind == 0) {
                        lineAddress = int64_t(field) + (physical ? pageOffset : 0);
                        text = value(cfg, uint64_t(lineAddress), physical ? 48 : f->bits);
                    } else {
                        wrap = pageSize;
                        // The first matching row decides, and a row of length 0 ends the table.
                        // Without a match the page size set just above remains.
                        for (const NandWrapRow *row = selection.WrapTable(); row->length; ++row)
                            if ((field & row->mask) == row->match) {
                                wrap = row->length;
                                break;
                            }
                    }
                }
                base = lineAddress;
            } else {
                const NandFeatureRegister *r = (c.flags & kNandFeature) ? selection.FeatureRegister(int32_t(v)) : nullptr;
                if (r)
                    text = value(cfg, v, 8 * c.addressBytes) + "(" + r->name + ")";
                else if (physical)
                    text = value(cfg, uint64_t(v) + uint64_t(pageOffset), 48);
                else
                    text = value(cfg, v, 8 * c.addressBytes);
                // A row address chooses the page for later commands and restarts the line address:
                // row 0x40 with 2048-byte pages sets the offset to 0x20000. A column address
                // instead sets where the data lines begin, with the page offset added when
                // physical addresses are shown.
                if (c.flags & kNandRowAddress) {
                    pageOffset = int64_t(v) * pageSize;
                    lineAddress = base = 0;
                } else {
                    lineAddress = base = int64_t(v) + (physical ? pageOffset : 0);
                }
            }
            w.SetColumnText(1, text.c_str());
            if ((c.flags & kNandPageData) && !(c.flags & kNandProgramLoad))
                pageMemo();
            break;
        }
        case kDummy: {
            // The column is rewritten whole from the bytes collected since the opcode. Past 32
            // bytes the text no longer grows.
            if (dummies.size() < 32)
                dummies.push_back(v);
            std::string text;
            for (uint32_t d : dummies)
                text += value(cfg, d, 8);
            w.SetColumnText(2, text.c_str());
            break;
        }
        case kData:
        case kExtra:
        case kStream: {
            // Reached when the command had no address pair that could write the memo.
            if (pagePending)
                pageMemo();
            // The line is flushed before a ninth item is stored, which keeps the index into ascii
            // below 8.
            if (items == 8) {
                writeAscii();
                w.FlushLine();
                w.SetClock(position);
                items = 0;
                if (c.flags & kNandPageData) {
                    // A full line held eight bytes, so the next starts 8 higher unless the limit
                    // has been reached.
                    if (uint64_t(lineAddress) < limit)
                        lineAddress += 8;
                    // With base 0 and a wrap of 2048, the line after 256 full ones would start at
                    // 2048; it gets the warning and shows base again. Streamed data is exempt.
                    if (lineAddress - base >= wrap && kind != kStream) {
                        char t[128];
                        std::snprintf(t, sizeof t, "Page size (%d+%d byte) exceeded, address warped back to page begin",
                                      split, total - split);
                        memo(t, 8);
                        lineAddress = base;
                    }
                    w.SetColumnText(1, value(cfg, uint64_t(lineAddress), lineAddressBits(c)).c_str());
                }
            }
            const int direction = c.direction;
            // Only an extra byte can be merged, and only for commands with a dataCount of 1. It
            // must equal the byte before it in value and direction, and the setting to show every
            // repeat must be off. A merged byte adds nothing to the line.
            if (v == previousValue && direction == previousDirection &&
                (previousKind == kData || previousKind == kExtra || previousKind == kStream) && kind == kExtra &&
                c.dataCount == 1 && !showAll) {
                if (repeatStart < 0) {
                    repeatStart = position;
                    repeats = 1;
                } else {
                    ++repeats;
                }
                previousKind = kind;
                break;
            }
            // A different byte ends the run. The duration goes on the old line before the flush,
            // and the new byte opens a fresh line, so the memo covers the merged bytes alone.
            if (repeatStart >= 0) {
                durationMemo(repeatStart, position, repeats + 1);
                repeatStart = -1;
                repeats = 0;
                writeAscii();
                w.FlushLine();
                defaultColours();
                w.SetClock(position);
                items = 0;
            }
            w.SetColumnsColor(kFirstData, 9, direction == 1 ? 4 : 3);
            w.SetColumnText(kFirstData + items, value(cfg, v, 8).c_str());
            ascii[items++] = char(v & 0xFF);
            previousValue = v;
            previousDirection = direction;
            previousKind = kind;
            break;
        }
        case kUnknownPair: {
            if (items == 8) {
                writeAscii();
                w.FlushLine();
                w.SetClock(position);
                items = 0;
            }
            // Both bytes share one column, host first, while the ASCII text takes the device's
            // byte from the low half.
            const std::string text = value(cfg, v >> 8, 8) + "/" + value(cfg, v & 0xFF, 8);
            w.SetColumnText(kFirstData + items, text.c_str());
            ascii[items++] = char(v & 0xFF);
            break;
        }
        default:
            break;
        }
        // Data kinds set previousKind themselves. Recording the other kinds here keeps a byte from
        // being merged with one from before an opcode or an idle pair.
        if (kind != kData && kind != kExtra && kind != kStream)
            previousKind = kind;
    }
    // No further opcode comes to flush the last line, so it is completed here, before the
    // statistics are written.
    writeAscii();
    w.FlushLine();
    statistics.WriteSummary(w, kMemo);
    KeepReport(w.Finish());
}
