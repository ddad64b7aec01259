// The "MIPI RFFE" section of the EV JSON file: what EVRFFE_Struct writes into the root object
// and how it reads it back. The time items written are the rows that apply to the test point,
// the read operation and the frequency range; the reader finds items by name.
#include "apps/scopeapp/ev/EvLimitGroups.h"
#include "apps/scopeapp/ev/rffe/EVRFFE_Struct.h"

#include "common/triggers/BitPattern.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

using jx::triggers::BitPattern;
using namespace rffeev;

namespace {

const EVWord kLabels[] = {{"SCLK", 0}, {"SDATA", 1}};
const EVWord kRanges[] = {{"Standard Frequency Range", 0},
                          {"Standard Frequency Range - 1/2 Sub-Rate", 1},
                          {"Extended Frequency Range", 2},
                          {"Extended Frequency Range - 1/2 Sub-Rate", 3}};
const EVWord kTestPoints[] = {{"BOM", 1}, {"non-BOM", 0}};
const EVWord kReadOperations[] = {{"Read", 0}, {"sRead", 1}};
const EVWord kFreqNames[] = {{"f_SCLK", 0}};
const EVWord kTimeNames[] = {
    {"t_SCLKOH", 0},        {"t_SCLKOL", 1},         {"t_SCLKOTR", 2},          {"t_SCLKIH", 3},
    {"t_SCLKIL", 4},        {"t_SCLKITR", 5},        {"t_SKEW_M", 6},           {"t_SDATAOTR_M", 7},
    {"t_PD_S_Rd", 8},       {"t_SDATAOTR_S_Rd", 9},  {"t_PD_S_sR", 10},         {"t_SDATAOTR_S_sR", 11},
    {"t_SU_M_Rd", 12},      {"t_H_M_Rd", 13},        {"t_SU_M_sR", 14},         {"t_H_M_sR", 15},
    {"t_SU_S", 16},         {"t_H_S", 17},           {"t_SCLKOH_HSDR", 18},     {"t_SCLKOL_HSDR", 19},
    {"t_SCLKOTR_HSDR", 20}, {"t_SCLKIH_HSDR", 21},   {"t_SCLKIL_HSDR", 22},     {"t_SCLKITR_HSDR", 23},
    {"t_PD_S_Rd_HSDR", 24}, {"t_SDATAOTR_S_Rd_HSDR", 25}, {"t_PD_S_sR_HSDR", 26}, {"t_SDATAOTR_S_sR_HSDR", 27},
    {"t_SU_M_Rd_HSDR", 28}, {"t_H_M_Rd_HSDR", 29},   {"t_SU_M_sR_HSDR", 30},    {"t_H_M_sR_HSDR", 31}};
const EVWord kVoltNames[] = {{"V_Low", 0}, {"V_High", 1}};

// The written order of the time items: per test point the rows always tested, then those of
// Read, then those of sRead.
const int kTimeOrder[] = {0, 1, 2, 6, 7, 18, 19, 20, 12, 13, 28, 29, 14, 15, 30, 31,
                          3, 4, 5, 16, 17, 21, 22, 23, 8, 9, 24, 25, 10, 11, 26, 27};

using Alloc = rapidjson::Document::AllocatorType;

const EVWordMap &commandWords()
{
    static const EVWord *words = [] {
        static EVWord w[kCommandTypes];
        for (int i = 0; i < kCommandTypes; ++i)
            w[i] = {CommandTypes()[i].name, i};
        return w;
    }();
    static const EVWordMap map = [] {
        EVWordMap m;
        m.words = words;
        m.count = kCommandTypes;
        return m;
    }();
    return map;
}

int64_t integerOf(const rapidjson::Value &v)
{
    if (v.IsInt64())
        return v.GetInt64();
    if (v.IsUint64())
        return int64_t(v.GetUint64());
    return 0;
}

void readPattern(const char *text, int width, uint8_t &value, uint8_t &mask)
{
    BitPattern p;
    p.length = width;
    std::memset(p.characters, 'X', sizeof p.characters);
    p.fromText(text); // a rejected text leaves the pattern all don't-care
    value = mask = 0;
    for (int i = 0; i < width; ++i) {
        const char c = p.characters[i];
        value = uint8_t(value << 1 | (c == '1' ? 1 : 0));
        mask = uint8_t(mask << 1 | (c == 'X' ? 0 : 1));
    }
}

std::string patternText(uint8_t value, uint8_t mask, int width)
{
    BitPattern p;
    p.length = width;
    for (int i = 0; i < width; ++i) {
        const int bit = width - 1 - i;
        p.characters[i] = !((mask >> bit) & 1) ? 'X' : ((value >> bit) & 1) ? '1' : '0';
    }
    char out[BitPattern::kMaxLength + 2] = {};
    p.toText(out, 16);
    return out;
}

rapidjson::Value textValue(const std::string &s, Alloc &a)
{
    return rapidjson::Value(s.c_str(), rapidjson::SizeType(s.size()), a);
}

} // namespace

