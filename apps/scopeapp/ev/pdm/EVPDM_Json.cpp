// The "PDM" section of the EV JSON file: what EVPDM_Struct writes into the root object and how it
// reads it back. The clock travels as its kilohertz text, the audio output as a decimation rate
// or an audio frequency.
#include "apps/scopeapp/ev/EvLimitGroups.h"
#include "apps/scopeapp/ev/pdm/EVPDM_Struct.h"

#include <cstring>
#include <string>
#include <type_traits>

namespace {

const EVWord kLabels[] = {{"CLK", 0}, {"DATA", 1}};
// The code is the clock itself in hertz, so a word is found on export only for an exact match:
// 876000 gives "876", while the constructor's 300000 has no entry.
const EVWord kClocks[] = {{"256", 256000},     {"384", 384000},     {"512", 512000},     {"768", 768000},
                          {"876", 876000},     {"1024", 1024000},   {"1152", 1152000},   {"1536", 1536000},
                          {"2048", 2048000},   {"2304", 2304000},   {"3072", 3072000},   {"4096", 4096000},
                          {"4608", 4608000},   {"6144", 6144000},   {"8192", 8192000},   {"9216", 9216000},
                          {"12288", 12288000}, {"16384", 16384000}, {"18432", 18432000}, {"24576", 24576000}};
// Here the code is the position in the list, not the rate: "x64" is 4 and "x256" is 8. A new rate
// must go at the end, or stored indexes change their meaning.
const EVWord kDecimations[] = {{"x16", 0},  {"x24", 1},  {"x32", 2},  {"x48", 3},   {"x64", 4},
                               {"x96", 5},  {"x128", 6}, {"x192", 7}, {"x256", 8},  {"x384", 9},
                               {"x512", 10}, {"x1024", 11}, {"x2048", 12}};
// The code is the kilohertz number and must fit the uint8_t audioFrequency, so 192 still fits and
// 44.1 cannot be expressed.
const EVWord kAudio[] = {{"8", 8}, {"16", 16}, {"24", 24}, {"32", 32}, {"48", 48}, {"96", 96}, {"192", 192}};
const EVWord kModes[] = {{"Latch On Rise Only", 0}, {"Latch On Fall Only", 1}, {"Stereo", 2}};
const EVWord kFreqNames[] = {{"f_CLK", 0}};
// Each code is both the row in timeLimit and the bit in the three time masks: t_rCL is row 2, bit
// 2.
const EVWord kTimeNames[] = {{"t_LOW", 0}, {"t_HIGH", 1}, {"t_rCL", 2}, {"t_fCL", 3},
                             {"t_rDD", 4}, {"t_fDD", 5},  {"t_rDV", 6}, {"t_fDV", 7}};
const EVWord kVoltNames[] = {{"V_ClkLow", 0}, {"V_ClkHigh", 1}, {"V_DataLow", 2}, {"V_DataHigh", 3}};

using Alloc = rapidjson::Document::AllocatorType;

// Passes a null parent on as null, so lookups can be chained through absent sections and end in an
// absent key.
const rapidjson::Value *member(const rapidjson::Value *o, const char *key)
{
    return o ? EVJsonMember(*o, key) : nullptr;
}

} // namespace

const EVWordMap &PdmClockWords()
{
    static const EVWordMap words(kClocks);
    return words;
}

