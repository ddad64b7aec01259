// The waveform labels of the M-PESTI records.
#include "plugins/dec_m_pesti/MPestiDecoder.h"
#include "plugins/dec_m_pesti/MPestiSettings.h"

#include "plugins/framework/format/LabelText.h"
#include "plugins/framework/format/ValueFormat.h"

using namespace MPestiRecord;

// Only the low byte is formatted, in the radix and flags of the settings, so flag or kind bits
// left in value cannot reach the text. The report fills its table of 256 byte texts from here too,
// which keeps labels and report alike.
std::string MPestiDecoder::ByteText(const _PLUGINCFG *cfg, uint32_t value)
{
    char text[64];
    FormatValueDefault(cfg->dwFlags, value & 0xFF, cfg->dwRadix, 8, text, sizeof text);
    return text;
}

// Gives false for idle records and kinds it does not know, before the text or the palette is
// touched; dataConv then falls back to NoLabel.
bool MPestiDecoder::LabelText(_PLUGINCFG *cfg, uint32_t code, char *text, int32_t size)
{
    using namespace MPesti;
    const bool brief = (cfg->dwFlags & kCfgValueOnly) != 0;
    const std::string value = ByteText(cfg, ValueOf(code));
    struct Form {
        const char *prefix; // before the value; null: a fixed text
        const char *fixed, *fixedShort;
        int colour;         // palette index, or -1 - colour row
    };
    Form form{};
    switch (KindOf(code)) {
    case kIdle: return false;
    case kUnknown: form = {"Unknown: ", nullptr, nullptr, brief ? 0 : kUnknownIndex}; break;
    case kData: form = {"Data: ", nullptr, nullptr, brief ? 0 : kDataIndex}; break;
    // The row is stored as -1 - row so that row 0 stays apart from palette index 0: kTargetRow (1)
    // becomes -2, and -1 - -2 gives 1 again below.
    case kBroadcast: form = {nullptr, "Broadcast", "B", -1 - kInitiatorRow}; break;
    case kPowerBreak: form = {nullptr, "Power Break", "PB", -1 - kInitiatorRow}; break;
    case kVwOutput: form = {"VW Output: ", nullptr, nullptr, -1 - kTargetRow}; break;
    case kVwInput: form = {"VW Input: ", nullptr, nullptr, -1 - kInitiatorRow}; break;
    case kVwCommand: form = {"VW Cmd: ", nullptr, nullptr, -1 - kInitiatorRow}; break;
    case kChecksumFailed: form = {"Checksum: ", nullptr, nullptr, kUnknownIndex}; break;
    case kChecksumPassed: form = {"Checksum: ", nullptr, nullptr, kPassIndex}; break;
    case kPadding: form = {"Padding: ", nullptr, nullptr, -1 - kPaddingRow}; break;
    case kDstWire: form = {"Dest. Wire Descriptor: ", nullptr, nullptr, -1 - kDstWireRow}; break;
    case kEndPoint: form = {"End Pkt Descriptor: ", nullptr, nullptr, -1 - kEndPointRow}; break;
    case kHeader: form = {"Payload Header: ", nullptr, nullptr, -1 - kHeaderRow}; break;
    case kRequest: form = {"Request Cmd: ", nullptr, nullptr, -1 - kInitiatorRow}; break;
    case kInitiatorBreak: form = {nullptr, "Initiator Break", "Break", -1 - kTargetRow}; break;
    default: return false;
    }
    // With kCfgValueOnly a value stands without its prefix, and a fixed text shrinks to its short
    // form.
    std::string label = form.prefix ? (brief ? value : form.prefix + value) : (brief ? form.fixedShort : form.fixed);
    // A star marks a record whose flag bits are not all zero, in the brief form as well.
    if (FlagsOf(code))
        label += "*";
    SetPaletteLabel(cfg, form.colour >= 0 ? form.colour : ColourRow(cfg, Colour(-1 - form.colour)));
    PutLabel(text, size, label);
    return true;
}
