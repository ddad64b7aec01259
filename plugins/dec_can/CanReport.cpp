// The decode report: one line per frame (more for long data fields), error and overload lines;
// and, for an SDK host, the record report of the fields.
#include "plugins/dec_can/CanRecords.h"
#include "plugins/dec_can/CanSettings.h"
#include "plugins/dec_can/VoCan.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/export/MsgStore.h"
#include "plugins/framework/report/ReportRun.h"
#include "plugins/framework/report/ReportWalk.h"
#include "plugins/framework/report/ReportWriter.h"
#include "plugins/framework/samples/SampleCursor.h"
#include "plugins/framework/sdk/SdkReport.h"
#include "plugins/framework/format/ValueFormat.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using namespace CanRec;

namespace {

// The titles of Can::ColumnTitles and the entries of kPairKinds follow this order, so a new column
// needs all three changed together.
enum Column { kType, kId, kDlcColumn, kDataColumn, kCrcColumn, kAscii, kInformation, kDuration, kColumns };

// A sample count as the report's time text: the nanoseconds of one sample in whole numbers
// first, as the frame durations always were.
std::string durationText(const _PLUGINCFG *cfg, int64_t samples)
{
    const uint64_t rate = cfg->u64SampleRate;
    // A rate of 0 gives a duration of 0 instead of a division by zero. At 500 MHz a sample is 2 ns
    // and 5000 samples make 10000 ns; at 3 MHz it is cut to 333 ns, so 3000 samples give 999000
    // ns.
    const int64_t perSample = rate ? int64_t(1000000000ull / rate) : 0;
    char text[64] = {};
    FormatDuration(samples * perSample, text, sizeof text, true);
    return text;
}


} // namespace

// The configuration flag picks the output: when set, the records go field by field to the SDK
// host; when clear, RunReport is given buildReport to fill the text report.
void VoCan::CanReport(_PLUGINCFG *cfg)
{
    if (cfg->dwFlags & kCfgNoReport) {
        SdkReport report;
        if (report.Open(cfg, Positions().Count())) {
            sdkReport(report, cfg);
            report.Close();
        }
        return;
    }
    RunReport(*this, cfg, true, [&](ReportWriter &w) { buildReport(w, cfg); });
}

