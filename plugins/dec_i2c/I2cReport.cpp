// The I2C reports: one line per transaction (transaction mode) or one line per long SCL low
// phase (clock-stretch mode).
#include "plugins/dec_i2c/I2cSettings.h"
#include "plugins/dec_i2c/VoI2C.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/format/ValueFormat.h"
#include "plugins/framework/samples/ProgressGate.h"

#include <string>
#include <vector>

namespace {

// Makes colour pair k equal palette entry k, so a colour index from the settings can be passed to
// SetColumnColor as it is. Sixteen pairs cover each value a 4-bit colour field can hold.
void setPalettePairs(ReportWriter *w)
{
    for (int k = 0; k < 16; ++k)
        w->SetColorPair(k, CColorPicker::GetTextColor(k), CColorPicker::GetColor(k));
}

std::string formatted(const _PLUGINCFG *cfg, uint32_t value, int bits)
{
    char text[64];
    FormatValueDefault(cfg->dwFlags, value, cfg->dwRadix, bits, text, sizeof text);
    return text;
}

// The text of every byte value under the report's radix and flags, formatted once per report:
// a dense capture has a data byte every few dozen signal changes.
std::vector<std::string> byteTexts(const _PLUGINCFG *cfg)
{
    // One entry for each value of a record's low byte, so indexing with code & 0xFF cannot run
    // past the end.
    std::vector<std::string> texts(256);
    for (uint32_t v = 0; v < 256; ++v)
        texts[v] = formatted(cfg, v, 8);
    return texts;
}

} // namespace

void VoI2C::BuildReport(_PLUGINCFG *cfg)
{
    // The previous report is closed before a new one is opened. KeepReport runs even when Open
    // fails, so the outcome of Finish is what gets stored in both cases.
    CloseReport();
    ReportWriter w;
    // One less than the record count, because both report loops stop before the last record, the
    // IDLE that Decode appends at the range end.
    if (w.Open(cfg, Positions().Count() - 1, false)) {
        if (I2c::ClockStretch(cfg))
            WriteTimingReport(&w, cfg);
        else
            WriteReport(&w, cfg);
    }
    KeepReport(w.Finish());
}

