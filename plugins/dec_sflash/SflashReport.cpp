// The serial-flash report: a line per command, address and up to eight data bytes (wrapping
// reads start a new line at the window's end), the RPMC packets read out under their frame,
// repeated status reads collapsed on request, and the command count at the end.
#include "plugins/dec_sflash/RpmcInterpreter.h"
#include "plugins/dec_sflash/SflashCompare.h"
#include "plugins/dec_sflash/SflashDecoder.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/export/MsgStore.h"
#include "plugins/framework/format/ValueFormat.h"
#include "plugins/framework/report/CommandCountTable.h"
#include "plugins/framework/report/ReportRun.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using namespace sflash;

namespace {

// D0-D7 take columns 3 to 10, which puts the ASCII text at 11. The order has to match the lists
// returned by ColumnTitles and ColumnWidths.
enum Column { kColCommand, kColAddress, kColPem, kColD0, kColAscii = 11, kColInfo = 12, kColumns = 13 };
// The numbers double as the colour picker's indexes, because writeReport loads pairs 0-5 from it
// one to one.
enum Pair { kPairCommand = 0, kPairAddress = 1, kPairDataIn = 2, kPairDataOut = 3, kPairPem = 4, kPairInfo = 5 };

// Repeated Read Status Register frames folded into one line (the model line, kept aside).
struct ReducedStatus {
    // In kCollecting the status bytes have all matched the run's first one so far. In kChanged a
    // different value has come, and the run is written when that frame ends.
    enum State { kOff, kCollecting, kChanged };
    bool on = false;
    State state = kOff;
    int repeats = 0, bytes = 0;
    std::string firstText;
    ReportWriter model;
};

} // namespace

void SflashDecoder::BuildReport(_PLUGINCFG *cfg)
{
    RunReport(*this, cfg, true, [&](ReportWriter &w) { writeReport(w, cfg); });
}