void VoCan::buildReport(ReportWriter &w, _PLUGINCFG *cfg)
{
    // The record kind whose colour slot a column takes, -1 for none. The fixed pairs below are
    // assigned after this lookup and replace its result.
    static const int kPairKinds[kColumns] = {-1, kBaseId, kDlc, kData, kCrc, -1, kStuffError, -1};
    for (int i = 0; i < kColumns; ++i) {
        uint32_t text = 0, fill = 0;
        if (kPairKinds[i] >= 0) {
            const int index = Can::ColourIndex(cfg, kKinds[kPairKinds[i]].slot);
            text = CColorPicker::GetTextColor(index);
            fill = CColorPicker::GetColor(index);
        }
        if (i == kType || i == kAscii || i == kDuration) {
            text = CColorPicker::GetTextColor(7);
            fill = CColorPicker::GetColor(7);
        } else if (i == kInformation) {
            text = CColorPicker::GetColor(14);
            fill = CColorPicker::GetColor(7);
        }
        w.SetColorPair(i, text, fill);
        w.SetColumnColor(i, i);
    }
    int column = 0;
    for (const std::string &title : Can::ColumnTitles(cfg))
        w.SetColumnName(column++, title.c_str());
    w.WriteHeader();

    // IDs and data bytes fall back to hex when the ASCII radix is chosen, as the characters have
    // their own column. The DLC stays decimal and the CRC hex whatever the setting.
    const uint32_t radix = cfg->dwRadix == kRadixAscii ? kRadixHex : cfg->dwRadix;
    const int perLine = Can::BytesPerLine(cfg);
    const bool filter = Can::FilterOn(cfg);
    const int filterCount = Can::FilterCount(cfg);
    const int32_t divisor = ProgressDivisor(Positions().Count());

    std::string info, frameType;
    // The data column and its ASCII column of the line being built: set in the writer once, when
    // the line is written, not at every byte.
    char dataText[ReportWriter::kCell * 2];
    size_t dataLength = 0;
    bool dataPending = false;
    char ascii[32 * 4 + 8];
    uint8_t raw[32] = {};
    int rawCount = 0;
    bool extended = false;
    uint32_t base = 0, ext = 0;
    // `expected` counts down the data bytes the DLC announced; `byteIndex` counts the bytes shown
    // since the SOF and runs on across wrapped lines.
    int64_t expected = 0, byteIndex = 0, frameStart = 0;
    int lastInfo = -1;
    bool firstFrame = true;
    char text[160];
    // A data byte's text, made the first time the byte is seen (the radix holds for the report).
    struct ByteText {
        int length = -1;
        char text[160];
    };
    std::vector<ByteText> byteTexts(256);
    const auto addInfo = [&](int i) {
        if (info.empty())
            info = kInfoTexts[i];
        else
            info += std::string("/") + kInfoTexts[i];
    };
    // Both stores hold at least `held` records; their counts are asked again only past it.
    int64_t held = 0;
    const auto has = [&](int64_t j) {
        if (j < held)
            return true;
        held = std::min(Positions().Count(), Codes().Count());
        return j < held;
    };
    const auto setAscii = [&] {
        AsciiCellText(ascii, reinterpret_cast<const char *>(raw), rawCount);
        w.SetColumnText(kAscii, ascii);
    };
    // A second call does nothing until another byte arrives. The lengths are left as they are, so
    // dataLength and rawCount must be reset before bytes of a new line are added.
    const auto commitData = [&] {
        if (!dataPending)
            return;
        dataText[dataLength] = 0;
        w.SetColumnText(kDataColumn, dataText);
        setAscii();
        dataPending = false;
    };
    const auto flushLine = [&] {
        commitData();
        w.FlushLine();
    };

    int64_t skipTo = 0;
    int64_t nextProgress = 0;
    ReportWalk::ForEachRecord(cfg, 0, [&] { return Codes().Count(); }, [&](int64_t j) {
        // A value record must not be read as a kind. With a DLC at record 10 and its value at 11,
        // skipTo becomes 12 and record 11 is passed over.
        if (j < skipTo)
            return true;
        // The progress word moves once a divisor's worth of records (a division per record
        // cost more than the record's line).
        if (j >= nextProgress) {
            // Report progress starts at 750, above the 0 to 500 that the decode run stores. With a
            // divisor of 40, record 0 stores 750 and the next store waits for record 40, which
            // gives 751.
            const int64_t step = j / divisor;
            PluginStoreProgress(cfg, int32_t(750 + step));
            nextProgress = (step + 1) * divisor;
        }
        const uint32_t k = Codes().Get(j);
        // A missing value reads as 0, which is also a real value, so the data and CRC cases ask
        // has(j + 1) before they show anything.
        const uint32_t value = has(j + 1) ? Codes().Get(j + 1) : 0;
        bool skip = true;
        switch (k) {
        case kUnknown:
            // Repeated Unknown records add their text once per frame; the SOF resets lastInfo.
            if (lastInfo != kInfoBreakUnknown) {
                addInfo(kInfoBreakUnknown);
                lastInfo = kInfoBreakUnknown;
            }
            w.SetColumnText(kInformation, info.c_str());
            break;
        case kIdle:
        case kStuffBit: skip = false; break;
        case kSof:
            // The previous line must go out before the frame's state is cleared, because flushLine
            // still needs the old data text and raw bytes.
            flushLine();
            if (firstFrame) {
                std::snprintf(text, sizeof text, "Data Rate: %d Kbps", int(s.nominalRate / 1000));
                info = text;
                firstFrame = false;
            } else {
                info.clear();
            }
            rawCount = 0;
            frameType.clear();
            dataLength = 0;
            frameStart = Positions().Get(j);
            byteIndex = 0;
            lastInfo = -1;
            w.SetClock(frameStart);
            skip = false;
            break;
        case kBaseId:
            if (j + 1 < Positions().Count()) {
                // A frame counts as standard until an extended ID record comes. The RTR record
                // follows both ID parts, so the ID is printed there.
                extended = false;
                base = value;
            }
            break;
        case kExtId:
            extended = true;
            ext = value;
            break;
        case kRtr: {
            if (!extended) {
                FormatValueReport(cfg->dwFlags, base, radix, 11, text, sizeof text);
                w.SetColumnText(kId, text);
            } else {
                char b[40], e[40];
                // The base ID forms the upper 11 of the 29 bits: base 0x123 and extension 0x4567
                // give 0x48C4567. The two parts follow in brackets.
                FormatValueReport(cfg->dwFlags, (base << 18) | (ext & 0x3FFFF), radix, 29, text, sizeof text);
                FormatValueReport(cfg->dwFlags, base, radix, 11, b, sizeof b);
                FormatValueReport(cfg->dwFlags, ext, radix, 18, e, sizeof e);
                const std::string id = std::string(text) + "(" + b + ";" + e + ")";
                w.SetColumnText(kId, id.c_str());
            }
            if (value == 0)
                frameType = extended ? "Ext Data  " : "Std Data  ";
            else if (extended)
                frameType += "Ext Remote";
            else
                frameType = "Std Remote";
            w.SetColumnText(kType, frameType.c_str());
            break;
        }
        case kDlc:
            FormatValueReport(cfg->dwFlags, value, kRadixDec, 4, text, sizeof text);
            w.SetColumnText(kDlcColumn, text);
            // The decoder has already turned a CAN FD code into a length, so code 9 arrives here
            // as 12 and can be counted down byte by byte.
            expected = value;
            break;
        case kData:
        case kDataNext:
            if (has(j + 1) && (!filter || byteIndex < filterCount)) {
                // The line is broken only when a further byte arrives, so 8 bytes at 8 per line
                // leave no empty second line. CRC, information and duration come after the data
                // and therefore land on the frame's last line.
                if (byteIndex != 0 && byteIndex % perLine == 0) {
                    flushLine();
                    dataLength = 0;
                    rawCount = 0;
                }
                ++byteIndex;
                const char *byte = text;
                size_t length;
                if (value < 256) {
                    ByteText &t = byteTexts[value];
                    if (t.length < 0) {
                        FormatValueReport(cfg->dwFlags, value, radix, 8, t.text, sizeof t.text);
                        t.length = int(std::strlen(t.text));
                    }
                    byte = t.text;
                    length = size_t(t.length);
                } else {
                    FormatValueReport(cfg->dwFlags, value, radix, 8, text, sizeof text);
                    length = std::strlen(text);
                }
                // A line holds at most 32 bytes and rawCount restarts with each line, so the limit
                // matches the widest setting.
                if (rawCount < 32)
                    raw[rawCount++] = uint8_t(value & 0xFF);
                --expected;
                // The column shows what its cell holds; the rest of a longer text is not kept.
                const size_t room = sizeof dataText - 1 - dataLength;
                const size_t n = std::min(room, length);
                std::memcpy(dataText + dataLength, byte, n);
                dataLength += n;
                // The blank goes between bytes only: with a DLC of 3, `expected` is 2, 1 and 0
                // after the bytes, so the third gets none. The last place in the buffer is kept
                // for the terminator that commitData writes.
                if (expected > 0 && dataLength < sizeof dataText - 1)
                    dataText[dataLength++] = ' ';
                dataPending = true;
            }
            break;
        case kCrc:
        case kCrc17:
        case kCrc21:
            if (has(j + 1)) {
                // onCrcDel stores the width's index in bits 29 and 30: 0 for 15 bits, 1 for 17, 2
                // for 21. The mask removes these marks before the CRC is printed.
                static const int kWidths[4] = {15, 17, 21, 15};
                FormatValueReport(cfg->dwFlags, value & 0x1FFFFFFFu, kRadixHex, kWidths[(value >> 29) & 3], text,
                                  sizeof text);
                w.SetColumnText(kCrcColumn, text);
                // This only extends the text; the column itself is set by a later record, at the
                // latest by the end of frame.
                if (value & kCrcFailed)
                    addInfo(kInfoCrc);
            }
            break;
        case kBrs:
            // The BRS record follows the RTR record, so the type is already known and gets its
            // prefix here. The decoder writes it on the CAN FD path whether or not the rate
            // switches.
            frameType = "FD " + frameType;
            w.SetColumnText(kType, frameType.c_str());
            break;
        case kAck:
            // On a receive line a recessive acknowledge bit gives a non-zero value. A Tx line
            // expects that level, so nothing is reported there.
            if (value != 0 && !s.txMode) {
                addInfo(kInfoAck);
                w.SetColumnText(kInformation, info.c_str());
            }
            break;
        case kEof:
            if (dataPending) {
                commitData();
            } else if (rawCount > 0) {
                setAscii();
            }
            rawCount = 0;
            // The value holds the form errors as bits: 4 for the CRC delimiter, 2 for the
            // acknowledge delimiter, 1 for the end of frame.
            if (value != 0)
                addInfo(kInfoForm);
            w.SetColumnText(kInformation, info.c_str());
            // Record j + 1 is the value, so j + 2 is the first record after the frame and its
            // start marks the frame's end. Without such a record the duration stays unset.
            if (has(j + 2))
                w.SetColumnText(kDuration, durationText(cfg, Positions().Get(j + 2) - frameStart).c_str());
            break;
        case kActiveError:
        case kPassiveError:
            // The interrupted frame keeps its own line; the error gets a new one.
            flushLine();
            info.clear();
            rawCount = 0;
            addInfo(k == kActiveError ? kInfoActive : kInfoPassive);
            w.SetColumnText(kInformation, info.c_str());
            frameType = "Error     ";
            w.SetColumnText(kType, frameType.c_str());
            break;
        case kOverload:
            flushLine();
            info.clear();
            rawCount = 0;
            addInfo(kInfoOverload);
            w.SetColumnText(kInformation, info.c_str());
            frameType = "Overload  ";
            w.SetColumnText(kType, frameType.c_str());
            skip = false;
            break;
        // The remaining kinds, such as SRR, IDE and the delimiters, have no column; their values
        // are still skipped.
        default: break;
        }
        skipTo = j + (skip ? 2 : 1);
        return true;
    });
    // No SOF follows the last line to push it out.
    flushLine();
}

