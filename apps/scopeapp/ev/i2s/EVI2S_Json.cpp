// The "I2S" section of the EV JSON file: what EVI2S_Struct writes into the root object and how it
// reads it back. Patterns are as wide as the data words, held to the 32 bits of the record.
#include "apps/scopeapp/ev/EvLimitGroups.h"
#include "apps/scopeapp/ev/i2s/EVI2S_Struct.h"

#include "common/triggers/BitPattern.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <type_traits>

using jx::triggers::BitPattern;
using namespace i2sev;

namespace {

// The codes 0, 1 and 2 are also the indexes of the lines in stLines, so the order here must stay
// that of the records.
const EVWord kLabels[] = {{"SCK", 0}, {"WS", 1}, {"SD", 2}};
const EVWord kModes[] = {{"I2S", 0}, {"Left Justified", 1}, {"PCM", 2}, {"TDM", 3}};
const EVWord kBitOrders[] = {{"MSB first", 0}, {"LSB first", 1}};
// These codes fill the low three bits of ucMethod, so a method beyond 7 would not fit.
const EVWord kMethods[] = {{"Data Match", 0}, {"Rising", 1}, {"Falling", 2}, {"Glitch", 3}, {"Mute", 4}, {"Clip", 5}};
// The codes have a gap: 1 has no word, so a record that holds channel 1 cannot be exported.
const EVWord kChannels[] = {{"Both", 2}, {"Left", 0}, {"Right", 3}};
// Codes 0 to 3 compare with one pattern, 4 and 5 with a lower and an upper bound. Both readJson
// and writeJson branch on that split.
const EVWord kCompares[] = {{"Equal", 0},     {"Not equal", 1}, {"Greater than", 2},
                            {"Less than", 3}, {"In range", 4},  {"Out range", 5}};
const EVWord kFreqNames[] = {{"f_SCK", 0}};
// The twelve codes run from 0 to 11, as many as timeLimit has rows.
const EVWord kTimeNames[] = {{"t_HC", 0},       {"t_LC", 1},       {"t_R", 2},     {"t_F", 3},
                             {"t_d_SCKWS", 4},  {"t_d_SCKSD", 5},  {"t_duty_SCK", 6}, {"t_s_WS", 7},
                             {"t_h_WS", 8},     {"t_duty_WS", 9},  {"t_s_SD", 10}, {"t_h_SD", 11}};
const EVWord kVoltNames[] = {{"V_Low", 0}, {"V_High", 1}};

using Alloc = rapidjson::Document::AllocatorType;

bool isInteger(const rapidjson::Value &v)
{
    return v.IsInt64() || v.IsUint64();
}

// Call it only after isInteger has said yes. A negative number comes back as its two's complement
// bits, so -1 gives all ones, and callers cut the result to the width of their field.
uint64_t integerBits(const rapidjson::Value &v)
{
    return v.IsInt64() ? uint64_t(v.GetInt64()) : v.GetUint64();
}

// A section key whose value is no object counts as absent.
const rapidjson::Value *section(const rapidjson::Value *parent, const char *key)
{
    // A null parent gives null, which lets readJson chain nested lookups without testing each
    // level.
    const rapidjson::Value *v = parent ? EVJsonMember(*parent, key) : nullptr;
    return v && v->IsObject() ? v : nullptr;
}

} // namespace

