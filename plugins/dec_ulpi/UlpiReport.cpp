// The ULPI report, in two layouts. ULPI mode: a line per TX CMD with its data bytes (sixteen a
// line, the sixteenth repeated under "Information"), a line per RX CMD, a start-up line; USB
// mode: a line per packet with its PID, fields and CRC, sixteen fields a line.
#include "plugins/dec_ulpi/UlpiLabels.h"
#include "plugins/dec_ulpi/UlpiSettings.h"
#include "plugins/dec_ulpi/VoULPI.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/report/OnceTexts.h"
#include "plugins/framework/report/ReportRun.h"
#include "plugins/framework/samples/ProgressGate.h"

#include <cstdio>
#include <string>

using namespace Ulpi;

namespace {

// The first five values equal the item numbers, because the colour loop in writeReport registers
// each item's pair under its own number.
enum Pair { kPairItem0, kPairItem1, kPairItem2, kPairItem3, kPairItem4, kPairPlain, kPairStartup };
// Data bytes fill columns 2 to 17, leaving 18 for the information text.
enum UlpiColumn { kTransmitColumn = 0, kCommandColumn = 1, kFirstByteColumn = 2, kInformationColumn = 18 };
enum UsbColumn { kPidColumn = 0, kCrcColumn = 17 };

// Sets up colours and titles, then makes one pass over the records, collecting cells in an open
// line until a record closes it. A mode above 1 gets its titles but no header and no rows.
void writeReport(paBuildReport &d, ReportWriter &w, _PLUGINCFG *cfg)
{
    for (int item = 0; item < 5; ++item) {
        const int index = ItemColour(cfg, item);
        w.SetColorPair(item, CColorPicker::GetTextColor(index), CColorPicker::GetColor(index));
    }
    w.SetColorPair(kPairPlain, CColorPicker::GetTextColor(7), CColorPicker::GetColor(7));
    w.SetColorPair(kPairStartup, CColorPicker::GetTextColor(5), CColorPicker::GetColor(5));
    const uint32_t mode = Mode(cfg->dwSettings[0]);
    const std::vector<std::string> titles = ColumnTitles(cfg);
    for (int c = 0; c < int(titles.size()); ++c)
        w.SetColumnName(c, titles[size_t(c)].c_str());
    if (mode > 1)
        return;
    w.WriteHeader();
    const int64_t n = d.Positions().Count();
    // The loop stops before the last record, so fewer than two records leave nothing to write.
    if (n < 2)
        return;
    const SampleRange range = Range(cfg);
    ProgressGate progress = ProgressGate::Pass(cfg, range.start, range.end, 1);
    // count is the number of cells placed in the open line. pending marks a TX command that is
    // waiting for its data, so that it is written even if no byte follows.
    int count = 0;
    bool pending = false;
    // A byte's value, an RX CMD's text and a TX CMD's (its type and byte): made once a report.
    OnceTexts byteTexts(256), rxTexts(256), txTexts(8 * 256);
    auto flush = [&] {
        w.FlushLine();
        count = 0;
        pending = false;
    };
    for (int64_t i = 0; i < n - 1; ++i) {
        const int64_t position = d.Positions().Get(i);
        if (!progress.Step(position))
            return;
        const uint32_t code = d.Codes().Get(i);
        const uint32_t kind = code >> 28;
        if (mode == 0) {
            switch (kind) {
            case 0xE: {
                // The text depends only on the low byte here, since the radix and flags stay the
                // same during the report, so one cached string per byte value is enough.
                const std::string &text = byteTexts.Get(code & 0xFF, [&] { return Value(cfg, code & 0xFF, 8); });
                w.SetColumnColor(kFirstByteColumn + count, (code >> 20 & 1) ? kPairItem2 : kPairItem4);
                w.SetColumnText(kFirstByteColumn + count, text.c_str());
                // The sixteenth byte has count 15 on entry and lands in column 17. The line then
                // goes out, and the next byte starts again at column 2 of a new line.
                if (++count == 16) {
                    w.SetColumnText(kInformationColumn, text.c_str());
                    w.FlushLine();
                    count = 0;
                }
                break;
            }
            case 0xF: {
                // A line still open (a register write's command, bytes of a transfer) is written
                // before the next command takes the line.
                if (count > 0 || pending)
                    flush();
                w.SetClock(position);
                const bool tx = (code >> 20 & 1) != 0;
                w.SetColumnText(kTransmitColumn, tx ? "Tx" : "Rx");
                w.SetColumnColor(kCommandColumn, tx ? kPairItem1 : kPairItem3);
                if (tx) {
                    // The command's text reads its type (bits 24-26) and its byte.
                    w.SetColumnText(kCommandColumn, txTexts.Get((code >> 24 & 7) << 8 | (code & 0xFF), [&] {
                        // The key is the type above the byte: type 5 with byte 0x85 gives 0x585,
                        // and the largest key, 0x7FF, still fits the 2048 entries. Bits 8-15 are
                        // masked off because CommandText prints 16 bits, and the cached text must
                        // depend on nothing outside the key.
                        return CommandText(cfg, code & 0x0FFF00FF);
                    }).c_str());
                } else {
                    w.SetColumnText(kCommandColumn, rxTexts.Get(code & 0xFF, [&] {
                        char rx[16];
                        std::snprintf(rx, sizeof rx, "%Xh", code & 0xFF);
                        return std::string(rx);
                    }).c_str());
                }
                if (tx) {
                    // A TX line stays open to receive the data bytes that follow, while an RX
                    // command is complete and is written at once.
                    pending = true;
                } else {
                    flush();
                }
                break;
            }
            case 0x8:
                if (count > 0 || pending)
                    flush();
                w.SetClock(position);
                w.SetColumnText(kCommandColumn, "Start Up");
                for (int c = 1; c <= 16; ++c)
                    w.SetColumnColor(c, kPairPlain);
                flush();
                break;
            case 0xD:
            case 0xC:
                // These records print nothing themselves; they only end the line in progress.
                if (count > 0 || pending)
                    flush();
                break;
            case 0x7:
                // Here only a line that already has bytes is closed. A TX command still waiting
                // for its first byte stays open.
                if (count > 0)
                    flush();
                break;
            default: break;
            }
        } else {
            if (kind == 0x9) {
                // The end-of-packet record writes out the packet's line and sets count back to 0
                // for the next PID.
                if (count > 0 || pending)
                    flush();
            } else if (kind == 0xE) {
                const std::string text = FieldText(cfg, code, false);
                if (count <= 1)
                    w.SetClock(position);
                const uint32_t field = (code >> 20) & 0xF;
                // A field normally goes to the column given by count. The PID is fixed at column 0
                // and the CRC at column 17, so a CRC lines up at the right however short the
                // packet is.
                int column = count;
                int pair = kPairItem2;
                if (field == 0x2) {
                    column = kPidColumn;
                    pair = kPairItem1;
                } else if (field == 0x6 || field == 0x8) {
                    column = kCrcColumn;
                    pair = kPairItem3;
                }
                w.SetColumnColor(column, pair);
                w.SetColumnText(column, text.c_str());
                // Column 16 is the last one for fields. The count restarts at 1, not 0, which
                // keeps the PID column empty on a continuation line and lets its first field set a
                // new clock.
                if (count == 16) {
                    w.FlushLine();
                    count = 1;
                } else {
                    ++count;
                }
            }
        }
    }
}

} // namespace

void VoULPI::BuildReport(_PLUGINCFG *cfg)
{
    RunReport(*this, cfg, false, [&](ReportWriter &w) { writeReport(*this, w, cfg); });
}