bool EVRFFE_Struct::readJson(const rapidjson::Value &root)
{
    SetDefaults();
    EV_RFFE_LIMITS &l = *pLimits;
    EV_RFFE_DECODE &d = *pDecode;
    EV_RFFE_TRIGGER &t = *pTrigger;
    const rapidjson::Value *validation = EVJsonMember(root, "validation");
    const rapidjson::Value *generalObj = validation ? EVJsonMember(*validation, "general") : nullptr;
    const auto general = [generalObj](const char *key) { return generalObj ? EVJsonMember(*generalObj, key) : nullptr; };

    int64_t voltage = 1800000;
    if (const rapidjson::Value *wv = general("workingVoltage")) {
        voltage = 0;
        if (wv->IsNumber() && !EVJsonLimitToBase(wv->GetDouble(), 1000, voltage)) {
            iLastError = kEVJsonBadSpecItem;
            return false;
        }
    }
    d.workingVoltage = voltage;
    const int64_t threshold = voltage / 2;

    uint8_t range = 0, bom = 1, sync = 0;
    if (!readEnumByte(general("frequencyRange"), kRanges, range, false) ||
        !readEnumByte(general("testPoint"), kTestPoints, bom, false) ||
        !readEnumByte(general("readOperation"), kReadOperations, sync, false))
        return false;
    l.frequencyRange = range;
    l.ucFlags = uint8_t((l.ucFlags & ~kTestPointBom) | (bom ? kTestPointBom : 0));
    d.ucFlags = uint8_t((d.ucFlags & ~kSyncRead) | (sync ? kSyncRead : 0));

    const rapidjson::Value *spec = validation ? EVJsonMember(*validation, "specification") : nullptr;
    const EVLimitArrays arrays = EVJsonLimitArrays(spec);
    if (arrays.items > 0)
        l.ucFlags |= kCustomLimits;
    const EVWordMap names[3] = {kFreqNames, kTimeNames, kVoltNames};
    if (!EVReadLimitGroups(*this, arrays, names, rffeev::FreqRows(l), rffeev::TimeRows(l), rffeev::VoltRows(l)))
        return false;

    const rapidjson::Value *trigger = EVJsonMember(root, "trigger");
    const auto member = [trigger](const char *key) { return trigger ? EVJsonMember(*trigger, key) : nullptr; };
    int32_t type = 0;
    if (!readEnumInt(member("commandSequence"), commandWords(), type, false))
        return false;
    t.commandCode = CommandTypes()[type].code;
    t.commandMask = CommandTypes()[type].mask;
    struct Field
    {
        const char *key;
        int width;
        uint8_t *value, *mask;
    };
    const Field fields[] = {{"slaveAddress", 4, &t.slaveAddressValue, &t.slaveAddressMask},
                            {"registerLowerAddress", 8, &t.registerLowerValue, &t.registerLowerMask},
                            {"registerUpperAddress", 8, &t.registerUpperValue, &t.registerUpperMask}};
    for (const Field &f : fields) {
        const rapidjson::Value *v = member(f.key);
        if (!v)
            continue;
        if (!v->IsString()) {
            iLastError = kEVJsonBadWord;
            return false;
        }
        readPattern(v->GetString(), f.width, *f.value, *f.mask);
    }
    const rapidjson::Value *fixed = member("fixedOffset");
    const rapidjson::Value *fixedOn = fixed ? EVJsonMember(*fixed, "enable") : nullptr;
    const bool enabled = fixedOn && fixedOn->IsBool() && fixedOn->GetBool();
    const rapidjson::Value *offset = fixed ? EVJsonMember(*fixed, "value") : nullptr;
    t.fixedOffset = enabled && offset && (offset->IsInt64() || offset->IsUint64()) ? uint8_t(integerOf(*offset) & 0xFF) : 0;
    const rapidjson::Value *data = member("data");
    const int n = data && data->IsArray() ? int(std::min<rapidjson::SizeType>(data->Size(), 8)) : 0;
    const int width = t.commandCode == 0x80 ? 7 : 8;
    for (int j = 0; j < n; ++j) {
        const rapidjson::Value &item = (*data)[rapidjson::SizeType(j)];
        if (item.IsString())
            readPattern(item.GetString(), width, t.dataValue[j], t.dataMask[j]);
    }
    t.flags = uint8_t((t.flags & 0xF0) | (enabled ? kFixedOffset : 0) | (((n - 1) & 7) << 1));

    if (!readChannels(root, kLabels, stLines, threshold))
        return false;

    const rapidjson::Value *advanced = validation ? EVJsonMember(*validation, "advanced") : nullptr;
    const rapidjson::Value *count = advanced ? EVJsonMember(*advanced, "clockCount") : nullptr;
    if (count) {
        this->general.fDefaultClockCount = 0;
        this->general.iClockCount = uint32_t(integerOf(*count));
    } else {
        this->general.fDefaultClockCount = 1;
        this->general.iClockCount = 500;
    }
    this->general.iDefaultClockCount = 500;
    this->general.i64ClockPeriod = uint64_t(1000000000000ull / 26000000ull);
    this->general.i64SampleRate = 500000000;
    this->general.iMinDivisions = 3;
    this->general.iMaxDivisions = 7;
    this->general.i64ReservedB = 1000000;
    this->general.dbVerticalPosition = -3.5;
    this->general.iTriggerPosition = -40;
    listSourceChannels.clear();
    listSourceChannels << stLines[0].sSource << stLines[1].sSource;
    iLastError = kEVJsonOk;
    return true;
}

