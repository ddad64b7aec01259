// The S/PDIF labels: the preamble with its frame number and the audio value come as groups of
// the records at one position, the other fields as single codes.
#include "plugins/dec_spdif/SpdifDecoder.h"
#include "plugins/dec_spdif/SpdifSettings.h"

#include "plugins/framework/format/LabelText.h"
#include "plugins/framework/format/ValueFormat.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int kNoLabel = 7;

std::string formatted(const _PLUGINCFG *cfg, uint32_t value, int bits)
{
    // The ASCII base shows these numbers in hexadecimal.
    const uint32_t radix = cfg->dwRadix == kRadixAscii ? kRadixHex : cfg->dwRadix;
    char text[80];
    FormatValueDefault(cfg->dwFlags & 0xFF, value, radix, bits, text, sizeof text);
    return text;
}

} // namespace

// The argument is read in two ways: with kCfgRecordList set it is the address of a list, a count
// followed by the records; otherwise it is one record code. Whatever matches no known kind is
// labelled "Unknown" and returns 7.
int SpdifDecoder::LabelText(_PLUGINCFG *cfg, uint64_t argument, char *text, int32_t size)
{
    m_cfg = cfg;
    std::string label = "Unknown";
    int kind = kNoLabel;
    if (cfg->dwFlags & kCfgRecordList) {
        const uint32_t *codes = reinterpret_cast<const uint32_t *>(uintptr_t(argument));
        // A group holds its kind-0 or kind-2 record and the plain number after it.
        if (codes && codes[0] >= 2 && codes[0] <= kMaxListedCodes) {
            const uint32_t first = codes[1], second = codes[2];
            const uint32_t type = first >> 16;
            if ((first & 0xFFFF) == 0 && type <= 2) {
                kind = 0;
                char t[96];
                // A W subframe carries the same frame number as the B or M before it, so only
                // those two show it; an unknown number is left out as well.
                if (second == 0xFFFFFFFFu || type == 2)
                    std::snprintf(t, sizeof t, "%s%s", "Preamble:", Spdif::kPreambleNames[type]);
                else
                    std::snprintf(t, sizeof t, "Frame %d, %s%s", int32_t(second), "Preamble:",
                                  Spdif::kPreambleNames[type]);
                label = t;
            } else if ((first & 0xFFFF) == 2) {
                kind = 2;
                label = "Data:" + formatted(cfg, second, 20);
            }
        }
    } else {
        const uint32_t code = uint32_t(argument);
        const uint32_t v = code >> 16;
        char t[64];
        // Kinds 0 and 2 get no label here, because their text needs the plain number that only a
        // group brings along.
        switch (code & 0xFFFF) {
        case 1:
            kind = 1;
            label = "Aux:" + formatted(cfg, v, 4);
            break;
        case 3:
        case 4:
        case 5: {
            static const char *const kNames[3] = {"Validity:", "User:", "Status:"};
            kind = int(code & 0xFFFF);
            std::snprintf(t, sizeof t, "%s%1d", kNames[kind - 3], int(v & 0xFFFF));
            label = t;
            break;
        }
        case 6:
            kind = 6;
            // Bit 0 is the parity bit as read and bit 1 the error: code 0x00030006 gives 3 and the
            // text "Parity:1 ERR".
            std::snprintf(t, sizeof t, "%s%1d %s", "Parity:", int(v & 1), (v & 2) ? "ERR" : "");
            label = t;
            break;
        default: break;
        }
    }
    if (text && size > 0) {
        std::strncpy(text, label.c_str(), size_t(size) - 1);
        // strncpy writes no terminator when the label fills the space, so it is set here; a size
        // of 8 keeps seven characters.
        text[size - 1] = 0;
    }
    return kind;
}
