/*
 * Drives Tektronix scopes over VISA, or over a serial port when the normal search finds nothing:
 * arms one edge-triggered acquisition, polls it, and reads one signed byte per sample with its
 * scaling. The family code of the identified model row decides which command words each step uses,
 * so identification has to come before arming and reading. readWaveforms sets the points, stride,
 * channel mask and scaling that channelSamples and computeChannelExtremes later rely on. Scaled
 * values are in microvolts, times in seconds, and trigger positions have kTriggerDelayBase
 * subtracted.
 */
#include "apps/mixscope/stacking/dso/TekDso.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <limits>

namespace {

const VisaStackDso::Traits kTekTraits = {
    "tkVISA64.dll", "*idn?", "*idn?", "TCPIP::", "::inst0::INSTR", true, true, 10000, TekModelTable, "VISA64.DLL",
};

// A missing model has family -1, which none of the lists here contains, so such a driver falls
// through these tests.
bool TekIn(int family, std::initializer_list<int> families)
{
    return std::find(families.begin(), families.end(), family) != families.end();
}

// Families 10 and 12 to 19: the newer horizontal words.
bool TekNewHorizontal(int family) { return family == 10 || (family >= 12 && family <= 19); }
// Families 14 to 16 and 19: the offset comes from the channel position, not the waveform.
bool TekPostOffsetFamily(int family) { return (family >= 14 && family <= 16) || family == 19; }

// Replaces the text "%d" and nothing else: "CH%d:COUP AC" with 2 becomes "CH2:COUP AC". This is
// not printf, so other format codes would reach the instrument literally.
QByteArray TekCommand(const char *format, int value)
{
    return QByteArray(format).replace("%d", QByteArray::number(value));
}

// Compares only as many characters as the prefix has and ignores case, so "rea" accepts READY as
// well as Ready.
bool TekStartsNoCase(const char *reply, const char *prefix)
{
    return qstrnicmp(reply, prefix, uint(std::strlen(prefix))) == 0;
}

} // namespace