// Walks the decoded codes once and builds the pending line column by column in `w`, flushing it
// when a frame, a full group of data bytes or a change of direction ends it. On the way the same
// commands and data go to the RPMC interpreter, the mailbox decoder and the read compare.
void SflashDecoder::writeReport(ReportWriter &w, _PLUGINCFG *cfg)
{
    // The read-compare run the data folder's "SFCmp.cfg" sets up (none without it).
    char folder[261] = "";
    if (!GetMsgInfo(0, folder))
        folder[0] = 0;
    // A name that fills the buffer still gets its end here.
    folder[260] = 0;
    SflashCompare compare;
    if (folder[0]) // no data folder sent: no files to read or write
        compare.Open(folder);
    m_secure.Reset(folder);
    m_secure.SetActive(m_secureSwitch); // every report starts from the settings switch
    const std::vector<std::string> titles = ColumnTitles(cfg);
    for (int c = 0; c < kColumns; ++c)
        w.SetColumnName(c, titles[size_t(c)].c_str());
    for (int n = 0; n < kColumns; ++n) {
        // Pairs above 5 fall back to the command colours.
        const int k = n <= 5 ? n : 0;
        w.SetColorPair(n, CColorPicker::GetTextColor(k), CColorPicker::GetColor(k));
    }
    // Written before the check for an empty decode, which therefore still gets its column
    // headings.
    w.WriteHeader();
    const int64_t n = Codes().Count();
    if (n == 0)
        return;

    // Covers 11 - 3 + 1 = 9 columns: D0-D7 and the ASCII text.
    auto dataColours = [&](ReportWriter &line, int pair) { line.SetColumnsColor(kColD0, kColAscii - kColD0 + 1, pair); };
    auto lineColours = [&](ReportWriter &line) {
        line.SetColumnColor(kColCommand, kPairCommand);
        line.SetColumnColor(kColAddress, kPairAddress);
        line.SetColumnColor(kColPem, kPairPem);
        dataColours(line, kPairDataOut);
        line.SetColumnColor(kColInfo, kPairInfo);
    };
    lineColours(w);

    ReducedStatus reduced;
    reduced.on = m_reducedStatus;
    CommandCountTable counts;
    RpmcInterpreter rpmc;
    const int32_t divisor = ProgressDivisor(n);
    const uint32_t radix = (cfg->dwRadix & 7) == 4 ? 0 : (cfg->dwRadix & 7);
    const bool reducedReport = Options(cfg) & opt::kReducedReport;

    // Phase 3 means the next address or data byte finds no open line to continue. A command, a
    // complete address and a mode byte each lower it, and data sets it to 1; only the value 3 is
    // ever tested.
    int phase = 3;
    bool firstInFrame = true;
    uint32_t accumulator = 0;
    int addressCount = 0;
    // -1 marks "no address" and "no wrap window"; 64 bits keep it apart from every 32-bit address.
    int64_t lineAddress = -1, wrapBase = -1, wrapEnd = 0;
    uint8_t pending[8];
    int count = 0;
    uint32_t dataKind = kDataIn;
    int addressBytes = 3;

    // Writes the held status line with its totals in the information column. A single read of up
    // to eight bytes gets an empty note, as its bytes are all on the line.
    auto summary = [&] {
        char text[96] = "";
        if (reduced.repeats >= 2)
            std::snprintf(text, sizeof text, "Repeat: CMD %d Times, DAT %d B", reduced.repeats, reduced.bytes);
        else if (reduced.repeats == 1 && reduced.bytes > 8)
            std::snprintf(text, sizeof text, "DAT %d B", reduced.bytes);
        // The line being built stays pending while the model line is written.
        ReportWriter kept;
        kept.AssignPending(w);
        w.AssignPending(reduced.model);
        lineColours(w);
        w.SetColumnText(kColInfo, text);
        w.FlushLine();
        w.AssignPending(kept);
        reduced.state = ReducedStatus::kOff;
    };
    // The collapse of status reads: true = write the line as usual.
    enum Hook { kHookCommand, kHookData, kHookFrameEnd };
    // A 05h command opens a run or adds to its count, SO data is counted and compared with the
    // run's first byte, and another command closes the run. Three reads giving 03, 03 and 02
    // become one line that shows 02 and "Repeat: CMD 3 Times, DAT 3 B".
    auto hook = [&](Hook what, uint32_t kind, uint32_t opcode, const char *text) -> bool {
        if (!reduced.on)
            return true;
        if (what == kHookCommand) {
            if (opcode == 0x05) {
                if (reduced.state == ReducedStatus::kOff) {
                    reduced.model.AssignPending(w);
                    reduced.state = ReducedStatus::kCollecting;
                    reduced.repeats = 1;
                    reduced.bytes = 0;
                    reduced.firstText.clear();
                } else {
                    ++reduced.repeats;
                }
                return false;
            }
            if (reduced.state == ReducedStatus::kOff)
                return true;
            summary();
            return false;
        }
        if (what == kHookData) {
            if (kind != kDataOut || reduced.state == ReducedStatus::kOff)
                return true;
            if (reduced.state == ReducedStatus::kCollecting) {
                if (reduced.bytes == 0 && reduced.firstText.empty())
                    reduced.firstText = text;
                else if (reduced.firstText != text)
                    reduced.state = ReducedStatus::kChanged;
            }
            ++reduced.bytes;
            return false;
        }
        if (reduced.state == ReducedStatus::kOff)
            return true;
        // The run ends with the frame that brought the change, so the new value is the one on its
        // line.
        if (reduced.state == ReducedStatus::kChanged)
            summary();
        return false;
    };
    auto asciiOfPending = [&](ReportWriter &line) {
        char text[9];
        // Only 20h to 7Eh show as themselves: 41 00 7F reads "A..". `count` is at most 8, which
        // leaves the ninth place for the terminator.
        for (int k = 0; k < count; ++k)
            text[k] = pending[k] >= 0x20 && pending[k] < 0x7F ? char(pending[k]) : '.';
        text[count] = 0;
        line.SetColumnText(kColAscii, text);
    };
    auto addressText = [&](uint32_t address, int bytes) {
        char text[64];
        FormatValueDefault(cfg->dwFlags, address, radix, 8 * bytes, text, sizeof text);
        w.SetColumnText(kColAddress, text);
    };

    // A data byte's text, formatted once a report for each of the 256 values it can take.
    std::vector<std::array<char, 64>> byteTexts;
    std::array<bool, 256> byteFormatted{};
    auto byteText = [&](uint32_t value) -> const char * {
        // Sized once, so the pointers handed out stay valid for the rest of the report.
        if (byteTexts.empty())
            byteTexts.resize(256);
        char *text = byteTexts[value].data();
        if (!byteFormatted[value]) {
            FormatValueDefault(cfg->dwFlags, value, radix, 8, text, byteTexts[value].size());
            byteFormatted[value] = true;
        }
        return text;
    };

    // Progress at every divisor-th record, counted rather than divided out.
    int64_t progressAt = 0, progressStep = 0;
    for (int64_t i = 0; i < n; ++i) {
        if (i == progressAt) {
            // The first record reports 750, and later steps climb by one up to the cap of 1000.
            PluginStoreProgress(cfg, int32_t(std::min<int64_t>(progressStep + 750, 1000)));
            ++progressStep;
            progressAt += divisor;
        }
        // A stop leaves only the loop: the pending line, Save, Close and the command counts below
        // it still follow.
        if (PluginStopRequested(cfg))
            break;
        const uint32_t c = Codes().Get(i);
        const int64_t position = Positions().Get(i);
        // v is the byte itself; the rest depends on the kind. A command has its descriptor index
        // in b1 and its lane code in b3, an address its length in b1 and its wrap code in b3, and
        // a mode byte has in b1 whether it sets or resets.
        const uint32_t kind = c & 0xFF, b1 = (c >> 8) & 0xFF, v = (c >> 16) & 0xFF, b3 = c >> 24;
        switch (kind) {
        case kCommand: {
            // The line before a frame's first command was dealt with at the previous frame's end.
            // A further command in the same frame has to close the open line itself.
            if (!firstInFrame && hook(kHookCommand, kind, v, nullptr))
                w.FlushLine();
            w.ClearColumns();
            w.SetClock(position);
            rpmc.OnCommand(uint8_t(v));
            compare.Command(uint8_t(v));
            // A part's commands may switch the mailbox decoding on (flag bit 53) and off (bit 54).
            const uint64_t flags = DescriptorFlags(ActivePart(), uint8_t(b1));
            // Switched before OnCommand, so that the switching command is itself handled in the
            // new state.
            if (flags >> 53 & 1)
                m_secure.SetActive(true);
            if (flags >> 54 & 1)
                m_secure.SetActive(false);
            m_secure.OnCommand(uint8_t(v));
            char text[96];
            FormatCommandLong(uint8_t(b1), uint8_t(v), text, sizeof text);
            w.SetColumnText(kColCommand, text);
            counts.Add(uint16_t(v), text);
            static const char *const kLanes[4] = {"x1", "x4", "x8", "x2"};
            // The low two bits of b3 pick the text: 1 is four lanes, 3 is two.
            w.SetColumnText(kColInfo, b1 == kUnknownIndex ? "Unknown Command" : kLanes[b3 & 3]);
            --phase;
            accumulator = 0;
            addressCount = 0;
            count = 0;
            dataKind = kDataIn;
            lineAddress = wrapBase = -1;
            // Called once the new line's columns are set: a 05h command that opens a run copies
            // them as the model, while another command writes out the waiting run ahead of its own
            // line.
            hook(kHookCommand, kind, v, nullptr);
            firstInFrame = false;
            break;
        }
        case kAddress:
            // The address starts the line here, so it sets the clock and resets what a command
            // would have reset.
            if (phase == 3) {
                w.SetClock(position);
                accumulator = 0;
                addressCount = 0;
                wrapBase = -1;
                phase = 2;
            }
            // The high byte comes first: 12, 34, 56 build 0x123456.
            accumulator = accumulator << 8 | v;
            ++addressCount;
            // Only the last of the b1 bytes completes the address; until then nothing is shown or
            // passed on. The length is kept to format the addresses of continuation lines.
            if (addressCount == int(b1)) {
                addressBytes = addressCount;
                compare.Address(accumulator, addressCount == 4);
                m_secure.OnAddress(accumulator);
                addressText(accumulator, addressCount);
                --phase;
                // Codes 1 to 5 give windows of 8, 16, 32, 64 and 128 bytes. Code 2 has the mask
                // 15, so address 0x1234 lies in the window from 0x1230 up to, but not including,
                // 0x1240.
                if (b3 >= 1 && b3 <= 5) {
                    const uint32_t mask = (8u << (b3 - 1)) - 1;
                    wrapBase = accumulator & ~mask;
                    wrapEnd = wrapBase + mask + 1;
                }
            }
            lineAddress = accumulator;
            break;
        case kMode: {
            char text[16];
            std::snprintf(text, sizeof text, b1 ? "%02X(set)" : "%02X(reset)", v);
            w.SetColumnText(kColPem, text);
            --phase;
            break;
        }
        case kDataIn:
        case kDataOut: {
            if (count == 0) {
                // The line before was filled, so a continuation line begins. A reduced report
                // opens none: later bytes overwrite D0 onwards, and the command and its address
                // stay in place.
                if (phase == 3 && !reducedReport) {
                    w.FlushLine();
                    w.ClearColumns();
                    w.SetClock(position);
                    if (lineAddress >= 0) {
                        // Adding 8 also suits a line cut short by the window's end, because the
                        // sum then passes wrapEnd and falls back to the base. From 0x1234 in a
                        // 16-byte window the lines start at 0x1234, 0x123C, 0x1230 and 0x1238.
                        lineAddress += 8;
                        if (wrapBase >= 0 && lineAddress >= wrapEnd)
                            lineAddress = wrapBase;
                        addressText(uint32_t(lineAddress), addressBytes);
                    }
                }
                phase = 1;
            } else if (kind != dataKind) {
                // The direction changed in mid-line. The ASCII text has to be made before `count`
                // is reset, as it covers the bytes counted so far.
                asciiOfPending(w);
                w.FlushLine();
                w.ClearColumns();
                w.SetClock(position);
                count = 0;
            }
            dataKind = kind;
            dataColours(w, kind == kDataIn ? kPairDataIn : kPairDataOut);
            rpmc.OnData(uint8_t(v));
            compare.Data(uint8_t(v));
            m_secure.OnData(uint8_t(v));
            pending[count] = uint8_t(v);
            const char *text = byteText(v);
            w.SetColumnText(kColD0 + count, text);
            const bool write = hook(kHookData, kind, v, text);
            if (!write) {
                // A new group blanks the model's D0-D7 first, or bytes of an earlier, longer group
                // would remain beside it.
                if (count == 0)
                    for (int k = kColD0; k < kColAscii; ++k)
                        reduced.model.SetColumnText(k, "");
                reduced.model.SetColumnText(kColD0 + count, text);
            }
            ++count;
            bool full = count == 8;
            // The window's end closes a line early: one starting at 0x123C takes four bytes when
            // the window ends at 0x1240.
            if (!full && wrapBase >= 0 && lineAddress >= 0 && lineAddress + count >= wrapEnd)
                full = true;
            if (full) {
                asciiOfPending(w);
                if (!write) {
                    // The model line shows the last status bytes and their text.
                    char ascii[ReportWriter::kCell];
                    w.GetColumnText(kColAscii, ascii);
                    reduced.model.SetColumnText(kColAscii, ascii);
                }
                count = 0;
                phase = 3;
            }
            if (!write) {
                if (count != 0) {
                    char ascii[9];
                    for (int k = 0; k < count; ++k)
                        ascii[k] = pending[k] >= 0x20 && pending[k] < 0x7F ? char(pending[k]) : '.';
                    ascii[count] = 0;
                    reduced.model.SetColumnText(kColAscii, ascii);
                }
                // The byte is kept in the model now; clearing `w` keeps it from being written as a
                // line of its own.
                w.ClearColumns();
            }
            break;
        }
        case kIdle:
            // The last group is a short one. In a reduced report the columns may still hold the
            // previous eight bytes: after ten bytes D0 and D1 are new, and D2-D7 have to be
            // blanked.
            if (count > 0) {
                asciiOfPending(w);
                for (int k = count; k < 8; ++k)
                    w.SetColumnText(kColD0 + k, "");
                count = 0;
            }
            // The frame's own line is flushed first, so that the lines read out of the frame stand
            // below it.
            if (m_secure.OnFrameEnd()) {
                w.FlushLine();
                w.ClearColumns();
                for (int k = 0; k < m_secure.LineCount(); ++k) {
                    w.SetColumnText(kColInfo, m_secure.Line(k));
                    w.FlushLine();
                }
                w.ClearColumns();
            }
            // Interpreted only now that the whole frame has been fed in. Clear follows whether or
            // not any lines came out, so frames are not mixed.
            if (rpmc.Interpret()) {
                w.FlushLine();
                w.ClearColumns();
                for (int k = 0; k < rpmc.LineCount(); ++k) {
                    w.SetColumnText(kColInfo, rpmc.Line(k));
                    w.FlushLine();
                }
                w.ClearColumns();
            }
            rpmc.Clear();
            phase = 3;
            // False while a status run is collecting, which holds its line back across frames.
            if (hook(kHookFrameEnd, kind, 0, nullptr))
                w.FlushLine();
            firstInFrame = true;
            break;
        default: break; // dummy clocks and the command extension have no column
        }
    }
    // A run still open when the codes end has no later command to close it. Otherwise the last
    // line may still be pending, as the codes need not end with an idle one.
    if (reduced.on && reduced.state != ReducedStatus::kOff)
        summary();
    else
        w.FlushLine();
    w.ClearColumns();
    m_secure.Save();
    compare.Close();
    counts.WriteSummary(w, kColInfo);
}