// Starts from SetDefaults and overwrites what the JSON decides. A value of the wrong type ends the
// read with false, and what was read up to then stays in the object.
bool EVPDM_Struct::readJson(const rapidjson::Value &root)
{
    SetDefaults();
    EV_PDM_LIMITS &l = *pLimits;
    EV_PDM_DECODE &d = *pDecode;
    const rapidjson::Value *validation = EVJsonMember(root, "validation");
    const rapidjson::Value *generalObj = member(validation, "general");

    // An absent workingVoltage means 3.3 V here, not the 1.8 V that SetDefaults has just set.
    int64_t voltage = 3300000;
    if (!readWorkingVoltage(generalObj, voltage))
        return false;
    d.workingVoltage = voltage;
    // Half the working voltage: 1200 mV is 1200000 µV and gives 600000 µV. Only lines named in the
    // JSON take it; a line left out keeps 1600000.
    const int64_t threshold = voltage / 2;
    int64_t clock = 3072000;
    // The value set beforehand survives an absent key and an unknown text: "3000" leaves 3072000.
    // A number in place of text fails.
    if (!readEnumWide(member(generalObj, "clockSpeed"), kClocks, clock, false))
        return false;
    d.clockFrequency = clock;

    // The order is frequency, time, voltage, as in EV_PDM_LIMITS. With no specification,
    // customLimits stays 0.
    const EVWordMap names[3] = {kFreqNames, kTimeNames, kVoltNames};
    if (!EVImportLimitGroups(*this, member(validation, "specification"), names, [&l] { l.customLimits = 1; }, l))
        return false;

    const rapidjson::Value *decode = EVJsonMember(root, "decode");
    const rapidjson::Value *audio = member(decode, "audioSettings");
    const rapidjson::Value *rate = member(audio, "decimationRate");
    const rapidjson::Value *frequency = member(audio, "frequency");
    // decimationRate is looked at first, so when both keys are present the frequency is not even
    // read.
    if (rate) {
        uint8_t index = 4;
        if (!readEnumByte(rate, kDecimations, index, false))
            return false;
        d.decimationIndex = index;
        d.byAudioFrequency = 0;
    } else if (frequency) {
        // An unknown text such as "44.1" keeps this 48, and the output still counts as given by
        // frequency.
        uint8_t khz = 48;
        if (!readEnumByte(frequency, kAudio, khz, false))
            return false;
        d.audioFrequency = khz;
        d.byAudioFrequency = 1;
    } else {
        // With neither key the result is x16, index 0, not the x64 of SetDefaults.
        d.decimationIndex = 0;
        d.byAudioFrequency = 0;
    }
    uint8_t mode = 2;
    if (!readEnumByte(member(decode, "mode"), kModes, mode, false))
        return false;
    d.mode = mode;

    // Picoseconds, cut to a whole number: 3072000 Hz gives 325520. The test for zero keeps the
    // division defined.
    const uint64_t period = d.clockFrequency > 0 ? uint64_t(1e12 / double(d.clockFrequency)) : 0;
    return endImport(root, kLabels, stLines, 2, threshold, validation,
                     {500, 500000000, 3, 7, 1000000, -3.5, -40}, period);
}

// Looks up every word before touching the document, so a missing one is known before the sections
// are built.
bool EVPDM_Struct::writeJson(rapidjson::Document &document)
{
    const EV_PDM_LIMITS &l = *pLimits;
    const EV_PDM_DECODE &d = *pDecode;
    const char *modeWord = EVWordMap(kModes).word(d.mode);
    const char *rateWord = EVWordMap(kDecimations).word(d.decimationIndex);
    const char *audioWord = EVWordMap(kAudio).word(d.audioFrequency);
    const char *clockWord = PdmClockWords().word(d.clockFrequency);
    // A code without a word would not read back.
    const bool words =
        modeWord && clockWord && !(d.byAudioFrequency == 0 && !rateWord) && !(d.byAudioFrequency == 1 && !audioWord);
    if (!beginExport(document, words, "PDM", kLabels, stLines, 2))
        return false;
    Alloc &a = document.GetAllocator();

    rapidjson::Value decode(rapidjson::kObjectType);
    // StringRef keeps the pointer without copying the text, so each word must outlive the
    // document.
    decode.AddMember("mode", rapidjson::StringRef(modeWord), a);
    // Any byAudioFrequency above 1 leaves audioSettings out, and no rate or audio word is required
    // for it.
    if (d.byAudioFrequency <= 1) {
        rapidjson::Value audio(rapidjson::kObjectType);
        if (d.byAudioFrequency == 0)
            audio.AddMember("decimationRate", rapidjson::StringRef(rateWord), a);
        else
            audio.AddMember("frequency", rapidjson::StringRef(audioWord), a);
        decode.AddMember("audioSettings", audio, a);
    }
    document.AddMember("decode", decode, a);

    rapidjson::Value validation(rapidjson::kObjectType);
    rapidjson::Value generalObj(rapidjson::kObjectType);
    // Microvolts to millivolts: 1800000 is written as 1800.0.
    generalObj.AddMember("workingVoltage", EVJsonLimitFromBase(d.workingVoltage, 1000), a);
    generalObj.AddMember("clockSpeed", rapidjson::StringRef(clockWord), a);
    validation.AddMember("general", generalObj, a);
    writeClockCount(validation, a);
    return endExport(document, validation, EVWriteLimitGroups("f_CLK", l, kTimeNames, kVoltNames, a));
}
