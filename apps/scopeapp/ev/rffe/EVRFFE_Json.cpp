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

// In each of these tables the word is the JSON text and the number is the stored value or row
// position. The reader and the writer share them, so changing a word changes both directions.
const EVWord kLabels[] = {{"SCLK", 0}, {"SDATA", 1}};
// The numbers are the values of frequencyRange, and the writer looks up its word by that number.
const EVWord kRanges[] = {{"Standard Frequency Range", 0},
                          {"Standard Frequency Range - 1/2 Sub-Rate", 1},
                          {"Extended Frequency Range", 2},
                          {"Extended Frequency Range - 1/2 Sub-Rate", 3}};
const EVWord kTestPoints[] = {{"BOM", 1}, {"non-BOM", 0}};
const EVWord kReadOperations[] = {{"Read", 0}, {"sRead", 1}};
const EVWord kFreqNames[] = {{"f_SCLK", 0}};
// The numbers are positions in i64TimeLimit. Entries must also stand in that order, because
// writeJson takes the name of row r from kTimeNames[r].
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

// Takes the words from the names in the command table, so a word's number is its row index;
// readJson uses it directly to index CommandTypes().
const EVWordMap &commandWords()
{
    return EVRowNameWords<CommandType, CommandTypes, kCommandTypes>();
}

} // namespace

// Reads the voltage and options first, then the limits, the trigger and finally the lines. Values
// are assigned along the way, so a false return can leave the object partly updated.
bool EVRFFE_Struct::readJson(const rapidjson::Value &root)
{
    const rapidjson::Value *validation = EVJsonMember(root, "validation");
    const rapidjson::Value *generalObj = validation ? EVJsonMember(*validation, "general") : nullptr;
    // A missing "validation" or "general" object makes every lookup here yield null instead of
    // being dereferenced.
    const auto general = [generalObj](const char *key) { return generalObj ? EVJsonMember(*generalObj, key) : nullptr; };
    if (!importDefaultsAndVoltage(generalObj, 1800000))
        return false;
    EV_RFFE_LIMITS &l = *pLimits;
    EV_RFFE_DECODE &d = *pDecode;
    EV_RFFE_TRIGGER &t = *pTrigger;
    // Half of the imported voltage, 900000 µV for 1.8 V. It must be computed after the voltage
    // import above and is handed to endImport for the lines.
    const int64_t threshold = d.workingVoltage / 2;

    // The locals start as Standard, BOM and Read, and the struct is touched only once all three
    // words have been read without an error.
    uint8_t range = 0, bom = 1, sync = 0;
    if (!readEnumByte(general("frequencyRange"), kRanges, range, false) ||
        !readEnumByte(general("testPoint"), kTestPoints, bom, false) ||
        !readEnumByte(general("readOperation"), kReadOperations, sync, false))
        return false;
    l.frequencyRange = range;
    l.ucFlags = uint8_t((l.ucFlags & ~kTestPointBom) | (bom ? kTestPointBom : 0));
    d.ucFlags = uint8_t((d.ucFlags & ~kSyncRead) | (sync ? kSyncRead : 0));

    // The names stand in the same order as the row groups passed below: frequency, time, voltage.
    // Swapping one without the other would put limits into the wrong group.
    const EVWordMap names[3] = {kFreqNames, kTimeNames, kVoltNames};
    // The callback only sets the custom bit and never clears it.
    if (!EVImportLimitGroups(*this, validation ? EVJsonMember(*validation, "specification") : nullptr, names,
                             [&l] { l.ucFlags |= kCustomLimits; }, rffeev::FreqRows(l), rffeev::TimeRows(l),
                             rffeev::VoltRows(l)))
        return false;

    const rapidjson::Value *trigger = EVJsonMember(root, "trigger");
    const auto member = [trigger](const char *key) { return trigger ? EVJsonMember(*trigger, key) : nullptr; };
    // Row 0 is "Any Command", whose code and mask are both 0.
    int32_t type = 0;
    if (!readEnumInt(member("commandSequence"), commandWords(), type, false))
        return false;
    // Code and mask are copied together from one row, so that writeJson can find the same row
    // again from the pair.
    t.commandCode = CommandTypes()[type].code;
    t.commandMask = CommandTypes()[type].mask;
    struct Field
    {
        const char *key;
        int width;
        uint8_t *value, *mask;
    };
    // The width is the number of pattern bits: four for the slave address and eight for each half
    // of the register address.
    const Field fields[] = {{"slaveAddress", 4, &t.slaveAddressValue, &t.slaveAddressMask},
                            {"registerLowerAddress", 8, &t.registerLowerValue, &t.registerLowerMask},
                            {"registerUpperAddress", 8, &t.registerUpperValue, &t.registerUpperMask}};
    for (const Field &f : fields) {
        const rapidjson::Value *v = member(f.key);
        // An absent pattern is no error and leaves the value and mask already in the trigger. A
        // present one is read whether or not the command type carries that field.
        if (!v)
            continue;
        // A pattern of another JSON type ends the import with an error, whereas a data item that
        // is not a string is passed over further down.
        if (!v->IsString()) {
            iLastError = kEVJsonBadWord;
            return false;
        }
        EVReadPattern(v->GetString(), f.width, *f.value, *f.mask);
    }
    const rapidjson::Value *fixed = member("fixedOffset");
    const rapidjson::Value *fixedOn = fixed ? EVJsonMember(*fixed, "enable") : nullptr;
    const bool enabled = fixedOn && fixedOn->IsBool() && fixedOn->GetBool();
    const rapidjson::Value *offset = fixed ? EVJsonMember(*fixed, "value") : nullptr;
    // The offset is stored only when "enable" is true and the value is an integer, and its low
    // eight bits are kept; otherwise it is 0. The flag set later follows "enable" alone.
    t.fixedOffset =
        enabled && offset && (offset->IsInt64() || offset->IsUint64()) ? uint8_t(EVJsonInteger(*offset) & 0xFF) : 0;
    const rapidjson::Value *data = member("data");
    // At most eight items are taken, the size of dataValue and dataMask; a missing or non-array
    // "data" counts as none.
    const int n = data && data->IsArray() ? int(std::min<rapidjson::SizeType>(data->Size(), 8)) : 0;
    // Code 0x80, Register 0 Write, carries seven data bits; the other commands use whole bytes.
    const int width = t.commandCode == 0x80 ? 7 : 8;
    for (int j = 0; j < n; ++j) {
        const rapidjson::Value &item = (*data)[rapidjson::SizeType(j)];
        if (item.IsString())
            EVReadPattern(item.GetString(), width, t.dataValue[j], t.dataMask[j]);
    }
    // Bits 1-3 hold the last data index and bits 4-7 are kept. Two items with a fixed offset give
    // (1 << 1) | 1 = 3 in the low four bits. With no items (0 - 1) & 7 is 7, the same index as for
    // eight items.
    t.flags = uint8_t((t.flags & 0xF0) | (enabled ? kFixedOffset : 0) | (((n - 1) & 7) << 1));

    // The period of 26 MHz in picoseconds; integer division cuts it to 38461.
    const uint64_t period = uint64_t(1000000000000ull / 26000000ull);
    return endImport(root, kLabels, stLines, 2, threshold, validation,
                     {500, 500000000, 3, 7, 1000000, -3.5, -40}, period);
}