void VoCan::sdkReport(SdkReport &report, _PLUGINCFG *cfg)
{
    char folder[261] = {};
    if (!GetMsgInfo(0, folder))
        folder[0] = 0;
    folder[260] = 0;
    report.SetFolder(folder);
    report.SetDecoderName("CAN");
    for (uint32_t k = 0; k < kKindCount; ++k) {
        // Field numbers are the record kinds themselves, which lets the loop below pass a kind
        // straight to PutField.
        report.SetFieldName(int(k), kKinds[k].fieldName);
        if (kKinds[k].valueSize > 0)
            report.SetFieldDataSize(int(k), kKinds[k].valueSize);
    }
    const int64_t count = Codes().Count();
    const int32_t divisor = ProgressDivisor(count);
    for (int64_t d = 0; d < count; ++d) {
        if (PluginStopRequested(cfg))
            break;
        PluginStoreProgress(cfg, int32_t(750 + d / divisor));
        const uint32_t k = Codes().Get(d) & 0xFF;
        // A code outside the table is dropped alone; the record after it is read as a kind again.
        if (k >= kKindCount)
            continue;
        uint64_t value = 0;
        if (kKinds[k].valueSize > 0 && d + 1 < count) {
            value = Codes().Get(d + 1);
            // Steps onto the value, so the loop's own increment reaches the next kind.
            ++d;
        }
        // Idle ends a line, so the commit has to come before the idle field itself is put.
        if (k == kIdle)
            report.CommitLine();
        else if (k == kSof)
            report.SetTimestamp(Positions().Get(d));
        report.PutField(int(k), value);
    }
}
