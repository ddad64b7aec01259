// The FlexRay report: a line per frame (or per eight data bytes of a longer payload) with the
// indicator bits, frame ID, payload length, header CRC, cycle count, up to eight data bytes, the
// frame CRC, the DTS mark, the bytes as text and the errors met on the way.
#include "plugins/dec_flexray/FlexRayLabels.h"
#include "plugins/dec_flexray/FlexRaySettings.h"
#include "plugins/dec_flexray/cFRDecoder.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/format/ValueFormat.h"
#include "plugins/framework/report/ReportRun.h"
#include "plugins/framework/report/ReportWalk.h"
#include "plugins/framework/samples/ProgressGate.h"

#include <array>
#include <cstring>
#include <string>
#include <vector>

using namespace FlexRay;

namespace {

constexpr int kColumns = 17, kFirstData = 5, kAscii = 15, kInformation = 16, kDtsColumn = 14;
// Colour pair of each column, numbered like the colour fields: the eight data columns and the text
// column share pair 5, the frame CRC uses 6, DTS 11 and the information column the error pair 14.
const int kColumnPairs[kColumns] = {0, 1, 2, 3, 4, 5, 5, 5, 5, 5, 5, 5, 5, 6, 11, 5, 14};
constexpr size_t kInfoBytes = 127;

// These codes are followed by a value word in the code store. The test has to agree with the
// fields the decoder stores with a value, or the report would take a value for a code.
bool hasValue(uint32_t code)
{
    return code <= kFrameCrc || (code >= kFirstIndicator && code <= kFirstIndicator + 4);
}

// Bytes outside 0x1E to 0x7F become a dot. Quotes and backslashes gain a backslash, so the result
// can be longer than n.
std::string asciiText(const uint8_t *bytes, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i) {
        const uint8_t b = bytes[i];
        if (b < 0x1E || b >= 0x80)
            out += '.';
        else {
            if (b == '"' || b == '\\')
                out += '\\';
            out += char(b);
        }
    }
    return out;
}

} // namespace

