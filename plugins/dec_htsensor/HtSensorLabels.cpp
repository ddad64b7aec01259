/*
 * Turns one decoded record code into the text and colour of its label. LabelOf resolves the host's
 * value to a code, picks the wording by the code's top byte, converts measured words with the
 * calculation type and unit from settings word 1, and hands the result to SetPaletteLabel and
 * PutLabel. Stretches and unresolved values leave early through NoLabel with the label style
 * cleared.
 */
#include "plugins/dec_htsensor/HtSensorLabels.h"

#include "plugins/dec_htsensor/HtSensorDecoder.h"
#include "plugins/dec_htsensor/HtSensorSettings.h"
#include "plugins/framework/format/LabelText.h"

#include <cstdio>
#include <string>

namespace HtSensor {

const char *LabelUnit(uint32_t unit)
{
    switch (unit) {
    // The literal is split because a hex escape swallows every hex digit after it, so an adjoining
    // C or F would become part of the degree sign's last byte.
    case 0: return " (\xC2\xB0"
                   "C)";
    case 1: return " (\xC2\xB0"
                   "F)";
    case 2: return " (\xC2\xB0"
                   "K)";
    default: return "";
    }
}

const char *ReportUnit(uint32_t unit)
{
    switch (unit) {
    case 0: return "Celsius degree";
    case 1: return "Fahrenheit degree";
    case 2: return "Kelvin degree";
    default: return "";
    }
}

int32_t LabelOf(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    // A host that groups the records of one position names the last of them.
    const LabelCode which = LabelCodeOf(cfg, value);
    if (!which.valid) {
        cfg->dwLabelStyle = 0;
        return NoLabel(text, size);
    }
    const uint32_t code = which.code;
    const bool brief = (cfg->dwFlags & kCfgValueOnly) != 0;
    const uint32_t word1 = cfg->dwSettings[1];
    const uint32_t calculation = (word1 >> 2) & 1, unit = word1 & 3;
    char v[64];
    std::string label;
    int colour;
    // Payloads fill at most the low 16 bits, so the top byte is the kind followed by a zero:
    // 0xC000028C gives 0xC0 and the word 652, shown as 65.20% under calculation 0.
    switch (code >> 24) {
    case 0xC0:
        std::snprintf(v, sizeof v, "%.02lf%%", ConvertHumidity(code & 0xFFFF, calculation));
        label = std::string(brief ? "" : "Humidity: ") + v;
        colour = ColourIndex(cfg, kHumidityColour);
        break;
    case 0xD0:
        // The two-bit unit can hold 3, for which ConvertTemperature would return a misleading 0.
        if (unit <= 2)
            std::snprintf(v, sizeof v, "%.02lf%s", ConvertTemperature(code & 0xFFFF, calculation, unit),
                          LabelUnit(unit));
        else // no unit: the raw word and its code
            std::snprintf(v, sizeof v, "%u (%04Xh)", code & 0xFFFF, code & 0xFFFF);
        label = std::string(brief ? "" : "Temperature: ") + v;
        colour = ColourIndex(cfg, kTemperatureColour);
        break;
    case 0xA0:
        label = "Start";
        colour = ColourIndex(cfg, kStartColour);
        break;
    case 0x80:
        label = "Echo";
        colour = ColourIndex(cfg, kEchoColour);
        break;
    case 0x90:
        label = "End";
        colour = ColourIndex(cfg, kEndColour);
        break;
    case 0xE0:
        label = "OK";
        colour = ColourIndex(cfg, kChecksumColour);
        break;
    case 0xF0:
        label = "Error";
        colour = kErrorColour;
        break;
    case 0x70:
        label = "Time Range Error";
        colour = kErrorColour;
        break;
    // Stretches end here; colour is still unset, so this path must return before SetPaletteLabel.
    default:
        cfg->dwLabelStyle = 0;
        return NoLabel(text, size);
    }
    SetPaletteLabel(cfg, colour);
    return PutLabel(text, size, label);
}

} // namespace HtSensor