// Reads general, specification, decode and trigger in that order, because later parts use earlier
// results: the pattern width needs the data bits, the period needs the data rate. Fields are
// written as they are read, so a false return can leave the records partly filled.
bool EVI2S_Struct::readJson(const rapidjson::Value &root)
{
    const rapidjson::Value *validation = section(&root, "validation");
    const rapidjson::Value *generalObj = section(validation, "general");
    const auto general = [generalObj](const char *key) { return generalObj ? EVJsonMember(*generalObj, key) : nullptr; };
    if (!importDefaultsAndVoltage(generalObj, 3300000))
        return false;
    EV_I2S_LIMITS &l = *pLimits;
    EV_I2S_DECODE &d = *pDecode;
    EV_I2S_TRIGGER &t = *pTrigger;
    // Half the working voltage, 1650000 µV for 3300000. It is taken after
    // importDefaultsAndVoltage, which has to run first, and endImport receives it with the lines.
    const int64_t threshold = d.workingVoltage / 2;
    const rapidjson::Value *rate = general("dataRate");
    // No key gives 2500000 and a value that is not an integer gives 0. An integer keeps its low 32
    // bits, read as signed, so 3000000000 turns into -1294967296 and later yields no period.
    d.dataRate = !rate ? 2500000 : isInteger(*rate) ? int64_t(int32_t(uint32_t(integerBits(*rate)))) : 0;
    uint8_t mode = 0;
    if (!readEnumByte(general("mode"), kModes, mode, false))
        return false;
    d.mode = mode;
    // The frame flag is derived from the mode, set for PCM and TDM and cleared otherwise, while
    // the other flag bits stay as they are.
    d.ucFlags = uint8_t((d.ucFlags & ~kFrameMode) | (mode == 2 || mode == 3 ? kFrameMode : 0));

    const EVWordMap names[3] = {kFreqNames, kTimeNames, kVoltNames};
    if (!EVImportLimitGroups(*this, section(validation, "specification"), names,
                             [&l] { l.ucFlags |= kCustomLimits; }, l))
        return false;

    const rapidjson::Value *decode = section(&root, "decode");
    uint8_t order = 0;
    if (!readEnumByte(decode ? EVJsonMember(*decode, "bitOrder") : nullptr, kBitOrders, order, false))
        return false;
    d.ucFlags = uint8_t((d.ucFlags & ~kLsbFirst) | (order ? kLsbFirst : 0));
    // A count of 0 or no whole number reads as one data bit.
    const rapidjson::Value *bits = decode ? EVJsonMember(*decode, "dataBits") : nullptr;
    uint8_t dataBits = 15;
    // The cast keeps the low eight bits, so 256 becomes 0 and ends as one data bit.
    if (bits)
        dataBits = isInteger(*bits) ? uint8_t(integerBits(*bits)) : 0;
    // Zero is raised to 1 before the subtraction, which would otherwise wrap to 255 in the byte.
    if (dataBits == 0)
        dataBits = 1;
    d.dataBitsMinus1 = uint8_t(dataBits - 1);
    const int width = patternWidth(d.dataBitsMinus1);

    const rapidjson::Value *trigger = section(&root, "trigger");
    const auto member = [](const rapidjson::Value *o, const char *key) { return o ? EVJsonMember(*o, key) : nullptr; };
    uint8_t method = 0, channel = 2, compare = 0;
    if (!readEnumByte(member(trigger, "method"), kMethods, method, false) ||
        !readEnumByte(member(trigger, "channel"), kChannels, channel, false))
        return false;
    const rapidjson::Value *duration = member(trigger, "duration");
    // The record holds frames minus one: 1 is stored as 0 and 65536 as 65535. A missing or
    // non-integer duration gives 0xFFFF, the longest, and so does 0, since the subtraction wraps.
    t.durationMinus1 = duration && isInteger(*duration) ? uint16_t(integerBits(*duration) - 1) : 0xFFFF;
    const rapidjson::Value *pattern = section(trigger, "pattern");
    if (pattern && !readEnumByte(EVJsonMember(*pattern, "compareMethod"), kCompares, compare, false))
        return false;
    // Returns false and leaves value and mask alone when the key is absent, so the caller can keep
    // its defaults.
    const auto text = [&](const char *key, uint32_t &value, uint32_t &mask) {
        const rapidjson::Value *v = member(pattern, key);
        if (!v)
            return false;
        EVReadPattern(v->IsString() ? v->GetString() : "", width, value, mask);
        return true;
    };
    // Without a pattern the record compares with 0 on every bit, since a set mask bit means
    // compared.
    t.value = t.upperValue = 0;
    t.valueMask = t.upperMask = 0xFFFFFFFFu;
    // A single pattern goes into both bounds, so the upper words never hold something unrelated to
    // the value.
    if (pattern && compare <= 3) {
        uint32_t value = 0, mask = 0;
        if (text("value", value, mask)) {
            t.value = t.upperValue = value;
            t.valueMask = t.upperMask = mask;
        }
    } else if (pattern) {
        uint32_t value = 0, mask = 0;
        if (text("lowerValue", value, mask))
            t.value = value;
        if (text("upperValue", value, mask)) {
            t.upperValue = value;
            t.valueMask = t.upperMask = mask;
        }
    }
    // Data Match, Right and In range pack as 0 + (3 << 3) + (4 << 5) = 0x98.
    t.ucMethod = methodByte(method, channel, compare);

    // A data rate of 0 has no bit period; 0 marks it.
    const uint64_t period = d.dataRate > 0 ? uint64_t(1e12 / double(d.dataRate)) : 0;
    // The period is in picoseconds: 2500000 bit/s gives 400000. A negative rate gives 0 just as a
    // rate of 0 does.
    return endImport(root, kLabels, stLines, 3, threshold, validation,
                     {500, 250000000, 3, 7, 1000000, -3.5, -40}, period);
}

