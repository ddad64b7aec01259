// The J1850 report: one line per frame, clocked at its SOF (or its break): the data bytes, the
// data CRC, the NB with the manufacturer's reading of it (VPW), the response bytes and their CRC,
// and the error of a frame that broke off.
#include "plugins/dec_j1850/J1850Labels.h"
#include "plugins/dec_j1850/J1850Settings.h"
#include "plugins/dec_j1850/VoJ1850.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/format/ValueFormat.h"
#include "plugins/framework/report/ReportRun.h"
#include "plugins/framework/report/ReportWalk.h"
#include "plugins/framework/samples/ProgressGate.h"

#include <cstdio>
#include <string>

using namespace J1850;

namespace {

enum Pair { kPairSof, kPairData, kPairIfr, kPairNb, kPairBrk, kPairCrcGood, kPairPlain, kPairRed };
// The texts a line collects are bounded as the report's cells are.
constexpr size_t kTextBytes = 127;

// Joins byte texts with single spaces and drops a text whole when it would pass the 127-character
// bound, so no byte is cut in half. With two-character texts 42 bytes fit: 2 + 41 * 3 = 125, and
// one more would need 128.
void append(std::string &text, const char *hex)
{
    const size_t add = std::strlen(hex) + (text.empty() ? 0 : 1);
    if (text.size() + add > kTextBytes)
        return;
    if (!text.empty())
        text += ' ';
    text += hex;
}

} // namespace

// Replays the stored codes as lines: bytes gather in two strings until a CRC, an error, an EOF or
// the next SOF moves them to their cells. It reads the stores that RunDecode fills, so the decode
// has to come first.
void VoJ1850::RunReport(_PLUGINCFG *cfg)
{
    if (!cfg)
        return;
    m_cfg = cfg;
    m_range = Range(cfg);
    ::RunReport(*this, cfg, false, [&](ReportWriter &w) {
        // Fewer than two records bound no interval, so unless u64Continue is set not even the
        // header is written.
        const int64_t n = Positions().Count() - 1;
        if (n <= 0 && cfg->u64Continue == 0)
            return;
        const bool pwm = Pwm(cfg);
        auto pair = [&](int p, int index) {
            w.SetColorPair(p, CColorPicker::GetTextColor(index), CColorPicker::GetColor(index));
        };
        pair(kPairSof, ColourIndex(cfg, kSofColour));
        pair(kPairData, ColourIndex(cfg, kDataColour));
        pair(kPairIfr, ColourIndex(cfg, kIfrColour));
        pair(kPairNb, ColourIndex(cfg, kNbColour));
        pair(kPairBrk, ColourIndex(cfg, kBrkColour));
        pair(kPairCrcGood, 11);
        pair(kPairPlain, 7);
        pair(kPairRed, 14);
        const std::vector<std::string> titles = ColumnTitles(cfg);
        const int columns = int(titles.size());
        for (int c = 0; c < columns; ++c)
            w.SetColumnName(c, titles[size_t(c)].c_str());
        w.WriteHeader();
        // PWM has no NB column, so from the response on its cells sit one column further left: IFR
        // is 3 instead of 4. These indices have to follow the order of ColumnTitles.
        const int nbColumn = 3, ifrColumn = pwm ? 3 : 4, ifrCrcColumn = pwm ? 4 : 5, infoColumn = pwm ? 5 : 6;
        auto plain = [&] { w.SetColumnsColor(0, columns, kPairPlain); };
        plain();

        char hex[256][4];
        // The 256 byte texts are formatted once up front; the precision of three keeps each within
        // its four-byte slot, terminator included.
        for (int v = 0; v < 256; ++v) {
            char text[64];
            FormatValueDefault(cfg->dwFlags, uint32_t(v), kRadixHex, 8, text, sizeof text);
            std::snprintf(hex[v], sizeof hex[v], "%.3s", text);
        }
        std::string data, ifr;
        bool open = false;
        auto cell = [&](int column, int p, const std::string &text) {
            w.SetColumnColor(column, p);
            w.SetColumnText(column, text.c_str());
        };
        // Clears both strings after writing them, or a broken frame's bytes would turn up again in
        // the next line.
        auto putPending = [&] {
            if (!data.empty())
                cell(1, kPairData, data);
            if (!ifr.empty())
                cell(ifrColumn, kPairIfr, ifr);
            data.clear();
            ifr.clear();
        };
        auto writeLine = [&] {
            w.FlushLine();
            // cell() recolours single columns, so the plain colours are put back before the next
            // line.
            plain();
            open = false;
        };
        const Manufacturer &maker = ManufacturerRow(ManufacturerIndex(cfg));
        ProgressGate progress = ProgressGate::Pass(cfg, m_range.start, m_range.end, 1);
        ReportWalk::ForEachRecord(cfg, 1, [&] { return Codes().Count(); }, [&](int64_t i) {
            if (!progress.Step(i))
                return false;
            const uint32_t code = Codes().Get(i);
            const uint32_t byte = code & 0xFF;
            switch (KindOf(code)) {
            case kSof:
            case kBreak:
                // A line can still be open here: a PWM break has no EOF record, and a broken frame
                // of whole bytes leaves no error record. It is written out before the new clock is
                // set.
                if (open) {
                    putPending();
                    writeLine();
                }
                data.clear();
                ifr.clear();
                w.SetClock(Positions().Get(i));
                if (KindOf(code) == kSof)
                    cell(0, kPairSof, "SOF");
                else
                    cell(0, kPairBrk, "BRK");
                open = true;
                break;
            case kDataByte: append(data, hex[byte]); break;
            case kDataCrcBad:
            case kDataCrcGood:
                if (!data.empty())
                    cell(1, kPairData, data);
                data.clear();
                cell(2, KindOf(code) == kDataCrcGood ? kPairCrcGood : kPairRed, hex[byte]);
                break;
            case kNb:
                if (!pwm) {
                    char t[128];
                    // Bit 0 of the code is the NB value. The GM row has bCrcNb 1, so NB 1 reads as
                    // "Enable CRC"; with Chrysler NB 0 does.
                    const int nb = int(code & 1);
                    std::snprintf(t, sizeof t, "Manufacture Name: %s, NB: %d, %s", maker.strName, nb,
                                  nb == maker.bCrcNb ? "Enable CRC" : "Disable CRC");
                    cell(nbColumn, kPairNb, t);
                }
                break;
            case kIfrByte: append(ifr, hex[byte]); break;
            case kIfrCrcBad:
            case kIfrCrcGood:
                if (!ifr.empty())
                    cell(ifrColumn, kPairIfr, ifr);
                ifr.clear();
                cell(ifrCrcColumn, KindOf(code) == kIfrCrcGood ? kPairCrcGood : kPairRed, hex[byte]);
                break;
            case kEof:
                // Response bytes are still pending here when the response came without a CRC.
                if (!ifr.empty())
                    cell(ifrColumn, kPairIfr, ifr);
                ifr.clear();
                writeLine();
                break;
            case kError: {
                putPending();
                char t[96];
                // The low 28 bits hold the count of bits after the last byte recorded: a frame cut
                // at 19 bits shows two bytes and an amount of 3.
                std::snprintf(t, sizeof t, kErrorFrameText, int(code & 0x0FFFFFFF));
                cell(infoColumn, kPairRed, t);
                writeLine();
                break;
            }
            default: break;
            }
            return true;
        });
        // A frame that broke off after whole bytes at the capture's end still gets its line.
        if (open) {
            putPending();
            writeLine();
        }
    });
}
