// The "MIPI SPMI" section of the EV JSON file: what EVSPMI_Struct writes into the root object and
// how it reads it back.
#include "apps/scopeapp/ev/EvLimitGroups.h"
#include "apps/scopeapp/ev/spmi/EVSPMI_Struct.h"

#include "common/triggers/BitPattern.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <type_traits>

using jx::triggers::BitPattern;
using namespace spmiev;

namespace {

const EVWord kLabels[] = {{"SCLK", 0}, {"SDATA", 1}};
// The numbers are the stored version values and equal the indexes of the General page's version
// list, so the two must change together.
const EVWord kVersions[] = {{"1.0", 0}, {"2.0", 1}};
const EVWord kDeviceTypes[] = {{"High Speed Device", 0}, {"Low Speed Device", 1}};
const EVWord kFreqNames[] = {{"f_SCLK", 0}};
// The numbers are row positions within the timing limits; a name given another number would read
// and write a different row.
const EVWord kTimeNames[] = {{"t_SCLKOH", 0}, {"t_SCLKOL", 1}, {"t_SCLKOTR", 2}, {"t_SDATAOTR", 3},
                             {"t_D", 4},      {"t_S", 5},      {"t_H", 6}};
const EVWord kVoltNames[] = {{"V_L", 0}, {"V_H", 1}};

using Alloc = rapidjson::Document::AllocatorType;

// Each word's number is used by readJson as a row index into CommandTypes(), so the words are
// built from that table and not listed a second time.
const EVWordMap &commandWords()
{
    return EVRowNameWords<CommandType, CommandTypes, kCommandTypes>();
}

// Passes a null object on as null, so nested lookups can be chained without testing whether each
// outer section is present.
const rapidjson::Value *member(const rapidjson::Value *o, const char *key)
{
    return o ? EVJsonMember(*o, key) : nullptr;
}

// A whole number of the range, or nothing: false for a number outside it (or another value when
// only numbers are taken).
bool wholeInRange(const rapidjson::Value &v, int64_t lo, int64_t hi, int64_t &out)
{
    if (v.IsInt64()) {
        out = v.GetInt64();
        return out >= lo && out <= hi;
    }
    // A value that is no whole number, such as a string or 1.5, is taken as 0 and accepted. A
    // whole number too large for int64 is refused.
    return !v.IsUint64() ? (out = 0, true) : false;
}

} // namespace

// Reads the general part first, then the limits, the version and the trigger, and leaves the lines
// and the closing work to endImport. Values go into the blocks as they are read, so after a false
// return the earlier ones are already replaced. Keys tested with a plain "if" may be absent, and
// the field then keeps what it held.
bool EVSPMI_Struct::readJson(const rapidjson::Value &root)
{
    const rapidjson::Value *validation = EVJsonMember(root, "validation");
    const rapidjson::Value *generalObj = member(validation, "general");
    if (!importDefaultsAndVoltage(generalObj, 1800000))
        return false;
    EV_SPMI_LIMITS &l = *pLimits;
    EV_SPMI_DECODE &d = *pDecode;
    EV_SPMI_TRIGGER &t = *pTrigger;
    // Taken after the voltage import above, so it is half of the voltage now in force: 1800000
    // gives 900000.
    const int64_t threshold = d.workingVoltage / 2;
    const rapidjson::Value *filterOn = member(generalObj, "addressFilterEnabled");
    d.addressFilterEnabled = filterOn && filterOn->IsBool() && filterOn->GetBool() ? 1 : 0;
    // A value out of its range fails the read with the code of a bad word.
    int64_t v = 0;
    if (const rapidjson::Value *type = member(generalObj, "addressFilterType")) {
        if (!wholeInRange(*type, 0, 1, v)) {
            iLastError = kEVJsonBadWord;
            return false;
        }
        d.addressFilterType = uint8_t(v);
    }
    // Stricter than the type above: a value that is no whole number fails here and is not turned
    // into 0. The full 16 bits are accepted, although the General page shows just the low four.
    if (const rapidjson::Value *value = member(generalObj, "addressFilterValue")) {
        if (!value->IsInt64() || value->GetInt64() < 0 || value->GetInt64() > 65535) {
            iLastError = kEVJsonBadWord;
            return false;
        }
        d.addressFilterValue = uint16_t(value->GetInt64());
    }
    // Without the tag, the General page would ignore the filter fields just read.
    d.decodeTag = kDecodeTag;
    // The mask has one bit per signal, so 1 to 3 are the useful values; 0 would test nothing and
    // is refused.
    if (const rapidjson::Value *mask = member(generalObj, "testSignalMask")) {
        if (!mask->IsInt64() || mask->GetInt64() < 1 || mask->GetInt64() > 3) {
            iLastError = kEVJsonBadWord;
            return false;
        }
        d.testSignalMask = uint8_t(mask->GetInt64());
    }
    uint8_t lowSpeed = 0;
    if (!readEnumByte(member(generalObj, "deviceType"), kDeviceTypes, lowSpeed, false))
        return false;
    // Changes the device bit alone and leaves the custom flag to the limit import below.
    l.ucFlags = uint8_t((l.ucFlags & ~kLowSpeedDevice) | (lowSpeed ? kLowSpeedDevice : 0));

    const EVWordMap names[3] = {kFreqNames, kTimeNames, kVoltNames};
    // The callback marks the limits as custom. That flag keeps the General page's store from
    // replacing the voltage limits with those derived from the working voltage.
    if (!EVImportLimitGroups(*this, member(validation, "specification"), names, [&l] { l.ucFlags |= kCustomLimits; },
                             l))
        return false;

    uint8_t version = 1;
    if (!readEnumByte(member(EVJsonMember(root, "decode"), "version"), kVersions, version, false))
        return false;
    d.version = version;

    const rapidjson::Value *trigger = EVJsonMember(root, "trigger");
    int32_t type = 0;
    if (!readEnumInt(member(trigger, "commandSequence"), commandWords(), type, false))
        return false;
    // The row supplies code and mask together: "Reset" gives 0x10 with 0xFF, "Register Write"
    // gives 0x40 with 0xE0.
    t.commandCode = CommandTypes()[type].code;
    t.commandMask = CommandTypes()[type].mask;
    if (const rapidjson::Value *s = member(trigger, "slaveAddress"))
        if (s->IsString())
            EVReadPattern(s->GetString(), 4, t.slaveAddressValue, t.slaveAddressMask);
    if (const rapidjson::Value *s = member(trigger, "registerAddress"))
        if (s->IsString())
            EVReadPattern(s->GetString(), 16, t.registerAddressValue, t.registerAddressMask);
    if (const rapidjson::Value *data = member(trigger, "data")) {
        if (data->IsArray()) {
            // Register 0 Write, code 0x80, carries seven data bits and the other commands whole
            // bytes. Entries past the sixteenth are ignored, and one that is no string leaves its
            // byte as it was.
            const int width = t.commandCode == 0x80 ? 7 : 8;
            for (rapidjson::SizeType i = 0; i < data->Size() && i < 16; ++i)
                if ((*data)[i].IsString())
                    EVReadPattern((*data)[i].GetString(), width, t.dataValue[i], t.dataMask[i]);
        }
    }

    // In picoseconds, by integer division: 66666 for 15 MHz and 38461 for 26 MHz, matching what
    // the General page stores.
    const uint64_t period = 1000000000000ull / (lowSpeed ? 15000000ull : 26000000ull);
    return endImport(root, kLabels, stLines, 2, threshold, validation,
                     {1000, 500000000, 3, 7, 1000000, -3.5, 40}, period);
}