// Looks up the words before it adds anything, then builds each section and hands validation to
// endExport with the limit groups.
bool EVI2S_Struct::writeJson(rapidjson::Document &document)
{
    const EV_I2S_LIMITS &l = *pLimits;
    const EV_I2S_DECODE &d = *pDecode;
    const EV_I2S_TRIGGER &t = *pTrigger;
    // A lookup can fail for a mode above 3, a method or compare code of 6 or 7, or channel 1.
    const char *modeWord = EVWordMap(kModes).word(d.mode);
    const char *methodWord = EVWordMap(kMethods).word(method(t.ucMethod));
    const char *channelWord = EVWordMap(kChannels).word(channel(t.ucMethod));
    const char *compareWord = EVWordMap(kCompares).word(compare(t.ucMethod));
    // A code without a word would not read back.
    if (!beginExport(document, modeWord && methodWord && channelWord && compareWord, "I2S", kLabels, stLines, 3))
        return false;
    Alloc &a = document.GetAllocator();

    rapidjson::Value decode(rapidjson::kObjectType);
    // StringRef stores the pointer without copying, which works here because string literals
    // outlive the document.
    decode.AddMember("bitOrder", rapidjson::StringRef((d.ucFlags & kLsbFirst) ? "LSB first" : "MSB first"), a);
    decode.AddMember("dataBits", int(d.dataBitsMinus1) + 1, a);
    // AddMember moves the value and leaves decode null, so its members must be added before this
    // call.
    document.AddMember("decode", decode, a);

    rapidjson::Value trigger(rapidjson::kObjectType);
    trigger.AddMember("method", rapidjson::StringRef(methodWord), a);
    trigger.AddMember("channel", rapidjson::StringRef(channelWord), a);
    const int m = method(t.ucMethod);
    // Rising, Falling and Glitch write no duration, and readJson then stores 0xFFFF for them.
    if (m == 0 || m == 4 || m == 5)
        trigger.AddMember("duration", unsigned(t.durationMinus1) + 1, a);
    rapidjson::Value pattern(rapidjson::kObjectType);
    pattern.AddMember("compareMethod", rapidjson::StringRef(compareWord), a);
    const int width = patternWidth(d.dataBitsMinus1);
    // The keys must follow the same split as in readJson, which looks for value up to code 3 and
    // for the two bounds from 4 on.
    if (compare(t.ucMethod) >= 4) {
        pattern.AddMember("lowerValue", EVJsonText(EVPatternText(t.value, t.valueMask, width), a), a);
        pattern.AddMember("upperValue", EVJsonText(EVPatternText(t.upperValue, t.upperMask, width), a), a);
    } else {
        pattern.AddMember("value", EVJsonText(EVPatternText(t.value, t.valueMask, width), a), a);
    }
    trigger.AddMember("pattern", pattern, a);
    document.AddMember("trigger", trigger, a);

    rapidjson::Value validation(rapidjson::kObjectType);
    rapidjson::Value generalObj(rapidjson::kObjectType);
    generalObj.AddMember("workingVoltage", EVJsonLimitFromBase(d.workingVoltage, 1000), a);
    generalObj.AddMember("dataRate", d.dataRate, a);
    generalObj.AddMember("mode", rapidjson::StringRef(modeWord), a);
    validation.AddMember("general", generalObj, a);
    writeClockCount(validation, a);
    return endExport(document, validation, EVWriteLimitGroups("f_SCK", l, kTimeNames, kVoltNames, a));
}
