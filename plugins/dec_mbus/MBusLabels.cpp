/*
 * Turns a stored record code into the text and colours the host shows for it. LabelOf takes the
 * field kind from the code, looks up prefix and colour entry in kKindLabels, adds the character in
 * the display radix and hands the result to PutLabel. The colours come from the decoder's table,
 * so that table must be filled before a label is asked for.
 */
#include "plugins/dec_mbus/MBusLabels.h"

#include "plugins/dec_mbus/MBusTelegram.h"
#include "plugins/dec_mbus/VoMBus.h"
#include "plugins/framework/format/LabelText.h"
#include "plugins/framework/format/ValueFormat.h"

#include <string>

namespace MBus {

namespace {

// Prefix and colour table entry of each field kind.
struct KindLabel {
    const char *prefix;
    int entry;
};
constexpr KindLabel kKindLabels[16] = {
    {"", 5},       {"", 5},      {"", 5},     {"", 5},     {"", 5},    {"Stop: ", 0}, {"CS: ", 6}, {"D: ", 5},
    {"CI: ", 4},   {"A: ", 3},   {"C: ", 2},  {"L: ", 1},  {"S: ", 0}, {"S: ", 0},    {"S: ", 0},  {"S: ", 0},
};

// The longest label the host is given.
constexpr size_t kMaxLabel = 31;

} // namespace

int32_t LabelOf(const VoMBus &decoder, _PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    const LabelCode which = LabelCodeOf(cfg, value);
    const uint32_t code = which.code;
    // The top four bits are the line flags: 1 is the Slave line, 2 the Master line. A gap marker
    // gives 4 here and so ends as "UNKNOWN".
    const uint32_t line = code >> 28;
    if (!which.valid || (line != 1 && line != 2)) {
        cfg->dwLabelStyle = 0;
        if (text && size > 0)
            CopyText(text, size_t(size), "UNKNOWN");
        return 0;
    }
    const KindLabel &kind = kKindLabels[KindOf(code)];
    const bool prefixed = (cfg->dwFlags & kCfgValueOnly) == 0;
    std::string label = prefixed ? kind.prefix : "";
    char number[64];
    FormatValueDefault(cfg->dwFlags, code & 0xFF, cfg->dwRadix, 8, number, sizeof number);
    label += number;
    label += cfg->dwRadix == kRadixHex ? "h" : cfg->dwRadix == kRadixBin ? "b" : " ";
    if ((code & 0x0F000000) != 0 && prefixed)
        label += ", E";
    if (label.size() > kMaxLabel)
        label.resize(kMaxLabel);
    SetPaletteLabel(cfg, decoder.ColourEntry(kind.entry));
    return PutLabel(text, size, label);
}

} // namespace MBus
