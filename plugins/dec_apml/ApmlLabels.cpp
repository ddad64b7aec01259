// The waveform labels of the APML records.
#include "plugins/dec_apml/ApmlNames.h"
#include "plugins/dec_apml/ApmlSettings.h"
#include "plugins/dec_apml/JxAPMLAnalysis.h"

#include "plugins/framework/format/LabelText.h"
#include "plugins/framework/format/ValueFormat.h"

#include <cstdio>
#include <string>

using namespace ApmlRecordFlag;

namespace Apml {

// The byte as the host shows values; the ASCII radix shows hexadecimal here.
std::string ByteText(const _PLUGINCFG *cfg, uint32_t value)
{
    char v[64];
    const uint32_t radix = cfg->dwRadix == kRadixAscii ? uint32_t(kRadixHex) : cfg->dwRadix;
    FormatValueDefault(cfg->dwFlags, value & 0xFF, radix, 8, v, sizeof v);
    return v;
}

} // namespace Apml

bool JxAPMLAnalysis::LabelText(_PLUGINCFG *cfg, uint32_t code, char *text, int32_t size)
{
    using namespace Apml;
    const std::string v = ByteText(cfg, code);
    const uint32_t b = code & 0xFF;
    std::string label;
    int palette = 15;
    auto colour = [&](Colour c) { palette = ColourOf(cfg, c); };
    char buf[64];
    if (code == kUnknown) {
        label = "Unknown";
    } else if (code == kIdle || code == kGap) {
        return false;
    } else if (code & kStop) {
        label = "P";
        colour(kConditionColour);
    } else if (code == kStart) {
        label = "S";
        colour(kConditionColour);
    } else if (code & ApmlRecordFlag::kPec) {
        label = std::string((code & kPecFailed) ? "Invalid PEC: " : "PEC: ") + v;
        colour(kPecColour);
    } else if (code & kAddress) {
        const Device device = DeviceOf(b >> 1);
        if ((cfg->dwSettings[2] & Apml::kEightBit) == 0) {
            label = device == kTsi ? "Addr:SB_TSI(" : device == kRmi ? "Addr:SB_RMI(" : "Addr:(";
            label += ByteText(cfg, b >> 1) + ")";
        } else {
            const bool read = (b & 1) != 0;
            if (device == kTsi)
                label = read ? "Rd:SB_TSI(" : "Wr:SB_TSI(";
            else if (device == kRmi)
                label = read ? "Rd:SB_RMI(" : "Wr:SB_RMI(";
            else
                label = read ? "Rd:" : "Wr: ";
            label += v + ")";
        }
        colour(kAddressColour);
    } else if (code & kCommand) {
        std::string name;
        if (code & kTsiFlag) {
            if (const char *n = TsiShortName(b))
                name = n;
        } else if (code & kRmiFlag) {
            if (const char *n = MailboxWaveName(b))
                name = n;
            else
                name = RmiShortName(b);
        }
        label = "Cmd:" + name + "(" + v + ")";
        colour(kCommandColour);
    } else if (code & kCount) {
        label = std::string((code & kCountMismatch) ? "Invalid ByteCount:" : "ByteCount:") + v;
        colour(kPecColour);
    } else if (code & kData) {
        if (code & kTsiData) {
            const char *n = TsiDataLabel((code >> 8) & 0xFF);
            label = n ? n : "Data:(";
        } else if (code & kRmiFlag) {
            const uint32_t k = (code >> 8) & 0xF;
            if (code & kWrData)
                std::snprintf(buf, sizeof buf, "WrData%u:(", unsigned(k + 1));
            else if ((code & kRdData) && k == 8)
                std::snprintf(buf, sizeof buf, "Status:(");
            else if (code & kRdData)
                std::snprintf(buf, sizeof buf, "RdData%u:(", unsigned(k + 1));
            else
                std::snprintf(buf, sizeof buf, "Data Byte%u(", unsigned((code >> 8) & 0xFF));
            label = buf;
        } else {
            label = "Data:(";
        }
        label += v + ")";
        colour(kDataColour);
    } else if ((code & 0x1C000) == kWordLow || (code & 0x1C000) == kWordHigh) {
        label = std::string((code & 0x1C000) == kWordLow ? "Byte_L: " : "Byte_H: ") + v;
        colour(kPecColour);
    } else if (code == kRepeatedStart) {
        label = "Sr";
        colour(kConditionColour);
    } else if (code == kWrite || code == kRead) {
        label = code == kWrite ? "Wr" : "Rd";
        colour(kWriteReadColour);
    } else if (code == kAck || code == kNack) {
        label = code == kAck ? "A" : "N";
        colour(kAckColour);
    } else {
        label = "Unknown";
    }
    PutLabel(text, size, label);
    SetPaletteLabel(cfg, palette);
    return true;
}