bool EVRFFE_Struct::writeJson(rapidjson::Document &document)
{
    const EV_RFFE_LIMITS &l = *pLimits;
    const EV_RFFE_DECODE &d = *pDecode;
    const EV_RFFE_TRIGGER &t = *pTrigger;
    const char *range = EVWordMap(kRanges).word(l.frequencyRange);
    if (!beginExport(document, range, "MIPI RFFE", kLabels, stLines, 2))
        return false;
    Alloc &a = document.GetAllocator();

    rapidjson::Value trigger(rapidjson::kObjectType);
    // A code and mask pair that is not in the table gives -1, and the trigger is then written as
    // an empty object.
    const int type = CommandTypeOf(t.commandCode, t.commandMask);
    if (type >= 0) {
        const CommandType &c = CommandTypes()[type];
        // StringRef stores the pointer without copying, which works because the names are string
        // literals that outlive the document.
        trigger.AddMember("commandSequence", rapidjson::StringRef(c.name), a);
        rapidjson::Value fixed(rapidjson::kObjectType);
        fixed.AddMember("enable", bool(t.flags & kFixedOffset), a);
        fixed.AddMember("value", int(t.fixedOffset), a);
        trigger.AddMember("fixedOffset", fixed, a);
        // Each address pattern is written only if the command type carries it: Master Ownership
        // Handover has a lower register address but no slave address.
        if (c.slaveAddress)
            trigger.AddMember("slaveAddress", EVJsonText(EVPatternText(t.slaveAddressValue, t.slaveAddressMask, 4), a),
                              a);
        if (c.registerLower)
            trigger.AddMember("registerLowerAddress",
                              EVJsonText(EVPatternText(t.registerLowerValue, t.registerLowerMask, 8), a), a);
        if (c.registerUpper)
            trigger.AddMember("registerUpperAddress",
                              EVJsonText(EVPatternText(t.registerUpperValue, t.registerUpperMask, 8), a), a);
        // The number of items comes from the command table, not from the last data index in the
        // flags: Extended Register Write has eight patterns written, Master Write two.
        if (c.dataBytes > 0) {
            rapidjson::Value data(rapidjson::kArrayType);
            const int width = c.code == 0x80 ? 7 : 8;
            for (int j = 0; j < c.dataBytes; ++j)
                data.PushBack(EVJsonText(EVPatternText(t.dataValue[j], t.dataMask[j], width), a), a);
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
    writeClockCount(validation, a);
    // Only the time rows that apply to the chosen options, in the table's order.
    std::vector<EVWord> timeRows;
    // BOM with Read in the Standard range, for example, leaves twelve rows: 0, 1, 2, 6, 7, 18, 19,
    // 20, 12, 13, 28 and 29.
    for (const int r : kTimeOrder)
        if (TimeRowApplies(r, bom, sync, l.frequencyRange))
            timeRows.push_back({kTimeNames[r].word, r});
    // The map only points into timeRows, so the vector must not grow after this and has to live
    // until the limit groups are written.
    EVWordMap timeMap;
    timeMap.words = timeRows.data();
    timeMap.count = timeRows.size();
    return endExport(document, validation,
                     EVWriteLimitGroups("f_SCLK", rffeev::FreqRows(l), timeMap, rffeev::TimeRows(l), kVoltNames,
                                        rffeev::VoltRows(l), a));
}