bool EVSPMI_Struct::writeJson(rapidjson::Document &document)
{
    const EV_SPMI_LIMITS &l = *pLimits;
    const EV_SPMI_DECODE &d = *pDecode;
    const EV_SPMI_TRIGGER &t = *pTrigger;
    const char *version = EVWordMap(kVersions).word(d.version);
    if (!beginExport(document, version, "MIPI SPMI", kLabels, stLines, 2))
        return false;
    Alloc &a = document.GetAllocator();
    rapidjson::Value decode(rapidjson::kObjectType);
    // StringRef keeps the pointer and copies nothing, so the word must outlive the document; the
    // words of the constant tables do.
    decode.AddMember("version", rapidjson::StringRef(version), a);
    // AddMember moves the value into the document and leaves the local one null, so each object
    // must be complete before it is added.
    document.AddMember("decode", decode, a);

    rapidjson::Value trigger(rapidjson::kObjectType);
    // A code and mask pair that matches no row gives a negative number, and the command is then
    // left out of the section.
    const int type = CommandTypeOf(t.commandCode, t.commandMask);
    if (type >= 0)
        trigger.AddMember("commandSequence", rapidjson::StringRef(CommandTypes()[type].name), a);
    trigger.AddMember("slaveAddress", EVJsonText(EVPatternText(t.slaveAddressValue, t.slaveAddressMask, 4), a), a);
    trigger.AddMember("registerAddress",
                      EVJsonText(EVPatternText(t.registerAddressValue, t.registerAddressMask, 16), a), a);
    rapidjson::Value data(rapidjson::kArrayType);
    // Recognizes the seven-bit command by its position, so Register 0 Write has to stay the last
    // row of the table.
    const int width = type == kCommandTypes - 1 ? 7 : 8;
    for (int i = 0; i < 16; ++i)
        data.PushBack(EVJsonText(EVPatternText(t.dataValue[i], t.dataMask[i], width), a), a);
    trigger.AddMember("data", data, a);
    document.AddMember("trigger", trigger, a);

    rapidjson::Value validation(rapidjson::kObjectType);
    rapidjson::Value generalObj(rapidjson::kObjectType);
    generalObj.AddMember("workingVoltage", EVJsonLimitFromBase(d.workingVoltage, 1000), a);
    generalObj.AddMember("deviceType",
                         rapidjson::StringRef((l.ucFlags & kLowSpeedDevice) ? "Low Speed Device" : "High Speed Device"),
                         a);
    generalObj.AddMember("addressFilterEnabled", d.addressFilterEnabled != 0, a);
    generalObj.AddMember("addressFilterType", int(d.addressFilterType), a);
    generalObj.AddMember("addressFilterValue", int(d.addressFilterValue), a);
    generalObj.AddMember("testSignalMask", int(d.testSignalMask), a);
    validation.AddMember("general", generalObj, a);
    writeClockCount(validation, a);
    return endExport(document, validation, EVWriteLimitGroups("f_SCLK", l, kTimeNames, kVoltNames, a));
}