bool EVRFFE_Struct::writeJson(rapidjson::Document &document)
{
    const EV_RFFE_LIMITS &l = *pLimits;
    const EV_RFFE_DECODE &d = *pDecode;
    const EV_RFFE_TRIGGER &t = *pTrigger;
    const char *range = EVWordMap(kRanges).word(l.frequencyRange);
    if (!range) {
        iLastError = kEVJsonNoWord;
        return false;
    }
    Alloc &a = document.GetAllocator();
    document.AddMember("protocol", "MIPI RFFE", a);
    if (!writeChannels(document, kLabels, stLines, 2))
        return false;

    rapidjson::Value trigger(rapidjson::kObjectType);
    const int type = CommandTypeOf(t.commandCode, t.commandMask);
    if (type >= 0) {
        const CommandType &c = CommandTypes()[type];
        trigger.AddMember("commandSequence", rapidjson::StringRef(c.name), a);
        rapidjson::Value fixed(rapidjson::kObjectType);
        fixed.AddMember("enable", bool(t.flags & kFixedOffset), a);
        fixed.AddMember("value", int(t.fixedOffset), a);
        trigger.AddMember("fixedOffset", fixed, a);
        if (c.slaveAddress)
            trigger.AddMember("slaveAddress", textValue(patternText(t.slaveAddressValue, t.slaveAddressMask, 4), a), a);
        if (c.registerLower)
            trigger.AddMember("registerLowerAddress",
                              textValue(patternText(t.registerLowerValue, t.registerLowerMask, 8), a), a);
        if (c.registerUpper)
            trigger.AddMember("registerUpperAddress",
                              textValue(patternText(t.registerUpperValue, t.registerUpperMask, 8), a), a);
        if (c.dataBytes > 0) {
            rapidjson::Value data(rapidjson::kArrayType);
            const int width = c.code == 0x80 ? 7 : 8;
            for (int j = 0; j < c.dataBytes; ++j)
                data.PushBack(textValue(patternText(t.dataValue[j], t.dataMask[j], width), a), a);
            trigger.AddMember("data", data, a);
        }
    }
    document.AddMember("trigger", trigger, a);

    const bool bom = l.ucFlags & kTestPointBom;
    const bool sync = d.ucFlags & kSyncRead;
    rapidjson::Value validation(rapidjson::kObjectType);
    rapidjson::Value generalObj(rapidjson::kObjectType);
    generalObj.AddMember("workingVoltage", EVJsonLimitFromBase(d.workingVoltage, 1000), a);
    generalObj.AddMember("frequencyRange", rapidjson::StringRef(range), a);
    generalObj.AddMember("testPoint", rapidjson::StringRef(bom ? "BOM" : "non-BOM"), a);
    generalObj.AddMember("readOperation", rapidjson::StringRef(sync ? "sRead" : "Read"), a);
    validation.AddMember("general", generalObj, a);
    if (general.fDefaultClockCount == 0) {
        rapidjson::Value advanced(rapidjson::kObjectType);
        advanced.AddMember("clockCount", uint64_t(general.iClockCount), a);
        validation.AddMember("advanced", advanced, a);
    }
    // Only the time rows that apply to the chosen options, in the table's order.
    std::vector<EVWord> timeRows;
    for (const int r : kTimeOrder)
        if (TimeRowApplies(r, bom, sync, l.frequencyRange))
            timeRows.push_back({kTimeNames[r].word, r});
    EVWordMap timeMap;
    timeMap.words = timeRows.data();
    timeMap.count = timeRows.size();
    validation.AddMember("specification",
                         EVWriteLimitGroups("f_SCLK", rffeev::FreqRows(l), timeMap, rffeev::TimeRows(l), kVoltNames,
                                            rffeev::VoltRows(l), a),
                         a);
    document.AddMember("validation", validation, a);
    iLastError = kEVJsonOk;
    return true;
}