void VoI2C::WriteReport(ReportWriter *w, _PLUGINCFG *cfg)
{
    // The number of extra data columns shifts everything to their right. Data fills columns 2 to n
    // + 9, ASCII is n + 10 and Information n + 11: 10 and 11 in the narrow report, 18 and 19 in
    // the wide one.
    const int n = I2c::WideReport(cfg) ? 8 : 0;
    const bool unwrap = cfg->wDecoderFlags & I2c::kFlagUnwrapAscii;
    const bool showNack = cfg->wDecoderFlags & I2c::kFlagShowNack;
    const std::vector<std::string> titles = I2c::ColumnTitles(cfg);
    // Without ASCII unwrapping that column merely goes unnamed; it keeps its index, so Information
    // does not move.
    for (size_t c = 0; c < titles.size(); ++c)
        if (int(c) != n + 10 || unwrap)
            w->SetColumnName(int(c), titles[c].c_str());
    setPalettePairs(w);
    w->WriteHeader();

    const int64_t count = Positions().Count();
    if (count > 1)
        for (int c = 0; c <= n + 7; ++c)
            w->SetColumnColor(c, 7);

    const int readPair = I2c::ColourIndex(cfg, I2c::kColourDataRead);
    const int writePair = I2c::ColourIndex(cfg, I2c::kColourDataWrite);
    // Report pass progress: from 500 towards 1000, never backwards.
    ProgressGate progress = ProgressGate::Records(cfg, count, 500, 1000);
    // c is the data column to fill next, or -1 while the address is still unacknowledged; each
    // acknowledge advances it. k counts the records on the current line, so c > 0 or k > 0 means a
    // line is open. For START, address, R/W, acknowledge, data, acknowledge, c goes -1, 0, 1 and k
    // ends at 4.
    int c = 0, k = 0;
    const std::vector<std::string> byteText = byteTexts(cfg);
    // The address outlives a repeated START. A 10-bit read after one sends only the first address
    // byte again, so its line shows the address formatted for the write before it.
    std::string address, ascii, data, column1;
    bool read = false, tenBit = false, stopSeen = false;
    uint32_t tenValue = 0;

    auto closeLine = [&]() {
        if (unwrap)
            w->SetColumnText(n + 10, ascii.c_str());
        w->FlushLine();
    };
    auto setColumn1 = [&](const std::string &text) {
        column1 = text;
        w->SetColumnText(1, column1.c_str());
    };
    auto lineColour = [&]() {
        for (int col = 0; col <= n + 12; ++col)
            w->SetColumnColor(col, read ? readPair : writePair);
    };

    for (int64_t i = 0; i + 1 < count; ++i) {
        if (PluginStopRequested(cfg))
            break;
        progress.At(i);
        const uint32_t code = Codes().Get(i);
        const uint32_t x = code & 0xFF;
        switch (code >> 28) {
        case 0xE:
            tenBit = false;
            stopSeen = false;
            if (c > 0 || k > 0) {
                closeLine();
                ascii.clear();
                k = 0;
            }
            ++k;
            w->SetClock(Positions().Get(i));
            w->SetColumnText(0, x == 0 ? "Start" : "Repeat Start");
            c = -1;
            break;
        case 0xD:
            ++k;
            address = byteText[x];
            break;
        case 0x6:
            tenBit = true;
            ++k;
            tenValue = x << 8;
            break;
        // The address record came earlier and the direction is known only now, so column 1 and the
        // line's colour are set here.
        case 0xC:
            ++k;
            read = x > 0;
            lineColour();
            if (tenBit)
                setColumn1(std::string("10b(11110) ") + (read ? "Rd " : "Wr ") + " " + address + " ");
            else
                setColumn1(std::string(read ? "Rd " : "Wr ") + address);
            data.clear();
            ascii.clear();
            break;
        // An 8-bit address includes the R/W bit: 0xA1 is shown whole and marks the line as a read.
        case 0x7:
            ++k;
            read = x & 1;
            address = byteText[x];
            setColumn1(std::string(read ? "Rd " : "Wr ") + " " + address + " ");
            data.clear();
            ascii.clear();
            lineColour();
            break;
        // The first address byte's acknowledge has already moved c to 0. Going back to -1 lets
        // this byte's acknowledge bring it to 0 again, so the first data byte lands in D0.
        case 0x5:
            ++k;
            tenValue |= x;
            address = formatted(cfg, tenValue, 10);
            setColumn1(std::string("10b(11110) ") + (read ? "Rd " : "Wr ") + " " + address + " ");
            data.clear();
            c = -1;
            break;
        case 0xB:
            // The mark belongs to the byte just acknowledged, so it is added before c advances: to
            // the address while c is -1, otherwise to the data text in column c + 2.
            if (x != 0 && showNack) {
                if (c == -1) {
                    setColumn1(column1 + "*");
                } else {
                    data += "*";
                    w->SetColumnText(c + 2, data.c_str());
                }
            }
            ++c;
            break;
        case 0x9:
        case 0xA:
            // The line is full, as when a ninth byte arrives with c at 8 in the narrow report. The
            // transfer goes on in a new line that has its own clock and starts at D0.
            if (c >= n + 8) {
                closeLine();
                ascii.clear();
                w->SetClock(Positions().Get(i));
                c = 0;
                k = 0;
            }
            ++k;
            data = byteText[x];
            ascii += (x >= 0x20 && x <= 0x7F) ? char(x) : '.';
            w->SetColumnText(c + 2, data.c_str());
            break;
        case 0x8:
            stopSeen = true;
            // Resetting both counters keeps the IDLE record after the STOP from closing the line a
            // second time.
            if (c > 0 || k > 0) {
                closeLine();
                ascii.clear();
                c = 0;
                k = 0;
            }
            break;
        default:
            if (c > 0 || k > 0) {
                // The decoder also writes an IDLE record between the last acknowledge and a
                // repeated START, so a missing STOP alone proves nothing. The next START decides:
                // a nonzero low byte means the transfer carries on, while a zero one, or no START
                // at all, gets the "No Stop" note.
                if (!stopSeen) {
                    bool repeated = false;
                    for (int64_t j = i + 1; j < count; ++j) {
                        const uint32_t next = Codes().Get(j);
                        if ((next >> 28) == 0xE) {
                            repeated = (next & 0xFF) != 0;
                            break;
                        }
                    }
                    if (!repeated) {
                        w->SetColumnText(n + 11, "No Stop");
                        w->SetColumnColor(n + 11, 14);
                    }
                }
                closeLine();
                k = 0;
            }
            c = -1;
            break;
        }
    }
    // A transfer still running at the range end has met neither STOP nor IDLE inside the loop. It
    // is written here once a data byte has been acknowledged, which is when c exceeds 0.
    if (c > 0) {
        if (!stopSeen) {
            w->SetColumnText(n + 11, "No Stop");
            w->SetColumnColor(n + 11, 14);
        }
        w->FlushLine();
    }
}

void VoI2C::WriteTimingReport(ReportWriter *w, _PLUGINCFG *cfg)
{
    w->SetColumnName(0, "Duration");
    setPalettePairs(w);
    w->WriteHeader();
    const int64_t count = Positions().Count();
    if (count > 1)
        w->SetColumnColor(0, 7);
    // Report pass progress: from 500 towards 1000, never backwards.
    ProgressGate progress = ProgressGate::Records(cfg, count, 500, 1000);
    for (int64_t i = 0; i + 1 < count; ++i) {
        if (PluginStopRequested(cfg))
            break;
        progress.At(i);
        const uint32_t code = Codes().Get(i);
        if (int32_t(code) <= 0)
            continue;
        w->SetClock(Positions().Get(i));
        // In this mode the code itself is the low time in samples, not a tag with a payload.
        w->SetColumnText(0, I2c::DurationText(code, cfg->u64SampleRate).c_str());
        w->SetColumnColor(0, 14);
        w->FlushLine();
    }
}
