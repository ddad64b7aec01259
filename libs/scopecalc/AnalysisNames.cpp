/*
 * Holds the name tables that turn numeric ids into display text, plus the lookups over them. An
 * entry's position is its id, so inserting or reordering entries changes what stored ids mean.
 * Tables ending in a null QString can be measured with TerminatedLength; the frequency units and
 * decoder names have no such end and need their fixed sizes. The strings are built during static
 * initialisation, so another source file's static initialisers must not rely on them.
 */
#include "libs/scopecalc/AnalysisNames.h"
#include "libs/scopecalc/LaDecodeInfoLoader.h"

namespace AnalysisNames {

const QString MeasurePickerNames[30] = {
    "Frequency", "Period", "VMax", "VMin", "VHigh", "VLow", "Vp-p", "VAmplitude", "VMid", "VMean",
    "VRMS", "High Duty", "Low Duty", "High Period", "Low Period", "Rise Time", "Fall Time",
    "Positive Overshoot", "Negative Overshoot", "Cycle VRMS", "Cycle VMean", "Delay", "Rise Preshoot",
    "Fall Preshoot", "Phase", "Edge Count", "High Pulse Count", "Low Pulse Count", "Slew Rate", QString()};

const QString MeasurePickerGroups[5] = {"All", "Vertical", "Time", "Counter", QString()};

// The icon tables and MathTwoSources follow this same order; a new operation needs an entry at the
// same position in each.
const QString MathOperationNames[12] = {"Add", "Subtract", "Multiple", "Divide", "XY", "Absolute", "Square Root",
                                        "LogA", "LnA", "Exponential", "Integral", QString()};

// The suffix must be a string literal, because adjacent literals are joined: "_L" turns the first
// path into ":/Math/res/Math/Add_L.png".
#define JX_MATH_ICONS(suffix)                                                                                    \
    {                                                                                                            \
        ":/Math/res/Math/Add" suffix ".png", ":/Math/res/Math/Subtract" suffix ".png",                           \
            ":/Math/res/Math/Multiple" suffix ".png", ":/Math/res/Math/Divide" suffix ".png",                    \
            ":/Math/res/Math/XY" suffix ".png", ":/Math/res/Math/Absolute" suffix ".png",                        \
            ":/Math/res/Math/SquareRoot" suffix ".png", ":/Math/res/Math/Log" suffix ".png",                     \
            ":/Math/res/Math/Ln" suffix ".png", ":/Math/res/Math/Exponential" suffix ".png",                     \
            ":/Math/res/Math/Integral" suffix ".png", QString()                                                  \
    }
const QString MathIconPaths[12] = JX_MATH_ICONS("");
const QString MathLargeIconPaths[12] = JX_MATH_ICONS("_L");
#undef JX_MATH_ICONS

// Ids 0 to 4, Add to XY, take two sources; 5 to 10 take one.
const uint8_t MathTwoSources[11] = {1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0};

const QString FftWindowNames[10] = {"Rectangular", "Blackman", "Hann", "Hamming", "Harris",
                                    "Triangular", "Cosine", "Lanczos", "Gaussian", QString()};

const QString FftUnitNames[5] = {"Linear RMS", "dbV RMS", "dBm RMS", "Degree Phase", QString()};

// The unit is an index into FftUnitNames. For units 0 to 2, index 2 is the unprefixed text, such
// as "V"; phase repeats the degree sign at four positions.
QStringList FftScaleTexts(int unit)
{
    switch (unit) {
    case 0: return {"uV", "mV", "V", "KV", "MV"};
    case 1: return {"dBuV", "dBmV", "dBV", "dBKV", "dBMV"};
    case 2: return {"udBm", "mdBm", "dBm", "KdBm", "MdBm"};
    case 3: {
        const QString degree(QChar(0x00B0));
        return {degree, degree, degree, degree};
    }
    default: return {};
    }
}

const QString FrequencyUnits[4] = {"Hz", "KHz", "MHz", "GHz"};

// The count must match kDsoDecoderCount: a missing entry would leave a null string at the end,
// which compares equal to an empty name.
const QString DsoDecoderNames[kDsoDecoderCount] = {
    "1-Wire", "3-Wire", "10Base_T1S", "AccMeter", "APML", "ARINC429", "AVSBus", "BiSS-C", "BSD", "CAN", "CEC",
    "Closed Caption", "CODEC_SSI", "DALI", "DDC(EDID)", "DMX512", "DP_AuxCh", "FlexRay", "HD Audio", "HDLC", "HDQ",
    "HIDoverI2C", "HTSensor", "I2C", "I2C(EEPROM)", "I2S", "IOLink", "IrDA", "Digital LED", "JVC IR", "LED_CTRL",
    "LIN", "MBus", "MDDI", "MDIO", "MHL-CBUS", "MC_SWI", "MICROWIRE", "MIL-1553", "Min-LED", "MIPI CSI",
    "MIPI DSI", "I3C", "MIPI RFFE", "Soundwire", "MIPI SPMI", "Modbus", "NEC IR", "OATC6", "PCM", "PDM", "PECI",
    "PMBus", "ProfiBus", "PS/2", "PWM", "QEI", "QI", "RC-5", "RC-6", "RT_SWI", "S/PDIF", "SDQ", "SENT",
    "Serialized IRQ", "SGPIO", "Smart Card", "SMBus", "SMI", "SPI", "SSI", "ST7669", "SVI2", "SWIM", "SWP",
    "UART(RS232)", "UNI/O", "USB PD 2.0", "USB1.1", "USB4/TBT3 SB", "Wiegand"};

int TerminatedLength(const QString *list)
{
    int n = 0;
    // Tests for null, not empty, so FftUnitNames gives 4. A list without a null entry would be
    // read past its end.
    while (!list[n].isNull())
        ++n;
    return n;
}

} // namespace AnalysisNames

// The whole name must match apart from case: "i2c" is found, but "UART" is not, since the entry is
// "UART(RS232)".
bool LaDecodeInfoLoader::IsDecodeValidInDSO(const QString &name)
{
    for (const QString &known : AnalysisNames::DsoDecoderNames)
        if (name.compare(known, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}