// Walks the code store once and fills the columns of a pending line, which is written when a frame
// closes, when eight data bytes are full and more are due, or when errors are left over before the
// next frame.
void cFRDecoder::WriteReport(_PLUGINCFG *cfg)
{
    ::RunReport(*this, cfg, true, [&](ReportWriter &w) {
        for (int k = 0; k < kColourFields; ++k) {
            const int palette = ColourIndex(cfg, k);
            w.SetColorPair(k, CColorPicker::GetTextColor(palette), CColorPicker::GetColor(palette));
        }
        const int error = ColourIndex(cfg, kErrorColour);
        // Replaces pair 14, which the loop has just set, with the same two colours in the opposite
        // order.
        w.SetColorPair(14, CColorPicker::GetColor(error), CColorPicker::GetTextColor(error));
        const std::vector<std::string> titles = ColumnTitles(cfg);
        for (int c = 0; c < kColumns; ++c)
            w.SetColumnName(c, titles[size_t(c)].c_str());
        w.WriteHeader();
        for (int c = 0; c < kColumns; ++c)
            w.SetColumnColor(c, kColumnPairs[c]);

        // d counts the data bytes in the pending line, with -1 while no frame is open; expected
        // counts the payload bytes still to come.
        int d = -1;
        uint8_t saved[8] = {};
        int expected = -1;
        uint32_t accumulator = 0;
        bool continuation = false;
        std::string info;
        auto writeLine = [&] {
            w.FlushLine();
            w.ClearColumns();
            for (int c = 0; c < kColumns; ++c)
                w.SetColumnColor(c, kColumnPairs[c]);
        };
        // Passing false keeps the text, so that it appears again on the later lines of the same
        // frame; passing true ends its use.
        auto putInfo = [&](bool empty) {
            if (info.empty())
                return;
            w.SetColumnText(kInformation, info.c_str());
            if (empty)
                info.clear();
        };
        // The data columns show hex when the radix is ASCII, since the text column already gives
        // the characters.
        const uint32_t dataRadix = cfg->dwRadix == kRadixAscii ? kRadixHex : cfg->dwRadix;
        // A data byte's text, formatted once a report for each of the 256 values it can take.
        std::vector<std::array<char, 64>> byteTexts;
        std::array<bool, 256> byteFormatted{};
        auto byteText = [&](uint32_t byte) -> const char * {
            // The vector gets its full size once, on the first data byte, so the returned pointers
            // stay valid for the rest of the report.
            if (byteTexts.empty())
                byteTexts.resize(256);
            char *text = byteTexts[byte].data();
            if (!byteFormatted[byte]) {
                FormatValueDefault(cfg->dwFlags, byte, dataRadix, 8, text, byteTexts[byte].size());
                byteFormatted[byte] = true;
            }
            return text;
        };
        ProgressGate progress = ProgressGate::Records(cfg, Positions().Count(), 750);
        int64_t skip = -1; // the value record taken with its field
        ReportWalk::ForEachRecord(cfg, 0, [&] { return Codes().Count(); }, [&](int64_t i) {
            if (!progress.Step(i))
                return false;
            // A value word has its own index in the store and would otherwise be read as a code.
            if (i == skip)
                return true;
            uint32_t code = Codes().Get(i);
            if (code & kErrorForm) {
                // With the flag removed, an error record still fills its normal column; only its
                // text is added to the information. A text that would exceed 127 bytes is left out
                // whole.
                code &= ~kErrorForm;
                const char *text = ErrorText(code);
                if (info.size() + std::strlen(text) <= kInfoBytes)
                    info += text;
            }
            uint32_t value = 0;
            if (hasValue(code)) {
                // The value may not be stored yet for the last code, so that record is passed
                // over.
                if (i + 1 >= Codes().Count())
                    return true;
                value = Codes().Get(i + 1);
                skip = i + 1;
            }
            const int64_t position = Positions().Get(i);
            switch (code) {
            case kFirstIndicator:
                w.SetClock(position);
                d = 0;
                expected = -1;
                accumulator = value & 1;
                break;
            case kFirstIndicator + 1:
            case kFirstIndicator + 2:
            case kFirstIndicator + 3:
                accumulator = accumulator * 2 + (value & 1);
                break;
            case kFirstIndicator + 4: {
                // The first indicator ends up as bit 4, so the bits 0, 0, 1, 0, 0 in the order of
                // their records give "00100".
                accumulator = accumulator * 2 + (value & 1);
                std::string bitsText;
                for (int b = 4; b >= 0; --b)
                    bitsText += ((accumulator >> b) & 1) ? '1' : '0';
                w.SetColumnText(0, bitsText.c_str());
                break;
            }
            case kFrameId:
            case kPayloadLength:
            case kHeaderCrc:
            case kCycleCount:
            case kFrameCrc: {
                continuation = false;
                ValueFormat format{};
                ValueFormatOf(code, &format);
                w.SetColumnText(format.column, ValueText(cfg, format, value).c_str());
                // The payload length counts two-byte words: a value of 8 announces 16 data bytes.
                if (code == kPayloadLength)
                    expected = int(2 * value);
                break;
            }
            case kData: {
                if (d < 0)
                    d = 0;
                // A continuation line has no indicator record to set its clock, so it takes the
                // position of its first data byte.
                if (d == 0 && continuation)
                    w.SetClock(position);
                w.SetColumnText(kFirstData + d, byteText(value & 0xFF));
                saved[d] = uint8_t(value);
                ++d;
                --expected;
                // With 16 bytes announced, the eighth leaves expected at 8 and the line is
                // written. The sixteenth leaves 0, so the second line stays open for the frame CRC
                // and DTS mark.
                if (d == 8 && expected > 0) {
                    putInfo(false);
                    w.SetColumnText(kAscii, asciiText(saved, 8).c_str());
                    writeLine();
                    continuation = true;
                    d = 0;
                }
                break;
            }
            case kTss:
            case kFss:
                // Errors still held here belong to no written line, so they get their own before
                // the new frame fills the columns. A TSS or FSS error has just added its text and
                // is written at once.
                if (!info.empty()) {
                    w.SetClock(position);
                    putInfo(true);
                    writeLine();
                }
                break;
            case kDts:
                w.SetColumnText(kDtsColumn, "X");
                putInfo(false);
                break;
            case kClosed:
                // Without an open frame, as after a wakeup pattern, no line is written.
                if (d >= 0) {
                    if (d > 0)
                        w.SetColumnText(kAscii, asciiText(saved, d).c_str());
                    // A frame without data bytes takes its collected errors into its own line.
                    putInfo(true);
                    writeLine();
                }
                d = -1;
                break;
            default: break;
            }
            return true;
        });
        w.FlushLine();
    });
}