// name, bandwidth, maximum rate, memory depth, channels, family, reserved, data format,
// reserved, reserved, brand
const DsoModelInfo TekModelTable[kTekModelRows + 1] = {
    {"TDS2024B", 0, 2000000000, 2500, 4, 0, 10000, 1, 0, 0, 2},
    {"TDS2022B", 0, 2000000000, 2500, 2, 0, 10000, 1, 0, 0, 2},
    {"TDS2014B", 0, 1000000000, 2500, 4, 0, 10000, 1, 0, 0, 2},
    {"TDS2012B", 0, 1000000000, 2500, 2, 0, 10000, 1, 0, 0, 2},
    {"TDS2004B", 0, 1000000000, 2500, 4, 0, 10000, 1, 0, 0, 2},
    {"TDS2002B", 0, 1000000000, 2500, 2, 0, 10000, 1, 0, 0, 2},
    {"TDS1012C", 0, 1000000000, 2500, 2, 0, 10000, 1, 0, 0, 2},
    {"TDS1002C", 0, 1000000000, 2500, 2, 0, 10000, 1, 0, 0, 2},
    {"TDS1001C", 0, 500000000, 2500, 2, 0, 10000, 1, 0, 0, 2},
    {"TDS1012B", 0, 1000000000, 2500, 2, 0, 10000, 1, 0, 0, 2},
    {"TDS1002B", 0, 1000000000, 2500, 2, 0, 10000, 1, 0, 0, 2},
    {"TDS1001B", 0, 500000000, 2500, 2, 0, 10000, 1, 0, 0, 2},
    {"TDS2024", 0, 2000000000, 2500, 4, 0, 10000, 1, 0, 0, 2},
    {"TDS2022", 0, 2000000000, 2500, 2, 0, 10000, 1, 0, 0, 2},
    {"TDS2014", 0, 1000000000, 2500, 4, 0, 10000, 1, 0, 0, 2},
    {"TDS2012", 0, 1000000000, 2500, 2, 0, 10000, 1, 0, 0, 2},
    {"TDS2004", 0, 1000000000, 2500, 4, 0, 10000, 1, 0, 0, 2},
    {"TDS2002", 0, 1000000000, 2500, 2, 0, 10000, 1, 0, 0, 2},
    {"TDS1012", 0, 1000000000, 2500, 2, 0, 10000, 1, 0, 0, 2},
    {"TDS1002", 0, 1000000000, 2500, 2, 0, 10000, 1, 0, 0, 2},
    {"TDS1001", 0, 500000000, 2500, 2, 0, 10000, 1, 0, 0, 2},
    {"TDS2001C", 0, 500000000, 2500, 2, 0, 10000, 1, 0, 0, 2},
    {"TDS2002C", 0, 1000000000, 2500, 2, 0, 10000, 1, 0, 0, 2},
    {"TDS2004C", 0, 1000000000, 2500, 4, 0, 10000, 1, 0, 0, 2},
    {"TDS2012C", 0, 2000000000, 2500, 2, 0, 10000, 1, 0, 0, 2},
    {"TDS2014C", 0, 2000000000, 2500, 4, 0, 10000, 1, 0, 0, 2},
    {"TDS2022C", 0, 2000000000, 2500, 2, 0, 10000, 1, 0, 0, 2},
    {"TDS2024C", 0, 2000000000, 2500, 4, 0, 10000, 1, 0, 0, 2},
    {"TPS2024B", 0, 2000000000, 2500, 4, 0, 10000, 1, 0, 0, 2},
    {"TPS2014B", 0, 1000000000, 2500, 4, 0, 10000, 1, 0, 0, 2},
    {"TPS2012B", 0, 1000000000, 2500, 2, 0, 10000, 1, 0, 0, 2},
    {"TPS2024", 0, 2000000000, 2500, 4, 0, 10000, 1, 0, 0, 2},
    {"TPS2014", 0, 1000000000, 2500, 4, 0, 10000, 1, 0, 0, 2},
    {"TPS2012", 0, 1000000000, 2500, 2, 0, 10000, 1, 0, 0, 2},
    {"TDS2001C", 0, 500000000, 2500, 2, 0, 10000, 1, 0, 0, 2},
    {"TDS2002C", 0, 1000000000, 2500, 2, 0, 10000, 1, 0, 0, 2},
    {"TDS2004C", 0, 1000000000, 2500, 4, 0, 10000, 1, 0, 0, 2},
    {"TDS2012C", 0, 2000000000, 2500, 2, 0, 10000, 1, 0, 0, 2},
    {"TDS2014C", 0, 2000000000, 2500, 4, 0, 10000, 1, 0, 0, 2},
    {"TDS2022C", 0, 2000000000, 2500, 2, 0, 10000, 1, 0, 0, 2},
    {"TDS2024C", 0, 2000000000, 2500, 4, 0, 10000, 1, 0, 0, 2},
    {"TDS3054C", 0, 5000000000, 10000, 4, 1, 10000, 1, 0, 0, 2},
    {"TDS3052C", 0, 5000000000, 10000, 2, 1, 10000, 1, 0, 0, 2},
    {"TDS3034C", 0, 2500000000, 10000, 4, 1, 10000, 1, 0, 0, 2},
    {"TDS3032C", 0, 2500000000, 10000, 2, 1, 10000, 1, 0, 0, 2},
    {"TDS3014C", 0, 1250000000, 10000, 4, 1, 10000, 1, 0, 0, 2},
    {"TDS3012C", 0, 1250000000, 10000, 2, 1, 10000, 1, 0, 0, 2},
    {"TDS3054B", 0, 5000000000, 10000, 4, 1, 10000, 1, 0, 0, 2},
    {"TDS3052B", 0, 5000000000, 10000, 2, 1, 10000, 1, 0, 0, 2},
    {"TDS3034B", 0, 2500000000, 10000, 4, 1, 10000, 1, 0, 0, 2},
    {"TDS3032B", 0, 2500000000, 10000, 2, 1, 10000, 1, 0, 0, 2},
    {"TDS3014B", 0, 1250000000, 10000, 4, 1, 10000, 1, 0, 0, 2},
    {"TDS3012B", 0, 1250000000, 10000, 2, 1, 10000, 1, 0, 0, 2},
    {"TDS3054", 0, 5000000000, 10000, 4, 1, 10000, 1, 0, 0, 2},
    {"TDS3052", 0, 5000000000, 10000, 2, 1, 10000, 1, 0, 0, 2},
    {"TDS3034", 0, 2500000000, 10000, 4, 1, 10000, 1, 0, 0, 2},
    {"TDS3032", 0, 2500000000, 10000, 2, 1, 10000, 1, 0, 0, 2},
    {"TDS3014", 0, 1250000000, 10000, 4, 1, 10000, 1, 0, 0, 2},
    {"TDS3012", 0, 1250000000, 10000, 2, 1, 10000, 1, 0, 0, 2},
    {"ZUV3054", 0, 2500000000, 5000000, 4, 2, 10000, 1, 0, 0, 2},
    {"ZUV3052", 0, 2500000000, 5000000, 2, 2, 10000, 1, 0, 0, 2},
    {"ZUV3034", 0, 2500000000, 5000000, 4, 2, 10000, 1, 0, 0, 2},
    {"ZUV3032", 0, 2500000000, 5000000, 2, 2, 10000, 1, 0, 0, 2},
    {"ZUV3014", 0, 2500000000, 5000000, 4, 2, 10000, 1, 0, 0, 2},
    {"ZUV3012", 0, 2500000000, 5000000, 2, 2, 10000, 1, 0, 0, 2},
    {"DPO4104B", 0, 5000000000, 20000000, 4, 2, 10000, 1, 0, 0, 2},
    {"DPO4054B", 0, 2500000000, 20000000, 4, 2, 10000, 1, 0, 0, 2},
    {"DPO4034B", 0, 2500000000, 20000000, 4, 2, 10000, 1, 0, 0, 2},
    {"DPO4104", 0, 5000000000, 10000000, 4, 2, 10000, 1, 0, 0, 2},
    {"DPO4054", 0, 2500000000, 10000000, 4, 2, 10000, 1, 0, 0, 2},
    {"DPO4034", 0, 2500000000, 10000000, 4, 2, 10000, 1, 0, 0, 2},
    {"TDS5104B", 0, 5000000000, 16000000, 4, 3, 10000, 1, 0, 0, 2},
    {"TDS5054B", 0, 5000000000, 16000000, 4, 3, 10000, 1, 0, 0, 2},
    {"TDS5034B", 0, 5000000000, 16000000, 4, 3, 10000, 1, 0, 0, 2},
    {"TDS5054BE", 0, 1000000000, 2000000, 4, 3, 10000, 1, 0, 0, 2},
    {"TDS5052B", 0, 2500000000, 4000000, 2, 3, 10000, 1, 0, 0, 2},
    {"TDS5032B", 0, 2500000000, 4000000, 2, 3, 10000, 1, 0, 0, 2},
    {"TDS5104", 0, 5000000000, 16000000, 4, 3, 10000, 1, 0, 0, 2},
    {"TDS5054", 0, 5000000000, 16000000, 4, 3, 10000, 1, 0, 0, 2},
    {"TDS5034", 0, 5000000000, 16000000, 4, 3, 10000, 1, 0, 0, 2},
    {"ZUV4104B", 0, 5000000000, 20000000, 4, 4, 10000, 1, 0, 0, 2},
    {"ZUV4054B", 0, 2500000000, 20000000, 4, 4, 10000, 1, 0, 0, 2},
    {"ZUV4034B", 0, 2500000000, 20000000, 4, 4, 10000, 1, 0, 0, 2},
    {"ZUV4104", 0, 5000000000, 10000000, 4, 4, 10000, 1, 0, 0, 2},
    {"ZUV4054", 0, 2500000000, 10000000, 4, 4, 10000, 1, 0, 0, 2},
    {"ZUV4034", 0, 2500000000, 10000000, 4, 4, 10000, 1, 0, 0, 2},
    {"ZUV4032", 0, 2500000000, 10000000, 2, 4, 10000, 1, 0, 0, 2},
    {"DPO5034", 0, 5000000000, 12500000, 4, 5, 10000, 1, 0, 0, 2},
    {"DPO5054", 0, 5000000000, 12500000, 4, 5, 10000, 1, 0, 0, 2},
    {"DPO5104", 0, 10000000000, 25000000, 4, 5, 10000, 1, 0, 0, 2},
    {"DPO5204", 0, 10000000000, 25000000, 4, 5, 10000, 1, 0, 0, 2},
    {"ZUV5034", 0, 5000000000, 12500000, 4, 5, 10000, 1, 0, 0, 2},
    {"ZUV5054", 0, 5000000000, 12500000, 4, 5, 10000, 1, 0, 0, 2},
    {"ZUV5104", 0, 10000000000, 25000000, 4, 5, 10000, 1, 0, 0, 2},
    {"ZUV5204", 0, 10000000000, 25000000, 4, 5, 10000, 1, 0, 0, 2},
    {"DPO7054C", 0, 10000000000, 12500000, 4, 5, 10000, 1, 0, 0, 2},
    {"DPO7104C", 0, 10000000000, 12500000, 4, 5, 10000, 1, 0, 0, 2},
    {"DPO7254C", 0, 5000000000, 12500000, 4, 5, 10000, 1, 0, 0, 2},
    {"DPO7354C", 0, 5000000000, 12500000, 4, 5, 10000, 1, 0, 0, 2},
    {"DPO7354", 0, 40000000000, 400000000, 4, 5, 10000, 1, 0, 0, 2},
    {"DPO7254", 0, 40000000000, 400000000, 4, 5, 10000, 1, 0, 0, 2},
    {"DPO7104", 0, 40000000000, 200000000, 4, 5, 10000, 1, 0, 0, 2},
    {"DPO7054", 0, 20000000000, 200000000, 4, 5, 10000, 1, 0, 0, 2},
    {"DPO2024B", 0, 1000000000, 1000000, 4, 6, 10000, 1, 0, 0, 2},
    {"ZUV2024B", 0, 1000000000, 1000000, 4, 6, 10000, 1, 0, 0, 2},
    {"DPO2014B", 0, 1000000000, 1000000, 4, 6, 10000, 1, 0, 0, 2},
    {"ZUV2014B", 0, 1000000000, 1000000, 4, 6, 10000, 1, 0, 0, 2},
    {"DPO2022B", 0, 1000000000, 1000000, 2, 6, 10000, 1, 0, 0, 2},
    {"ZUV2022B", 0, 1000000000, 1000000, 2, 6, 10000, 1, 0, 0, 2},
    {"DPO2004B", 0, 1000000000, 1000000, 4, 6, 10000, 1, 0, 0, 2},
    {"ZUV2004B", 0, 1000000000, 1000000, 4, 6, 10000, 1, 0, 0, 2},
    {"DPO2012B", 0, 1000000000, 1000000, 2, 6, 10000, 1, 0, 0, 2},
    {"ZUV2012B", 0, 1000000000, 1000000, 2, 6, 10000, 1, 0, 0, 2},
    {"DPO2002B", 0, 1000000000, 1000000, 2, 6, 10000, 1, 0, 0, 2},
    {"ZUV2002B", 0, 1000000000, 1000000, 2, 6, 10000, 1, 0, 0, 2},
    {"DPO2024", 0, 1000000000, 1000000, 4, 6, 10000, 1, 0, 0, 2},
    {"DPO2014", 0, 1000000000, 1000000, 4, 6, 10000, 1, 0, 0, 2},
    {"DPO2012", 0, 1000000000, 1000000, 2, 6, 10000, 1, 0, 0, 2},
    {"ZUV2024", 0, 1000000000, 1000000, 4, 7, 10000, 1, 0, 0, 2},
    {"ZUV2014", 0, 1000000000, 1000000, 4, 7, 10000, 1, 0, 0, 2},
    {"ZUV2012", 0, 1000000000, 1000000, 2, 7, 10000, 1, 0, 0, 2},
    {"DPO3054", 0, 2500000000, 5000000, 4, 8, 10000, 1, 0, 0, 2},
    {"DPO3052", 0, 2500000000, 5000000, 2, 8, 10000, 1, 0, 0, 2},
    {"DPO3034", 0, 2500000000, 5000000, 4, 8, 10000, 1, 0, 0, 2},
    {"DPO3032", 0, 2500000000, 5000000, 2, 8, 10000, 1, 0, 0, 2},
    {"DPO3014", 0, 2500000000, 5000000, 4, 8, 10000, 1, 0, 0, 2},
    {"DPO3012", 0, 2500000000, 5000000, 2, 8, 10000, 1, 0, 0, 2},
    {"DPO72004B", 0, 50000000000, 10000000, 4, 9, 10000, 1, 0, 0, 2},
    {"DPO71604B", 0, 50000000000, 10000000, 4, 9, 10000, 1, 0, 0, 2},
    {"DPO71254B", 0, 50000000000, 10000000, 4, 9, 10000, 1, 0, 0, 2},
    {"DPO70804B", 0, 25000000000, 10000000, 4, 9, 10000, 1, 0, 0, 2},
    {"DPO70604B", 0, 25000000000, 10000000, 4, 9, 10000, 1, 0, 0, 2},
    {"DPO70404B", 0, 25000000000, 10000000, 4, 9, 10000, 1, 0, 0, 2},
    {"DPO72004", 0, 50000000000, 10000000, 4, 9, 10000, 1, 0, 0, 2},
    {"DPO71604", 0, 50000000000, 10000000, 4, 9, 10000, 1, 0, 0, 2},
    {"DPO71254", 0, 50000000000, 10000000, 4, 9, 10000, 1, 0, 0, 2},
    {"DPO70804", 0, 25000000000, 10000000, 4, 9, 10000, 1, 0, 0, 2},
    {"DPO70604", 0, 25000000000, 10000000, 4, 9, 10000, 1, 0, 0, 2},
    {"DPO70404", 0, 25000000000, 10000000, 4, 9, 10000, 1, 0, 0, 2},
    {"DSA72004B", 0, 50000000000, 20000000, 4, 9, 10000, 1, 0, 0, 2},
    {"DSA71604B", 0, 50000000000, 20000000, 4, 9, 10000, 1, 0, 0, 2},
    {"DSA71254B", 0, 50000000000, 20000000, 4, 9, 10000, 1, 0, 0, 2},
    {"DSA70804B", 0, 25000000000, 20000000, 4, 9, 10000, 1, 0, 0, 2},
    {"DSA70604B", 0, 25000000000, 20000000, 4, 9, 10000, 1, 0, 0, 2},
    {"DSA70404B", 0, 25000000000, 20000000, 4, 9, 10000, 1, 0, 0, 2},
    {"DSA72004", 0, 50000000000, 20000000, 4, 9, 10000, 1, 0, 0, 2},
    {"DSA71604", 0, 50000000000, 20000000, 4, 9, 10000, 1, 0, 0, 2},
    {"DSA71254", 0, 50000000000, 20000000, 4, 9, 10000, 1, 0, 0, 2},
    {"DSA70804", 0, 25000000000, 20000000, 4, 9, 10000, 1, 0, 0, 2},
    {"DSA70604", 0, 25000000000, 20000000, 4, 9, 10000, 1, 0, 0, 2},
    {"DSA70404", 0, 25000000000, 20000000, 4, 9, 10000, 1, 0, 0, 2},
    {"ZUV72004C", 0, 100000000000, 10000000, 4, 9, 10000, 1, 0, 0, 2},
    {"MDO4054-3", 0, 2500000000, 20000000, 4, 10, 10000, 1, 0, 0, 2},
    {"MDO4104-3", 0, 2500000000, 20000000, 4, 10, 10000, 1, 0, 0, 2},
    {"MDO4054-6", 0, 2500000000, 20000000, 4, 10, 10000, 1, 0, 0, 2},
    {"MDO4104-6", 0, 2500000000, 20000000, 4, 10, 10000, 1, 0, 0, 2},
    {"MDO4014B-3", 0, 2500000000, 20000000, 4, 10, 10000, 1, 0, 0, 2},
    {"MDO4034B-3", 0, 2500000000, 20000000, 4, 10, 10000, 1, 0, 0, 2},
    {"MDO4054B-3", 0, 2500000000, 20000000, 4, 10, 10000, 1, 0, 0, 2},
    {"MDO4054B-6", 0, 2500000000, 20000000, 4, 10, 10000, 1, 0, 0, 2},
    {"MDO4104B-3", 0, 2500000000, 20000000, 4, 10, 10000, 1, 0, 0, 2},
    {"MDO4104B-6", 0, 2500000000, 20000000, 4, 10, 10000, 1, 0, 0, 2},
    {"MDO4024C", 0, 2500000000, 20000000, 4, 10, 10000, 1, 0, 0, 2},
    {"MDO4034C", 0, 2500000000, 20000000, 4, 10, 10000, 1, 0, 0, 2},
    {"MDO4054C", 0, 2500000000, 20000000, 4, 10, 10000, 1, 0, 0, 2},
    {"MDO4104C", 0, 2500000000, 20000000, 4, 10, 10000, 1, 0, 0, 2},
    {"TDS7054", 0, 2500000000, 100000, 4, 11, 10000, 1, 0, 0, 2},
    {"TDS7104", 0, 2500000000, 100000, 4, 11, 10000, 1, 0, 0, 2},
    {"TDS7154", 0, 5000000000, 100000, 4, 11, 10000, 1, 0, 0, 2},
    {"TDS7254", 0, 5000000000, 100000, 4, 11, 10000, 1, 0, 0, 2},
    {"TDS7404", 0, 5000000000, 100000, 4, 11, 10000, 1, 0, 0, 2},
    {"MDO3014", 0, 2500000000, 10000000, 4, 12, 10000, 1, 0, 0, 2},
    {"MDO3024", 0, 2500000000, 10000000, 4, 12, 10000, 1, 0, 0, 2},
    {"MDO3034", 0, 2500000000, 10000000, 4, 12, 10000, 1, 0, 0, 2},
    {"MDO3054", 0, 2500000000, 10000000, 4, 12, 10000, 1, 0, 0, 2},
    {"MDO3104", 0, 5000000000, 10000000, 4, 12, 10000, 1, 0, 0, 2},
    {"MDO3012", 0, 2500000000, 10000000, 2, 13, 10000, 1, 0, 0, 2},
    {"MDO3022", 0, 2500000000, 10000000, 2, 13, 10000, 1, 0, 0, 2},
    {"MDO3032", 0, 2500000000, 10000000, 2, 13, 10000, 1, 0, 0, 2},
    {"MDO3052", 0, 2500000000, 10000000, 2, 13, 10000, 1, 0, 0, 2},
    {"MDO3102", 0, 5000000000, 10000000, 2, 13, 10000, 1, 0, 0, 2},
    {"ZUV54", 0, 6250000000, 62500000, 4, 14, 10000, 1, 0, 0, 2},
    {"ZUV64", 0, 25000000000, 62500000, 4, 14, 10000, 1, 0, 0, 2},
    {"ZUV54B", 0, 6250000000, 62500000, 4, 14, 10000, 1, 0, 0, 2},
    {"ZUV56", 0, 6250000000, 62500000, 6, 15, 10000, 1, 0, 0, 2},
    {"ZUV56B", 0, 6250000000, 62500000, 6, 15, 10000, 1, 0, 0, 2},
    {"ZUV58", 0, 6250000000, 62500000, 8, 16, 10000, 1, 0, 0, 2},
    {"ZUV58B", 0, 6250000000, 62500000, 8, 16, 10000, 1, 0, 0, 2},
    {"MDO32", 0, 5000000000, 10000000, 2, 17, 10000, 1, 0, 0, 2},
    {"MDO34", 0, 5000000000, 10000000, 4, 18, 10000, 1, 0, 0, 2},
    {"ZUV44B", 0, 6250000000, 62500000, 4, 19, 10000, 1, 0, 0, 2},
    {"ZUV46B", 0, 6250000000, 62500000, 6, 19, 10000, 1, 0, 0, 2},
    {"ZUV44", 0, 6250000000, 62500000, 4, 19, 10000, 1, 0, 0, 2},
    {"ZUV46", 0, 6250000000, 62500000, 6, 19, 10000, 1, 0, 0, 2},
    {"End", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};

// Starts with values that agree with each other before anything is read: 1e-8 s per sample is
// 100000000 samples per second, the trigger position is that of a zero delay, and 1000000
// microvolts per code stands for 1 V per code.
TekDso::TekDso() : VisaStackDso(kTekTraits)
{
    m_samplePeriod = 1e-8;
    m_sampleRate = 100000000;
    m_triggerPosition = -kTriggerDelayBase;
    for (int n = 0; n < kMaxChannels; ++n)
        m_yMultiplier[n] = 1000000.0;
}

// Runs before the base class's destructor, while the session handle still exists; both pointer and
// handle are checked because the driver may never have been connected.
TekDso::~TekDso()
{
    // The instrument's status queue is left clean for whoever talks to it next.
    if (m_visa && m_instrSession)
        write("*CLS");
}

// Gives -1 without a model, so callers can test the family without a null check of their own.
int TekDso::family() const
{
    const DsoModelInfo *m = model();
    return m ? m->family : -1;
}

// Names the analog input that takes the trigger on certain families. The channels match the ones
// armSingle selects first for the same families, so the two lists have to be changed together. The
// other families get an empty text.
const char *TekDso::TriggerInputNote(int family)
{
    switch (family) {
    case 10: case 12: case 14: case 18: return ",TrigIn @ CH4";
    case 13: case 17: return ",TrigIn @ CH2";
    case 15: return ",TrigIn @ CH6";
    case 16: return ",TrigIn @ CH8";
    default: return "";
    }
}

bool TekDso::open(const QString &address, int interfaceCode)
{
    // Cleared before the search, because openAfterFailedSearch raises it when a serial instrument
    // answers; clearing it afterwards would lose that.
    m_serialLink = 0;
    return VisaStackDso::open(address, interfaceCode);
}

// Tries ASRL1::INSTR, ASRL2::INSTR and so on up to kSerialResources and keeps the first one that
// identifies as a known model. The serial flag it sets changes how later reads count bytes.
bool TekDso::openAfterFailedSearch()
{
    for (int n = 1; n <= kSerialResources; ++n) {
        const QByteArray resource = "ASRL" + QByteArray::number(n) + "::INSTR";
        StackConnectRow row;
        // Each attempt starts from an empty row, so nothing from a port that failed is carried to
        // the next.
        std::memset(&row, 0, sizeof row);
        jxvisa::ViSession s = 0;
        if (openAndIdentify(resource.constData(), &row, &s)) {
            m_instrSession = s;
            m_serialLink = 1;
            // Wipes the error left by the failed attempts before this one, since later methods
            // judge success by this status.
            m_lastStatus = 0;
            return true;
        }
        // A resource that answered something else stays open until the manager closes.
    }
    return false;
}

bool TekDso::queryText(const char *command, char *reply, int size) { return query(command, reply, size); }

// Leaves the value untouched when the query fails. The reply must be a bare number, which is why
// arming and reading send HEADER OFF first.
bool TekDso::queryReal(const char *command, double *value)
{
    char reply[kNumberReplyBytes] = {};
    if (!query(command, reply, sizeof reply))
        return false;
    *value = RealReading(reply);
    return true;
}

// Sends the commands in the order given and stops at the first failure, so the ones after it are
// not sent.
bool TekDso::writeAll(std::initializer_list<const char *> commands)
{
    for (const char *c : commands)
        if (!write(c))
            return false;
    return true;
}

// Sets the period and the rate together so that they stay consistent: 4e-9 s gives 250000000
// samples per second. When it refuses a value, both keep what they had. The negated comparison
// also catches a value that is not a number, which fails every ordinary comparison.
bool TekDso::takePeriod(double period)
{
    // An increment of 0 or one that is not a number has no rate: the caller fails.
    if (!(period > 0.0) || !std::isfinite(period))
        return false;
    m_samplePeriod = period;
    const double rate = 1.0 / period;
    m_sampleRate = WholeReading(rate);
    return true;
}

// Accepts both spellings of a finished acquisition: a state of 0, or a word starting with SAVE. A
// failed query counts as not done, so the caller goes on polling.
bool TekDso::isAcquisitionDone()
{
    char reply[kStatusReplyBytes] = {};
    if (!query("ACQUIRE:STATE?", reply, sizeof reply))
        return false;
    return reply[0] == '0' || std::strncmp(reply, "SAVE", 4) == 0;
}

// Answers 4 when the scope is waiting for its trigger and 0 otherwise, including after a failed
// query.
int TekDso::acquisitionStatus()
{
    char reply[kStatusReplyBytes] = {};
    // Family 19 is judged by the trigger state alone, without BUSY?, and both READY and SAVE give
    // 4. The comparison here respects case.
    if (family() == 19) {
        if (!query("TRIGGER:STATE?", reply, sizeof reply))
            return 0;
        return std::strncmp(reply, "READY", 5) == 0 || std::strncmp(reply, "SAVE", 4) == 0 ? 4 : 0;
    }
    // A scope that is not busy cannot be waiting, so the second query is skipped for it. A busy
    // one counts as waiting only in the READY state: ARMED gives 0, as the pre-trigger part is
    // still filling.
    if (!query("BUSY?", reply, sizeof reply) || reply[0] == '0')
        return 0;
    if (!query("TRIGGER:STATE?", reply, sizeof reply))
        return 0;
    return TekStartsNoCase(reply, "rea") ? 4 : 0;
}

bool TekDso::setCoupling(int channel, int ac)
{
    if (!channelOk(channel))
        return false;
    // The requested value is remembered before the write, so the cache shows the request even if
    // the write fails.
    m_coupling[channel] = ac;
    return write(TekCommand(ac ? "CH%d:COUP AC" : "CH%d:COUP DC", channel + 1));
}

bool TekDso::setBandwidthLimit(int channel, int on)
{
    if (!channelOk(channel))
        return false;
    m_bandwidthLimit[channel] = on;
    // TWE and FUL are the short forms of TWEnty, the 20 MHz limit, and FULl, the whole bandwidth.
    return write(TekCommand(on ? "CH%d:BAN TWE" : "CH%d:BAN FUL", channel + 1));
}

// Takes the position in percent of the record and translates it for the family. The delay mode is
// switched off along the way on the families that have the command here, because the percentage
// describes the record only while no delay is in force; readWaveforms makes the same distinction.
bool TekDso::setTriggerPosition(double *position)
{
    if (!position)
        return false;
    const double p = *position;
    const int f = family();
    // The clamp keeps the value inside the range of int before the conversion, which would be
    // undefined beyond it. The fraction is dropped: 49.9 is sent as 49.
    const QByteArray whole = TekCommand("HORIZONTAL:TRIGGER:POSITION %d", int(std::clamp(p, -1e9, 1e9)));
    if (f == 0) {
        // Over a serial link nothing is sent, and the call still reports success.
        if (m_serialLink)
            return true;
        double s = 0.0;
        if (!queryReal("HORIZONTAL:MAIN:SCALE?", &s))
            return false;
        // Family 0 wants seconds from the middle. The screen has 10 divisions, so with 0.001 s per
        // division and a position of 20 percent the value is 0.001 * (50 - 20) / 10 = 0.003 s.
        return write(QString::asprintf("HORizontal:POSition %e", s * (50.0 - p) / 10.0).toLatin1());
    }
    if (f == 1 || f == 3)
        return write("HORIZONTAL:DELAY:STATE OFF") && write(whole);
    if (TekIn(f, {5, 6, 7, 9, 11}))
        return write("HORizontal:DELay:MODe OFF") && write(whole);
    // Reached without a model, because -1 matched none of the families above.
    if (f < 0)
        return false;
    // The remaining families accept a fraction, so 12.5 percent is sent as 12.500000 and not cut
    // to a whole number.
    return write("HORizontal:DELay:MODe OFF") && write(QString::asprintf("HORizontal:POSition %f", p).toLatin1());
}

// Sets an edge trigger, starts a single sequence and then waits a bounded time for the scope to
// say it is armed. The families 0 to 19 are spread over five branches, and a new family code needs
// a place in one of them or no trigger is set up. The arm record is not looked at.
bool TekDso::armSingle(StackDsoArmRecord *)
{
    const DsoModelInfo *m = model();
    if (!m || !write("HEADER OFF"))
        return false;
    const int f = m->family;
    // Stops the scope and starts it again in one message, so an acquisition already running cannot
    // be taken for the new one.
    const char *run = "ACQUIRE:STOPAFTER SEQUENCE;STATE STOP;STATE RUN";
    // Lowers the remembered rate to the model's maximum and never raises it; nothing is sent to
    // the instrument.
    auto capRate = [&] { m_sampleRate = std::min(m_sampleRate, m->maxSampleRate); };
    char reply[kNumberReplyBytes] = {};
    if (f == 0) {
        write("HORIZONTAL:VIEW MAIN");
        capRate();
        double period = 0.0;
        // WFMPRE describes the selected source, so CH1 is selected before its increment is asked
        // for.
        if (!write("DATA:SOURCE CH1") || !queryReal("WFMPRE:XINCR?", &period) || !takePeriod(period))
            return false;
        if (!writeAll({"TRIGGER:MAIN:EDGE:SOURCE EXT;SLOPE RISE;COUPLING DC", "TRIGGER:MAIN:LEVEL 1.4;MODE NORMAL", run}))
            return false;
    } else if (f == 1) {
        capRate();
        if (!writeAll({"TRIGGER:A:EDGE:SOURCE EXT;SLOPE RISE;COUPLING DC", "TRIGGER:A:LEVEL TTL;MODE NORMAL", run}))
            return false;
    } else if (TekIn(f, {2, 4, 8, 10}) || (f >= 12 && f <= 19)) {
        const char *ch4 = "TRIGGER:A:EDGE:SOURCE CH4;SLOPE RISE;COUPLING DC";
        const char *aux = "TRIGGER:A:EDGE:SOURCE AUXiliary;SLOPE RISE;COUPLING DC";
        const char *auxLevel = "TRIGger:AUXLevel TTL;MODE NORMAL";
        const char *ttl = "TRIGGER:A:LEVEL TTL;MODE NORMAL";
        bool ok = true;
        // These families take the trigger on an analog channel: the last one of the models with 2,
        // 4, 6 or 8 inputs. The ones with a level command per channel get 1.4 V there as well.
        if (TekIn(f, {10, 12, 14, 18})) {
            ok = write(ch4) && (!TekIn(f, {14, 18}) || write("TRIGGER:A:LEVEL:CH4 1.4;MODE NORMAL"));
        } else if (f == 13 || f == 17) {
            ok = write("TRIGGER:A:EDGE:SOURCE CH2;SLOPE RISE;COUPLING DC")
                 && (f != 17 || write("TRIGGER:A:LEVEL:CH2 1.4;MODE NORMAL"));
        } else if (f == 15) {
            ok = writeAll({"TRIGGER:A:EDGE:SOURCE CH6;SLOPE RISE;COUPLING DC", "TRIGGER:A:LEVEL:CH6 1.4;MODE NORMAL"});
        } else if (f == 16) {
            ok = writeAll({"TRIGGER:A:EDGE:SOURCE CH8;SLOPE RISE;COUPLING DC", "TRIGGER:A:LEVEL:CH8 1.4;MODE NORMAL"});
        } else if (f == 19) {
            ok = writeAll({aux, auxLevel});
        } else {
            ok = write("TRIGGER:A:EDGE:SOURCE EXT;SLOPE RISE;COUPLING DC");
        }
        // Family 19 has its level in the auxiliary command already, so the general level is left
        // out for it.
        if (!ok || (f != 19 && !write(ttl)) || !write(run))
            return false;
        if ((f == 14 || f == 18) && !write(ch4))
            return false;
        // Families 14 to 19 are started twice. Half a second after the first start the source is
        // moved to the auxiliary input and the level sent again, and after another half second the
        // sequence is restarted. The three waits block the calling thread for 1.5 seconds in all.
        if (f >= 14) {
            WaitMs(500);
            if (!write(aux) || !write(f == 19 ? auxLevel : ttl))
                return false;
            WaitMs(500);
            if (!write(run))
                return false;
            WaitMs(500);
        }
    } else if (TekIn(f, {3, 5, 9, 11})) {
        // These families report the record length now, so that the points are known before the
        // acquisition is read.
        if (!query("HORIZONTAL:RECORDLENGTH?", reply, sizeof reply))
            return false;
        // Only a length the model can hold becomes the record's.
        const int64_t points = IntegerReading(reply);
        if (points >= 1 && points <= m->memoryDepth)
            m_points = int32_t(points);
        if (!writeAll({"TRIGGER:A:EDGE:SOURCE AUXiliary;SLOPE RISE;COUPLING DC", "TRIGGER:A:LEVEL TTL;MODE NORMAL"}))
            return false;
        // Family 11 is the one in this branch that does not get the auxiliary probe gain.
        if (f != 11 && !write("AUXIN:PROBE:GAIN 1"))
            return false;
        if (!writeAll({"HORizontal:ROLL OFF", run}))
            return false;
    } else if (f == 6 || f == 7) {
        capRate();
        if (!query("HORIZONTAL:RECORDLENGTH?", reply, sizeof reply))
            return false;
        if (!writeAll({"TRIGGER:A:EDGE:SOURCE AUX;SLOPE RISE;COUPLING DC", "TRIGGER:A:LEVEL TTL;MODE NORMAL",
                       "AUXIN:PROBE:GAIN 1", "ACQUIRE:STOPAFTER SEQUENCE;STATE OFF;STATE RUN"}))
            return false;
    }
    // The arm wait: bounded, and an instrument that never says armed is still taken as armed.
    for (int poll = 0; poll < kArmPolls; ++poll) {
        char state[kNumberReplyBytes] = {};
        // A query that fails ends the arm with false, unlike running out of polls. With 100 ms
        // between polls the wait lasts about kArmPolls tenths of a second, plus the time of the
        // queries.
        if (!query("TRIGGER:STATE?", state, sizeof state))
            return false;
        if (TekStartsNoCase(state, "armed"))
            return true;
        WaitMs(100);
    }
    return true;
}

// Computed in 64 bits because 400000000 points, the deepest memory in the table, at 8 bytes each
// make 3200000000, more than an int32 holds.
int64_t TekDso::perChannelBytes() const { return int64_t(m_points) * (m_sampleFormat == 1 ? 1 : 8); }

// Subtracts 128 modulo 256, which flips the top bit: 0 becomes 128 and 200 becomes 72. A second
// pass would undo the first, so each freshly read curve has to go through it exactly once.
void TekDso::subtractMidscale(int channel)
{
    uint8_t *p = m_samples.get() + size_t(channel) * size_t(m_stride);
    for (int k = 0; k < m_points; ++k)
        p[k] = uint8_t(p[k] - 128);
}

// Fetches the curve of the source selected before the call into the channel's share of the buffer.
// The caller must have selected the source, set the encoding and sized the buffer for m_points.
// With onePiece the whole curve is taken in a single read, otherwise in pieces of at most
// kPieceBytes.
bool TekDso::readCurve(int channel, bool onePiece)
{
    if (!write(TekCommand("DATA:STOP %d", m_points)) || !write("CURVE?"))
        return false;
    // The header has to be consumed first: it gives the number of data bytes, and the next read
    // then starts at the first sample.
    const int64_t n = readBlockHeader();
    if (n < 0)
        return false;
    uint8_t *p = m_samples.get() + size_t(channel) * size_t(m_stride);
    // Never past the channel's share, whatever the header announced.
    const int64_t want = std::min<int64_t>(n + (onePiece && m_serialLink ? 1 : 0), m_points);
    if (onePiece) {
        if (want <= 0)
            return true;
        jxvisa::ViUInt32 got = 0;
        m_lastStatus = m_visa->viRead(m_instrSession, p, jxvisa::ViUInt32(want), &got);
        return m_lastStatus >= 0;
    }
    int64_t total = 0;
    // Starts as "more to come", so that an empty curve skips the loop but still has the end of its
    // message read below.
    m_lastStatus = jxvisa::kSuccessMaxCount;
    while (total < want) {
        const jxvisa::ViUInt32 piece = jxvisa::ViUInt32(std::min<int64_t>(kPieceBytes, want - total));
        jxvisa::ViUInt32 got = 0;
        // VISA answers with the maximum-count status when the piece was filled and the message
        // goes on, and with plain success when the message ended.
        m_lastStatus = m_visa->viRead(m_instrSession, p + total, piece, &got);
        if (m_lastStatus < 0)
            return false;
        // Never counts more than was asked for, so total cannot run past want and the next write
        // position stays inside the share.
        total += std::min(got, piece);
        // A read that brought nothing also ends the loop; otherwise a stalled instrument could
        // keep it running for ever.
        if (got == 0 || m_lastStatus != jxvisa::kSuccessMaxCount)
            break; // the reply ended
    }
    // The end of the message, unless the reply has ended already.
    if (m_lastStatus != jxvisa::kSuccessMaxCount)
        return true;
    // Takes the terminator still waiting after the samples, so that it is not read as the start of
    // the next reply.
    uint8_t end[5];
    jxvisa::ViUInt32 got = 0;
    m_lastStatus = m_visa->viRead(m_instrSession, end, sizeof end, &got);
    return m_lastStatus >= 0;
}

// Reads the record length, sizes the buffer, then follows one of three paths: family 0, the
// families 3, 5, 9 and 11, and all others. Each path finds the period, the trigger position and
// the channels that are on, then fetches each curve with its offset and multiplier. The paths
// differ in their command words and in what a failed channel query does.
bool TekDso::readWaveforms()
{
    const DsoModelInfo *m = model();
    if (!m)
        return false;
    const int f = m->family;
    const int channelsOn = channels();
    dataValidFlag = 1;
    char reply[kNumberReplyBytes] = {};
    if (!write("HEADER OFF") || !query("HORIZONTAL:RECORDLENGTH?", reply, sizeof reply))
        return false;
    // A length the model cannot hold is refused before anything is allocated.
    const int64_t points = IntegerReading(reply) + (m_serialLink ? 1 : 0);
    if (points < 1 || points > int64_t(m->memoryDepth) + (m_serialLink ? 1 : 0))
        return false;
    m_points = int32_t(points);
    // One byte per sample, channels side by side. The table's largest case, 4 channels of
    // 400000000 points, is 1600000000 bytes and still fits the 32-bit capacity.
    const int64_t need = int64_t(std::max(channelsOn, 1)) * m_points;
    // The buffer only grows here; a shorter record reuses it. A new one starts zeroed, and
    // pointers handed out earlier by channelSamples are no longer valid.
    if (m_capacity < need) {
        m_samples.reset(new uint8_t[size_t(need)]());
        m_capacity = int32_t(need);
    }
    // The stride follows the record even when the buffer is kept, so the channels lie closely
    // packed from its start.
    m_stride = m_points;
    auto isOn = [](const char *state) { return state[0] == '1'; };
    // Collects the offsets of the channels that are on. A failure here only ends the loop and does
    // not fail the read.
    if (!m_serialLink) {
        for (int n = 0; n < channelsOn; ++n) {
            char state[kChannelStateBytes] = {};
            if (!query(TekCommand("SELect:CH%d?", n + 1).constData(), state, sizeof state))
                break;
            if (isOn(state) && !queryReal(TekCommand("CH%d:OFFSet?", n + 1).constData(), &m_auxValue[n]))
                break;
        }
    }
    double value = 0.0;
    if (f == 0) {
        // Stands until the first channel that is on reports its increment; with all channels off
        // it stays at 1 ns.
        m_samplePeriod = double(1e-9f);
        m_sampleRate = 1000000000;
        if (!queryReal("HORIZONTAL:POSITION?", &value))
            return false;
        m_triggerPosition = -value - kTriggerDelayBase;
        m_channelMask = 0;
        bool first = true;
        for (int n = 0; n < channelsOn; ++n) {
            char state[kChannelStateBytes] = {};
            if (!query(TekCommand("SELECT:CH%d?", n + 1).constData(), state, sizeof state))
                break;
            if (!isOn(state))
                continue;
            // The bit is set before the curve is fetched, so after a failed read the mask can name
            // a channel whose samples did not arrive.
            m_channelMask |= 1u << n;
            double y0 = 0.0, mult = 0.0;
            if (!write(TekCommand("DATA:SOURCE CH%d", n + 1)))
                return false;
            // All channels share one time base, so the increment is asked for once, after a source
            // has been selected.
            if (first) {
                first = false;
                if (!queryReal("WFMPRE:XINCR?", &value) || !takePeriod(value))
                    return false;
            }
            // RIBINARY with width 1 delivers signed single bytes. Encoding and start point are set
            // before readCurve, which itself sends only the stop point and the request.
            if (!queryReal("WFMPRE:YOFF?", &y0) || !queryReal("WFMPRE:YMULT?", &mult)
                || !writeAll({"DATA:ENCDG RIBINARY;WIDTH 1;CURVE BLOCK", "DATA:START 1"}) || !readCurve(n, true))
                return false;
            subtractMidscale(n);
            m_yOffset[n] = y0;
            // The instrument reports volts per code and the driver keeps microvolts: 0.04 becomes
            // 40000.
            m_yMultiplier[n] = mult * 1000000.0;
        }
        return m_lastStatus >= 0;
    }
    if (TekIn(f, {3, 5, 9, 11})) {
        if (!queryReal("HORIZONTAL:MAIN:SAMPLERATE?", &value) || !(value > 0.0))
            return false;
        // The check above ensures a positive rate, so the division cannot be by zero.
        takePeriod(1.0 / value);
        char mode[kNumberReplyBytes] = {};
        if (!query("HORIZONTAL:DELAY:MODE?", mode, sizeof mode))
            return false;
        if (mode[0] == '0') {
            double p = 0.0, scale = 0.0;
            if (!queryReal("HORIZONTAL:POSITION?", &p) || !queryReal("HORIZONTAL:SCALE?", &scale))
                return false;
            // The record spans 10 divisions. With 0.001 s per division and the trigger at 30
            // percent this is (30 - 50) * 0.01 / 100 = -0.002 s, from which the base is
            // subtracted.
            m_triggerPosition = (p - 50.0) * (scale * 10.0) / 100.0 - kTriggerDelayBase;
        } else {
            if (!queryReal("HORIZONTAL:DELAY:TIME?", &value))
                return false;
            m_triggerPosition = -value - kTriggerDelayBase;
        }
        m_channelMask = 0;
        // The mask is completed before any curve is fetched, and one failed query ends the read,
        // so no transfer starts on a partly known mask.
        for (int n = 0; n < channelsOn; ++n) {
            char state[kChannelStateBytes] = {};
            if (!query(TekCommand("SELect:CH%d?", n + 1).constData(), state, sizeof state))
                return false;
            if (isOn(state))
                m_channelMask |= 1u << n;
        }
        for (int n = 0; n < channelsOn; ++n) {
            if (!(m_channelMask & (1u << n)))
                continue;
            double y0 = 0.0, mult = 0.0;
            if (!write(TekCommand("DATA:SOUrCe CH%d", n + 1)) || !queryReal("WFMOUTPRE:YOFF?", &y0)
                || !queryReal("WFMOutpre:YMULT?", &mult)
                || !writeAll({"DATA:ENCDG RIBINARY;WIDTH 1;CURVE BLOCK", "DATA:START 1"}) || !readCurve(n, false))
                return false;
            subtractMidscale(n);
            m_yOffset[n] = y0;
            m_yMultiplier[n] = mult * 1000000.0;
        }
        return m_lastStatus >= 0;
    }
    // Families 1, 2, 4, 6, 7, 8, 10 and 12 to 19.
    const bool newer = TekNewHorizontal(f);
    // Families 1, 6 and 7 are not asked for a rate; they start with 1 ns and take the real
    // increment from the first channel that is on.
    if (TekIn(f, {2, 4, 8}) || newer) {
        if (!queryReal(newer ? "HORIZONTAL:SAMPLERATE?" : "HORIZONTAL:MAIN:SAMPLERATE?", &value) || !(value > 0.0))
            return false;
        takePeriod(1.0 / value);
    } else {
        m_sampleRate = 1000000000;
        m_samplePeriod = double(1e-9f);
    }
    char delay[kNumberReplyBytes] = {};
    if (!query(TekIn(f, {6, 7}) || newer ? "HORIZONTAL:DELAY:MODE?" : "HORIZONTAL:DELAY:STATE?", delay, sizeof delay))
        return false;
    // Replies of 0 and OFF, in any case, mean no delay. Otherwise the delay time replaces the
    // position in percent, since the percentage no longer tells where the trigger is.
    if (delay[0] != '0' && !TekStartsNoCase(delay, "OFF")) {
        if (!queryReal("HOR:DEL:TIM?", &value))
            return false;
        m_triggerPosition = -value - kTriggerDelayBase;
    } else {
        double p = 0.0, scale = 0.0;
        if (!queryReal(newer ? "HORIZONTAL:POSITION?" : "HOR:TRIG:POS?", &p) || !queryReal("HOR:SCA?", &scale))
            return false;
        // Same geometry as for the families above: 10 divisions, percent counted from the middle
        // of the record.
        m_triggerPosition = (p - 50.0) * (scale * 10.0) / 100.0 - kTriggerDelayBase;
    }
    m_channelMask = 0;
    for (int n = 0; n < channelsOn; ++n) {
        char state[kChannelStateBytes] = {};
        const QByteArray select = TekCommand("SELECT:CH%d?", n + 1);
        if (!query(select.constData(), state, sizeof state))
            break;
        // These models answer the first query of a channel state late: the second reply counts.
        if (f == 1 && !query(select.constData(), state, sizeof state))
            break;
        if (isOn(state)) {
            m_channelMask |= 1u << n;
            continue;
        }
        // A channel that is off gets zero samples and neutral scaling, so a reused buffer cannot
        // show its earlier curve.
        std::memset(m_samples.get() + size_t(n) * size_t(m_stride), 0, size_t(m_points));
        m_yOffset[n] = 0.0;
        m_yMultiplier[n] = 1000000.0;
    }
    const bool postOffset = TekPostOffsetFamily(f);
    bool first = true;
    for (int n = 0; n < channelsOn; ++n) {
        if (!(m_channelMask & (1u << n)))
            continue;
        const int c = n + 1;
        if (!write(TekCommand("DATA:SOURCE CH%d", c)))
            return false;
        if (first) {
            first = false;
            // Families 14 to 19 use the newer waveform words and 1, 6 and 7 the older. The others
            // get no query, because their period came from the sample rate above.
            const char *increment = f >= 14 ? "WFMOutpre:XINcr?" : TekIn(f, {1, 6, 7}) ? "WFMPRE:XINCR?" : nullptr;
            if (increment && (!queryReal(increment, &value) || !takePeriod(value)))
                return false;
        }
        double y0 = 0.0, mult = 0.0, offset = 0.0, position = 0.0, scale = 0.0;
        bool ok = true;
        // For the post-offset families all five queries must succeed, but only the multiplier, the
        // position and the scale enter the result.
        if (postOffset) {
            ok = queryReal(TekCommand("CH%d:OFFS?", c).constData(), &offset)
                 && queryReal(TekCommand("CH%d:POSition?", c).constData(), &position)
                 && queryReal("WFMOutpre:YMULT?", &mult)
                 && queryReal(TekCommand("CH%d:PROBEFunc:EXTAtten?", c).constData(), &value)
                 && queryReal(TekCommand("CH%d:SCAL?", c).constData(), &scale);
        } else if (f == 17 || f == 18) {
            ok = queryReal("WFMOUTPRE:YOFF?", &y0) && queryReal("WFMOutpre:YMULT?", &mult)
                 && queryReal(TekCommand("CH%d:POSition?", c).constData(), &value);
        } else {
            ok = queryReal("WFMPRE:YOFF?", &y0) && queryReal("WFMPRE:YMULT?", &mult);
        }
        if (!ok
            || !writeAll({postOffset ? "DATA:ENCDG RIBINARY;WIDTH 1" : "DATA:ENCDG RIBINARY;WIDTH 1;CURVE BLOCK",
                          "DATA:START 1"})
            || !readCurve(n, false))
            return false;
        subtractMidscale(n);
        // The vertical shift comes from the screen position here: 0.1 V per division and a
        // position of 2 divisions give 0.1 * 2 * -1000000 = -200000 microvolts. The offset in
        // codes is zeroed so that the shift is not applied twice.
        if (postOffset) {
            m_yOffset[n] = 0.0;
            m_yPostOffset[n] = scale * position * -1000000.0;
        } else {
            m_yOffset[n] = y0;
        }
        m_yMultiplier[n] = mult * 1000000.0;
    }
    return m_lastStatus >= 0;
}

// Multiplies both arguments by the sample size, 1 byte for format 1 and 8 otherwise, and treats
// negative ones as 0. The buffer is replaced only when it must grow, which discards its contents.
// A size beyond the int32 range allocates nothing and the present buffer is returned unchanged.
uint8_t *TekDso::allocateSamples(int a, int b)
{
    const int64_t need = int64_t(std::max(a, 0)) * std::max(b, 0) * (m_sampleFormat == 1 ? 1 : 8);
    if (need > m_capacity && need <= std::numeric_limits<int32_t>::max()) {
        m_samples.reset(new uint8_t[size_t(need)]());
        m_capacity = int32_t(need);
    }
    return m_samples.get();
}

// Steps by perChannelBytes, which equals the stride after a read in format 1. In format 0 the step
// is 8 times as long, so a buffer read as bytes fails the size test for the channels that would
// lie beyond it. Callers have to expect null.
const uint8_t *TekDso::channelSamples(int channel)
{
    const int64_t step = perChannelBytes();
    // Only a channel whose whole share lies inside the buffer.
    if (!m_samples || channel < 0 || channel >= std::max(channels(), 1) || (channel + 1) * step > m_capacity)
        return nullptr;
    return m_samples.get() + size_t(channel) * size_t(step);
}

// Other families get 0 even if the cache holds a value, because only the post-offset path of
// readWaveforms writes it.
double TekDso::yPostOffset(int channel)
{
    return channelOk(channel) && TekPostOffsetFamily(family()) ? m_yPostOffset[channel] : 0.0;
}

bool TekDso::setSampleFormat(int format)
{
    // Only formats 0 and 1 can be chosen; a refused one leaves the present format in place.
    if (format != 0 && format != 1)
        return false;
    m_sampleFormat = format;
    return true;
}

int TekDso::bytesPerSample()
{
    switch (m_sampleFormat) {
    case 0: return 8;
    case 2: return 2;
    case 3: return 4;
    default: return 1;
    }
}

// Asks the instrument each time and remembers a usable answer. Any failure gives 1.0, a direct
// probe, and leaves the remembered value alone.
double TekDso::probeAttenuation(int channel)
{
    if (!channelOk(channel))
        return 1.0;
    const int f = family();
    double value = 0.0;
    const bool direct = f == 0 || f == 1;
    if (!queryReal(TekCommand(direct ? "CH%d:PRObe?" : "CH%d:PROBE:GAIN?", channel + 1).constData(), &value))
        return 1.0;
    // Families 0 and 1 report the attenuation itself, the others the gain, which is its
    // reciprocal: a gain of 0.1 means a 10x probe. A gain of 0 becomes 0 and is turned down by the
    // test below.
    const double attenuation = direct ? value : (value != 0.0 ? 1.0 / value : 0.0);
    if (!(attenuation > 0.0) || !std::isfinite(attenuation))
        return 1.0;
    m_probeAttenuation[channel] = attenuation;
    return attenuation;
}

// The mirror of probeAttenuation: families 0 and 1 are sent the factor as a whole number, the
// others the gain, so 10 goes out as 0.100000. The result says that the arguments were acceptable,
// not that the write succeeded.
bool TekDso::setProbeAttenuation(int channel, double value)
{
    if (!channelOk(channel) || !(value > 0.0) || !std::isfinite(value))
        return false;
    const int f = family();
    // The limit of 1e9 keeps the conversion to int in range.
    if (f == 0 || f == 1)
        write(TekCommand("CH%d:PRObe ", channel + 1) + QByteArray::number(int(std::min(value, 1e9))));
    else
        write(TekCommand("CH%d:PRObe:GAIN ", channel + 1) + QString::asprintf("%f", 1.0 / value).toLatin1());
    return true;
}

// Tells whether the instrument answered; the label text itself is not kept. Families 0 and 1 are
// not asked and count as successful.
bool TekDso::queryChannelLabel(int channel)
{
    const int f = family();
    if (f == 0 || f == 1)
        return true;
    if (!channelOk(channel))
        return false;
    const bool named = TekIn(f, {3, 5, 9, 11}) || (f >= 14 && f <= 19);
    char label[kLabelBytes] = {};
    return query(TekCommand(named ? "CH%d:LABel:NAMe?" : "CH%d:LABel?", channel + 1).constData(), label, sizeof label);
}

// Adds the trigger input to the name, so an MDO3012 of family 13 reads "MDO3012,TrigIn @ CH2".
// Code that compares names with the model table has to allow for this suffix.
bool TekDso::modelName(QString *name)
{
    const bool known = VisaStackDso::modelName(name);
    if (known && name)
        *name += QLatin1String(TriggerInputNote(family()));
    return known;
}

// Converts each code as a signed byte, subtracts the offset in codes and then scales: byte 224 is
// -32, and with an offset of 8 and a multiplier of 40000 it gives -1600000 microvolts. It also
// talks to the instrument, so the session must still be usable.
void TekDso::computeChannelExtremes()
{
    keepByteExtremes(
        [this](int n) {
            // Gives null for a channel whose share does not lie wholly inside the buffer, for
            // example before the first read.
            return m_samples && int64_t(n + 1) * m_stride <= m_capacity ? m_samples.get() + size_t(n) * size_t(m_stride)
                                                                         : nullptr;
        },
        [this](int n, uint8_t code) { return SaturatedSample((double(int8_t(code)) - m_yOffset[n]) * m_yMultiplier[n]); });
    // Refreshes the remembered probe attenuation of every channel, one query each; the returned
    // values are not needed here.
    for (int n = 0; n < channels(); ++n)
        probeAttenuation(n);
}
