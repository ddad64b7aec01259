// The HDLC report: one line per frame, the control field analysed into I-, S- and U-frames.
#include "plugins/dec_hdlc/HdlcSettings.h"
#include "plugins/dec_hdlc/VoHDLC.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/samples/ProgressGate.h"

#include <cstdio>
#include <string>
#include <thread>

namespace {

constexpr int kColumnCount = 13;
constexpr int kPlainPair = 8;
constexpr size_t kTextLimit = 255;

// Indexed by the two supervisory bits in the order analyseControl extracts them, so 1 is REJ and 2
// is RNR.
const char *const kSupervisory[4] = {"RR", "REJ", "RNR", "SREJ"};

std::string hex(const char *format, uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// "%02X " of every byte, made once: the data column adds one per byte.
struct HexBytes {
    char text[256][4];
    HexBytes()
    {
        for (int v = 0; v < 256; ++v)
            std::snprintf(text[v], sizeof text[v], "%02X ", v);
    }
};
const HexBytes kHexSpaced;

std::string bits(uint32_t value, int count)
{
    std::string text;
    for (int b = count - 1; b >= 0; --b)
        text += (value >> b) & 1 ? '1' : '0';
    return text;
}

// Holds what the walk has gathered for the report line being built. Address, control and FCS
// arrive as separate byte records, so they are kept here until the field is complete and can be
// written as one number.
struct ReportWalk {
    ReportWriter *w = nullptr;
    uint32_t flagCount = 0;
    bool flagPending = false;
    uint32_t address = 0;
    int addressBytes = 0;
    uint32_t control[2] = {0, 0};
    int controlCount = 0;
    std::string data;
    int dataCount = 0;
    uint32_t fcs = 0;
    int fcsBytes = 0;
    std::string after;
    int afterCount = 0;
    bool frameOpen = false;

    void plain()
    {
        for (int c = 0; c < kColumnCount; ++c)
            w->SetColumnColor(c, kPlainPair);
    }
    void text(int column, const std::string &value, int pair)
    {
        w->SetColumnText(column, value.c_str());
        w->SetColumnColor(column, pair);
    }
    void frameColour(int pair)
    {
        for (int c = 2; c <= 8; ++c)
            w->SetColumnColor(c, pair);
    }
    // Clears the text but not afterCount; the callers must zero that themselves, or the next
    // record would flush an empty line.
    void flushAfter()
    {
        text(12, after, kPlainPair);
        w->FlushLine();
        after.clear();
    }
    // Ends the frame's last line. The final data bytes were put in their column at the first FCS
    // byte, so FCS and data share this line.
    void fcsLine()
    {
        text(10, hex(fcsBytes == 2 ? "%04X" : "%08X", fcs), 4);
        flagCount = 0;
        address = 0;
        addressBytes = 0;
        fcs = 0;
        fcsBytes = 0;
        w->FlushLine();
    }
    // Does nothing unless FCS bytes were collected. An idle or a further closing flag after a
    // finished frame therefore adds no second line.
    void endFrame()
    {
        if (fcsBytes != 0) {
            fcsLine();
            plain();
            frameOpen = false;
            controlCount = 0;
            address = 0;
        }
    }
    // Splits the first control byte into the frame columns; a second byte only appears in the hex
    // text. In the default order the shown byte is the reversed record, so reversing it again
    // gives back the recorded byte. For example, shown 0x3F gives c = 0xFC: the top two bits mark
    // a U-frame, P/F is 1 and the key is 0x1C, which is SABM.
    void analyseControl()
    {
        const uint32_t c = Hdlc::ReverseByte(control[0]);
        text(2, controlCount == 2 ? hex("%04X", control[0] * 256 + control[1]) : hex("%02X", control[0]), 2);
        w->SetColumnText(6, std::to_string((c >> 3) & 1).c_str());
        if (!(c & 0x80)) {
            w->SetColumnText(3, "I(0)");
            // The digits follow the bit order of c: shown 0x02 gives c = 0x40 and the column reads
            // "100".
            w->SetColumnText(4, bits((c >> 4) & 7, 3).c_str());
            w->SetColumnText(7, bits(c & 7, 3).c_str());
            frameColour(5);
        } else if (!(c & 0x40)) {
            const uint32_t s = (c >> 4) & 3;
            w->SetColumnText(3, "S(10)");
            w->SetColumnText(5, (std::string(kSupervisory[s]) + "(" + bits(s, 2) + ")").c_str());
            w->SetColumnText(7, bits(c & 7, 3).c_str());
            frameColour(6);
        } else {
            w->SetColumnText(3, "U(11)");
            w->SetColumnText(5, bits((c >> 4) & 3, 2).c_str());
            w->SetColumnText(8, bits(c & 7, 3).c_str());
            if (const Hdlc::UFrameRow *row = Hdlc::FindUFrame(Hdlc::UFrameKey(c))) {
                // The raw modifier bits were written first, so a key that has only a command or
                // only a response keeps plain bits in the other column.
                if (row->command)
                    w->SetColumnText(5, (std::string(row->command) + "(" + row->m1m2 + ")").c_str());
                if (row->response)
                    w->SetColumnText(8, (std::string(row->response) + "(" + row->m3m4m5 + ")").c_str());
                frameColour(7);
            } else {
                frameColour(2);
            }
        }
    }
};

} // namespace

// Stores the range even when reporting is switched off. The earlier report is closed before a new
// one is opened, and the writer is destroyed whether or not opening succeeded.
void VoHDLC::BuildReport(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    Hdlc::AnalysedRange(cfg, &m_first, &m_last);
    if (cfg->dwFlags & kCfgNoReport)
        return;
    ReportWriter writer;
    CloseReport();
    if (writer.Open(cfg, Positions().Count(), false)) {
        WriteReport(&writer);
        KeepReport(writer.Finish());
    }
    writer.Destroy();
}

void VoHDLC::WriteReport(ReportWriter *writer)
{
    _PLUGINCFG *cfg = m_cfg;
    // Pair numbers are used as literals in ReportWalk (0 flag, 1 address, up to 7 U-frame), so
    // this order must not change.
    static const Hdlc::Colour kPairs[8] = {Hdlc::kColourFlag, Hdlc::kColourAddress, Hdlc::kColourControl,
                                           Hdlc::kColourInformation, Hdlc::kColourFcs, Hdlc::kColourIFrame,
                                           Hdlc::kColourSFrame, Hdlc::kColourUFrame};
    for (int p = 0; p < 8; ++p) {
        const int index = Hdlc::ColourIndex(cfg, kPairs[p]);
        writer->SetColorPair(p, CColorPicker::GetTextColor(index), CColorPicker::GetColor(index));
    }
    writer->SetColorPair(8, CColorPicker::GetTextColor(7), CColorPicker::GetColor(7));
    for (int c = 0; c < kColumnCount; ++c)
        writer->SetColumnName(c, Hdlc::kColumnTitles[c]);
    writer->WriteHeader();

    ReportWalk walk;
    walk.w = writer;
    walk.plain();
    // PublishRecords notes the code count before it pads with idle records, so the padding is not
    // reported. A negative value means no such count, and the live one is used.
    auto codeCount = [&] { return m_reportCodes >= 0 ? m_reportCodes : Codes().Count(); };
    int64_t n = codeCount();
    if (n <= 1)
        return;
    ProgressGate progress = ProgressGate::Pass(cfg, m_first, m_last, 1);
    // Every code is walked, the last one too (a closing flag may end the pass).
    for (int64_t i = 0;;) {
        if (i >= n) {
            if (!cfg->u64Continue)
                break;
            // A stop request leaves at once, without the final FlushLine that a normal end
            // reaches.
            if (PluginStopRequested(cfg))
                return;
            // The host keeps feeding records: wait for more until it asks to stop.
            n = codeCount();
            if (i >= n)
                std::this_thread::yield();
            continue;
        }
        // Positions hold one entry more than the codes, the range start, so entry i is where code
        // i begins.
        const int64_t p = Positions().Get(i);
        if (!progress.Step(p))
            return;
        const uint32_t code = Codes().Get(i);
        ++i;
        const uint32_t t = Hdlc::ShownByte(cfg, code);
        const uint32_t index = (code >> 8) & 0xFF;
        const uint32_t kind = (code >> 24) & 0xF;
        const uint32_t marker = code & 0xF0000000u;
        if (marker == kMarkerSync) {
            if (walk.afterCount != 0)
                walk.flushAfter();
            walk.afterCount = 0;
        } else if (marker == kMarkerByte) {
            walk.frameOpen = true;
            switch (kind) {
            case 0xF:
                writer->SetClock(p);
                ++walk.flagCount;
                walk.flagPending = true;
                break;
            case 0xE:
            case 0xD:
            case 0xC:
                if (kind != 0xC) {
                    // The run of opening flags is written once, at the first address byte, as "7E
                    // x 3" for three flags.
                    if (walk.flagPending) {
                        walk.text(0, "7E x " + std::to_string(walk.flagCount), 0);
                        walk.flagPending = false;
                    }
                    walk.dataCount = 0;
                }
                ++walk.addressBytes;
                walk.address = walk.address * 256 + t;
                break;
            case 0xB:
            case 0xA:
            case 0x9:
                if (kind != 0x9) {
                    // The first control byte proves the address complete, so it can now be written
                    // with two or four digits.
                    walk.text(1, hex(walk.addressBytes == 2 ? "%04X" : "%02X", walk.address), 1);
                    walk.data.clear();
                }
                if (walk.controlCount < 2)
                    walk.control[walk.controlCount++] = t;
                break;
            case 0x8:
                // The record's number stays the same through the information field, so zeroing
                // controlCount is what makes the analysis run once per frame.
                if (index == 1 && walk.controlCount != 0) {
                    walk.analyseControl();
                    walk.controlCount = 0;
                }
                walk.data.append(kHexSpaced.text[t & 0xFF], 3);
                ++walk.dataCount;
                // A data line holds 16 bytes. The 16th flushes it and the 17th sets the clock of
                // the continuation line, which then shows the time of its own first byte.
                if (walk.dataCount % 16 == 0) {
                    walk.text(9, walk.data, 3);
                    writer->FlushLine();
                    walk.plain();
                    walk.data.clear();
                } else if (walk.dataCount > 16 && walk.dataCount % 16 == 1) {
                    writer->SetClock(p);
                }
                break;
            case 0x7:
            case 0x6:
                if (index == 1) {
                    // A frame without information bytes still has its control field waiting here;
                    // otherwise the first information byte has already consumed it.
                    if (walk.controlCount != 0)
                        walk.analyseControl();
                    if (walk.dataCount != 0)
                        walk.text(9, walk.data, 3);
                    walk.controlCount = 0;
                }
                walk.fcs = walk.fcs * 256 + t;
                ++walk.fcsBytes;
                break;
            case 0x3:
                walk.text(11, t == 0x7E ? hex("%02X", t) : hex("NG(%02X)", t), 0);
                if (walk.afterCount != 0) {
                    walk.flushAfter();
                    walk.plain();
                }
                walk.afterCount = 0;
                walk.endFrame();
                break;
            case 0x1:
                if (walk.afterCount == 0)
                    writer->SetClock(p);
                // Each byte adds three characters, so the text stops growing at 85 bytes (255
                // characters) while afterCount goes on counting.
                if (walk.after.size() + 3 <= kTextLimit)
                    walk.after.append(kHexSpaced.text[t & 0xFF], 3);
                ++walk.afterCount;
                break;
            default:
                break;
            }
        } else if (marker == kMarkerIdle && walk.frameOpen) {
            // Idle after an open frame closes it just as an end flag does, but leaves the end flag
            // column unwritten.
            if (walk.afterCount != 0) {
                walk.flushAfter();
                walk.plain();
            }
            walk.afterCount = 0;
            walk.endFrame();
        }
    }
    writer->FlushLine();
}
