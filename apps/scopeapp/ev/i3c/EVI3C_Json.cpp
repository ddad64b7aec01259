// The MIPI I3C sections of the EV JSON file: what EVI3C_Struct writes into the root object and
// how it reads it back.
#include "apps/scopeapp/ev/i3c/EVI3C_Struct.h"

#include "common/triggers/BitPattern.h"

#include <string>
#include <utility>
#include <vector>

using namespace i3cev;
using jx::triggers::BitPattern;

namespace {

// The numbers are the stored mode bytes. writeJson looks up the word for a byte and readJson the
// byte for a word, so an entry changed here changes both directions.
const EVWord kSpeedWords[] = {{"SDR", 0},     {"HDR-DDR", 1}, {"HDR-TSL", 2},
                              {"HDR-TSP", 3}, {"HDR-BT", 4},  {"Customized Speed", 5}};
const EVWord kBusConfigWords[] = {{"Pure Bus", 0}, {"Mixed Bus", 1}};
const EVWord kI2CModeWords[] = {{"Fast Mode", 0}, {"Fast Mode Plus", 1}};
const EVWord kLabels[] = {{"SCL", 0}, {"SDA", 1}};
// The common command codes; "Braodcast" is how files carry codes 01h to 27h.
const EVWord kCccWords[] = {
    {"Broadcast ENEC", 0x00},     {"Braodcast DISEC", 0x01},    {"Braodcast ENTAS0", 0x02},
    {"Braodcast ENTAS1", 0x03},   {"Braodcast ENTAS2", 0x04},   {"Braodcast ENTAS3", 0x05},
    {"Braodcast RSTDAA", 0x06},   {"Braodcast ENTDAA", 0x07},   {"Braodcast DEFSLVS", 0x08},
    {"Braodcast SETMWL", 0x09},   {"Braodcast SETMRL", 0x0A},   {"Braodcast ENTTM", 0x0B},
    {"Braodcast SETBUSCON", 0x0C}, {"Braodcast ENDXFER", 0x12}, {"Braodcast ENTHDR0", 0x20},
    {"Braodcast ENTHDR1", 0x21},  {"Braodcast ENTHDR2", 0x22},  {"Braodcast ENTHDR3", 0x23},
    {"Braodcast ENTHDR4", 0x24},  {"Braodcast ENTHDR5", 0x25},  {"Braodcast ENTHDR6", 0x26},
    {"Braodcast ENTHDR7", 0x27},  {"Broadcast SETXTIME", 0x28}, {"Broadcast SETAASA", 0x29},
    {"Broadcast RSTACT", 0x2A},   {"Broadcast DEFGRPA", 0x2B},  {"Broadcast RSTGRPA", 0x2C},
    {"Broadcast MLANE", 0x2D},    {"Direct ENEC", 0x80},        {"Direct DISEC", 0x81},
    {"Direct ENTAS0", 0x82},      {"Direct ENTAS1", 0x83},      {"Direct ENTAS2", 0x84},
    {"Direct ENTAS3", 0x85},      {"Direct RSTDAA", 0x86},      {"Direct SETDASA", 0x87},
    {"Direct SETNEWDA", 0x88},    {"Direct SETMWL", 0x89},      {"Direct SETMRL", 0x8A},
    {"Direct GETMWL", 0x8B},      {"Direct GETMRL", 0x8C},      {"Direct GETPID", 0x8D},
    {"Direct GETBCR", 0x8E},      {"Direct GETDCR", 0x8F},      {"Direct GETSTATUS", 0x90},
    {"Direct GETACCCR", 0x91},    {"Direct ENDXFER", 0x92},     {"Direct SETBRGTGT", 0x93},
    {"Direct GETMXDS", 0x94},     {"Direct GETCAPS", 0x95},     {"Direct SETROUTE", 0x96},
    {"Direct D2DXFER", 0x97},     {"Direct SETXTIME", 0x98},    {"Direct GETXTIME", 0x99},
    {"Direct RSTACT", 0x9A},      {"Direct SETGRPA", 0x9B},     {"Direct RSTGRPA", 0x9C},
    {"Direct MLANE", 0x9D},       {"Any", 255},
};

const char *const kFreqNames[kFreqRows] = {"f_SCL", "f_SCL_PP", "f_BT_FREQ"};
// The position is the row number in the limit block. Four names occur twice: t_LOW is row 2 and
// row 31, t_DIG_L 3 and 32, t_HIGH 4 and 35, t_DIG_H 5 and 36. A name is therefore unique only
// within rows 0 to 15 or within rows 16 to 51, which the file keeps in separate arrays.
const char *const kTimeNames[kTimeRows] = {
    "t_SU_STA",   "t_HD_STA",        "t_LOW",         "t_DIG_L",        "t_HIGH",          "t_DIG_H",
    "t_SU_DAT",   "t_HD_DAT",        "t_rCL",         "t_fCL",          "t_rDA",           "t_rDA_OD",
    "t_fDA",      "t_SU_STO",        "t_BUF",         "t_SPIKE",        "t_LOW_OD",        "t_DIG_OD_L",
    "t_HIGH_INIT", "t_HIGH_OD_MIXED", "t_DIG_OD_H_MIXED", "t_HIGH_OD",   "t_DIG_OD_H",      "t_fDA_OD",
    "t_SU_OD",    "t_CAS",           "t_CBP",         "t_CRHPOverlap",  "t_AVAL",          "t_IDLE",
    "t_NEWCRLock", "t_LOW",          "t_DIG_L",       "t_HIGH_MIXED",   "t_DIG_H_MIXED",   "t_HIGH",
    "t_DIG_H",    "t_SCO",           "t_CR_PP",       "t_CF_PP",        "t_HD_PP_Controller", "t_HD_PP_Target",
    "t_SU_PP",    "t_CASr",          "t_CBRr",        "t_BT_HO",        "t_BT_DBD",        "t_EDGE",
    "t_SKEW",     "t_EYE",           "t_SYMBOL",      "t_CLOCK"};
const char *const kVoltNames[kVoltRows] = {"V_Low", "V_High"};

// A name map over rows [first, last] of a name list.
std::vector<EVWord> rowNames(const char *const *names, int first, int last)
{
    // Each word carries its row in the whole list, not its place in the range: with first at 16,
    // t_LOW_OD maps to 16 and not to 0.
    std::vector<EVWord> out;
    for (int n = first; n <= last; ++n)
        out.push_back({names[n], n});
    return out;
}

// The map only points into the vector, so the vector must outlive it and must not grow in the
// meantime.
EVWordMap mapOf(const std::vector<EVWord> &words)
{
    EVWordMap m;
    m.words = words.data();
    m.count = words.size();
    return m;
}

using Alloc = rapidjson::Document::AllocatorType;

} // namespace

// Gathers every value that may have no word first and lets beginExport refuse the export before
// any section is added. After that come the decode, trigger and validation sections, the last with
// only the rows that apply to the stored mode and bus type.
bool EVI3C_Struct::writeJson(rapidjson::Document &document)
{
    Alloc &a = document.GetAllocator();
    const uint8_t *l = pLimits.get();
    const uint8_t *b = pBus.get();
    const uint8_t *t = pTrigger.get();
    const uint8_t speed = b[kSpeedMode];
    const bool mixed = l[kBusFlags] & 1;
    const char *speedWord = speed <= 5 ? EVWordMap(kSpeedWords).word(speed) : nullptr;
    // The two low trigger flags work together: 1 is an address trigger, 2 a single command code
    // and 3 any command code.
    const bool cccTrigger = t[kTriggerFlags] & 2;
    const bool anyCcc = t[kTriggerFlags] & 1;
    // An address trigger also gets "Any" here, so that its unused code byte cannot make the null
    // test below refuse the export.
    const char *cccWord = cccTrigger && !anyCcc ? EVWordMap(kCccWords).word(t[kCccCode]) : "Any";
    const uint32_t deviceWord = get<uint32_t>(b, kDeviceWord);
    // The count sits in the top byte of the word: 0x02080000 means two devices. A count above
    // kMaxDevices is refused below, before the loop could read past the entries.
    const int devices = int(deviceWord >> 24);
    // Codes without a word (7Fh and the like) are refused rather than written as another code.
    const bool everyCodeHasAWord =
        speedWord && cccWord && !(cccTrigger && !anyCcc && t[kCccCode] == 255) && devices <= kMaxDevices;
    if (!beginExport(document, everyCodeHasAWord, "MIPI I3C", kLabels, lines, 2))
        return false;
    if (devices > 0) {
        rapidjson::Value list(rapidjson::kArrayType);
        for (int j = 0; j < devices; ++j) {
            // An entry takes eight bytes, with the address in bits 16 to 22 of its second word:
            // 0x00500000 gives 50h.
            const uint32_t address = (get<uint32_t>(b, kDeviceEntries + 8 * j + 4) >> 16) & 0x7F;
            rapidjson::Value item(rapidjson::kObjectType);
            item.AddMember("type", "I2C", a);
            const std::string text = EVPatternText(address, 0x7F, 7);
            item.AddMember("staticAddress", rapidjson::Value(text.c_str(), a), a);
            list.PushBack(item, a);
        }
        rapidjson::Value decode(rapidjson::kObjectType);
        decode.AddMember("device", list, a);
        document.AddMember("decode", decode, a);
    }
    rapidjson::Value trigger(rapidjson::kObjectType);
    if (cccTrigger) {
        trigger.AddMember("commonCommandCode", rapidjson::StringRef(cccWord), a);
    } else {
        // The block keeps the address shifted left by one, so A0h is written as 50h; the mask is
        // shifted back in the same way.
        const std::string text = EVPatternText(t[kAddressValue] >> 1, t[kAddressMask] >> 1, 7);
        trigger.AddMember("address", rapidjson::Value(text.c_str(), a), a);
    }
    document.AddMember("trigger", trigger, a);

    rapidjson::Value validation(rapidjson::kObjectType);
    rapidjson::Value generalObj(rapidjson::kObjectType);
    generalObj.AddMember("workingVoltage", EVJsonLimitFromBase(get<int64_t>(b, kWorkingVoltage), 1000), a);
    generalObj.AddMember("speedMode", rapidjson::StringRef(speedWord), a);
    generalObj.AddMember("busConfiguration", rapidjson::StringRef(mixed ? "Mixed Bus" : "Pure Bus"), a);
    if (mixed)
        generalObj.AddMember("i2cMode", rapidjson::StringRef((l[kBusFlags] & 2) ? "Fast Mode Plus" : "Fast Mode"), a);
    // AddMember moves its value and leaves generalObj null, so all its members have to be added
    // before this point.
    validation.AddMember("general", generalObj, a);
    writeClockCount(validation, a);

    // Builds one specification item from a limit pair of 16 bytes, minimum first: row 1 has its
    // minimum at offset 16 and its maximum at 24. An unlimited side is left out of the item, not
    // written as a number. Frequencies go out as stored integers, the other limits through a scale
    // of 1000.
    auto item = [&](const char *name, int pairs, int n, bool enabled, bool noMin, bool noMax, bool whole) {
        rapidjson::Value v(rapidjson::kObjectType);
        v.AddMember("name", rapidjson::StringRef(name), a);
        v.AddMember("enable", enabled, a);
        const int64_t mn = get<int64_t>(l, pairs + 16 * n), mx = get<int64_t>(l, pairs + 16 * n + 8);
        if (!noMin) {
            if (whole)
                v.AddMember("minimum", mn, a);
            else
                v.AddMember("minimum", EVJsonLimitFromBase(mn, 1000), a);
        }
        if (!noMax) {
            if (whole)
                v.AddMember("maximum", mx, a);
            else
                v.AddMember("maximum", EVJsonLimitFromBase(mx, 1000), a);
        }
        return v;
    };
    auto timeItem = [&](int n) {
        // The 52 timing rows need 64-bit masks, with bit n belonging to row n.
        const uint64_t noMin = get<uint64_t>(l, kTimeMinUnlimited), noMax = get<uint64_t>(l, kTimeMaxUnlimited),
                       en = get<uint64_t>(l, kTimeEnabled);
        return item(kTimeNames[n], kTimeLimits, n, (en >> n) & 1, (noMin >> n) & 1, (noMax >> n) & 1, false);
    };
    rapidjson::Value spec(rapidjson::kObjectType);
    rapidjson::Value freq(rapidjson::kArrayType);
    // Row 0 appears only with legacy devices on the bus. HDR-BT replaces row 1 with row 2, so a
    // pure bus has one frequency item and a mixed bus two.
    std::vector<int> freqRows;
    if (mixed)
        freqRows.push_back(0);
    freqRows.push_back(speed == 4 ? 2 : 1);
    for (int n : freqRows)
        freq.PushBack(item(kFreqNames[n], kFreqLimits, n, (l[kFreqEnabled] >> n) & 1, (l[kFreqMinUnlimited] >> n) & 1,
                           (l[kFreqMaxUnlimited] >> n) & 1, true),
                      a);
    spec.AddMember("frequency", freq, a);
    // Mixed and pure bus have alternative rows for the high times: 19, 20, 33 and 34 against 21,
    // 22, 35 and 36. Either way 25 rows result; the ternary modes 2 and 3 add five more and HDR-BT
    // adds two.
    std::vector<int> timeRows = {16, 17, 18};
    for (int n : mixed ? std::vector<int>{19, 20} : std::vector<int>{21, 22})
        timeRows.push_back(n);
    for (int n = 23; n <= 32; ++n)
        timeRows.push_back(n);
    for (int n : mixed ? std::vector<int>{33, 34} : std::vector<int>{35, 36})
        timeRows.push_back(n);
    for (int n = 37; n <= 44; ++n)
        timeRows.push_back(n);
    if (speed == 2 || speed == 3)
        for (int n = 47; n <= 51; ++n)
            timeRows.push_back(n);
    else if (speed == 4)
        timeRows.insert(timeRows.end(), {45, 46});
    rapidjson::Value time(rapidjson::kArrayType);
    for (int n : timeRows)
        time.PushBack(timeItem(n), a);
    spec.AddMember("time", time, a);
    // Legacy rows get their own array because some of their names also occur in "time". On a pure
    // bus the array is still written, but empty.
    rapidjson::Value timeI2C(rapidjson::kArrayType);
    if (mixed)
        for (int n = 0; n <= 15; ++n)
            timeI2C.PushBack(timeItem(n), a);
    spec.AddMember("timeI2C", timeI2C, a);
    rapidjson::Value volt(rapidjson::kArrayType);
    for (int n = 0; n < kVoltRows; ++n)
        volt.PushBack(item(kVoltNames[n], kVoltLimits, n, (l[kVoltEnabled] >> n) & 1, (l[kVoltMinUnlimited] >> n) & 1,
                           (l[kVoltMaxUnlimited] >> n) & 1, false),
                      a);
    spec.AddMember("voltage", volt, a);
    return endExport(document, validation, std::move(spec));
}

// Starts from the defaults and lays the file's values over them, so the working voltage, mode and
// clock are settled before the limits, devices and trigger. A false return can leave the defaults
// and part of the file in place, so the object must not be taken as unchanged.
bool EVI3C_Struct::readJson(const rapidjson::Value &root)
{
    // The bus clock of a customised speed is the one the general block's period gives: the
    // file carries no clock of its own.
    const uint64_t period = general.i64ClockPeriod;
    SetDefaults();
    uint8_t *l = pLimits.get();
    uint8_t *b = pBus.get();
    uint8_t *t = pTrigger.get();
    const rapidjson::Value *validation = EVJsonMember(root, "validation");
    const rapidjson::Value *generalObj = validation ? EVJsonMember(*validation, "general") : nullptr;
    auto generalKey = [&](const char *key) { return generalObj ? EVJsonMember(*generalObj, key) : nullptr; };

    int64_t voltage = 1800000;
    if (!readWorkingVoltage(generalObj, voltage))
        return false;
    put<int64_t>(b, kWorkingVoltage, voltage);
    // Half the working voltage, as on the General page: 1800000 gives 900000. endImport receives
    // it for the two lines.
    const int64_t threshold = voltage / 2;

    uint8_t speed = 0;
    if (!readEnumByte(generalKey("speedMode"), kSpeedWords, speed, false))
        return false;
    // These clocks must match the table in EVI3C_General::StoreToStruct, or loading a file and
    // storing the page would give different clocks for one mode.
    int64_t clock = 12500000;
    if (speed == 1 || speed == 4)
        clock = 25000000;
    else if (speed == 2)
        clock = 27500000;
    else if (speed == 3)
        clock = 39500000;
    else if (speed == 5) {
        // The period is in picoseconds: 2500000 gives 400000 Hz. The division drops any fraction.
        clock = period == 0 ? 0 : int64_t(1000000000000ULL / period);
        // No period, or one longer than a second: no bus clock to derive the settings from.
        if (clock == 0) {
            iLastError = kEVJsonBadSpecItem;
            return false;
        }
    }
    b[kSpeedMode] = speed;
    put<int64_t>(b, kBusClock, clock);
    uint8_t config = 0, i2cMode = 0;
    if (!readEnumByte(generalKey("busConfiguration"), kBusConfigWords, config, false) ||
        !readEnumByte(generalKey("i2cMode"), kI2CModeWords, i2cMode, false))
        return false;
    // Replaces both bits at once: Mixed Bus with Fast Mode Plus gives 3, Pure Bus with Fast Mode
    // gives 0.
    l[kBusFlags] = uint8_t((l[kBusFlags] & ~0x03) | (config & 1) | (i2cMode & 1) << 1);

    const rapidjson::Value *spec = validation ? EVJsonMember(*validation, "specification") : nullptr;
    auto array = [&](const char *key) -> const rapidjson::Value * {
        const rapidjson::Value *v = spec ? EVJsonMember(*spec, key) : nullptr;
        // A member of another type is treated like a missing one, not as an error.
        return v && v->IsArray() ? v : nullptr;
    };
    const rapidjson::Value *freqItems = array("frequency"), *timeItems = array("time"),
                           *timeI2CItems = array("timeI2C"), *voltItems = array("voltage");
    size_t items = 0;
    for (const rapidjson::Value *v : {freqItems, timeItems, timeI2CItems, voltItems})
        items += v ? v->Size() : 0;
    // Bit 2 needs at least one item in the four arrays together; empty arrays leave it clear, as
    // SetDefaults did.
    if (items > 0)
        l[kBusFlags] |= 0x04;
    // Every row starts disabled and unlimited on both sides, so a row that the file does not name
    // stays off. The limit values from SetDefaults remain underneath. This has to come before the
    // items are read, as they then change single bits.
    l[kFreqMinUnlimited] = l[kFreqMaxUnlimited] = 0xFF;
    l[kFreqEnabled] = 0;
    put<uint64_t>(l, kTimeMinUnlimited, ~uint64_t(0));
    put<uint64_t>(l, kTimeMaxUnlimited, ~uint64_t(0));
    put<uint64_t>(l, kTimeEnabled, 0);
    l[kVoltMinUnlimited] = l[kVoltMaxUnlimited] = 0xFF;
    l[kVoltEnabled] = 0;

    const std::vector<EVWord> freqNames = rowNames(kFreqNames, 0, kFreqRows - 1);
    // The two ranges keep the repeated names apart: t_LOW finds row 31 in "time" and row 2 in
    // "timeI2C".
    const std::vector<EVWord> timeNames = rowNames(kTimeNames, 16, 51);
    const std::vector<EVWord> timeI2CNames = rowNames(kTimeNames, 0, 15);
    const std::vector<EVWord> voltNames = rowNames(kVoltNames, 0, kVoltRows - 1);
    // Describes one array of the file: its items and names, and where its limits and three masks
    // lie in the limit block. The width is the size of a mask in bytes, 1 or 8, and the scale
    // leads from file values to stored ones.
    struct Group
    {
        const rapidjson::Value *items;
        EVWordMap names;
        int pairs, noMinAt, noMaxAt, enabledAt, width;
        int64_t scale;
    };
    const Group groups[] = {
        {freqItems, mapOf(freqNames), kFreqLimits, kFreqMinUnlimited, kFreqMaxUnlimited, kFreqEnabled, 1, 1},
        {timeItems, mapOf(timeNames), kTimeLimits, kTimeMinUnlimited, kTimeMaxUnlimited, kTimeEnabled, 8, 1000},
        {timeI2CItems, mapOf(timeI2CNames), kTimeLimits, kTimeMinUnlimited, kTimeMaxUnlimited, kTimeEnabled, 8, 1000},
        {voltItems, mapOf(voltNames), kVoltLimits, kVoltMinUnlimited, kVoltMaxUnlimited, kVoltEnabled, 1, 1000},
    };
    for (const Group &g : groups) {
        if (!g.items)
            continue;
        for (const rapidjson::Value &v : g.items->GetArray()) {
            int row = 0;
            bool enable = false, noMin = true, noMax = true;
            double minimum = 0, maximum = 0;
            if (!readSpecItem(v, g.names, row, enable, noMin, noMax, minimum, maximum))
                return false;
            int64_t mn = 0, mx = 0;
            // Both sides are converted before either is stored, so an item with a bad maximum does
            // not leave its minimum behind. A side that is not given is not converted.
            if ((!noMin && !EVJsonLimitToBase(minimum, g.scale, mn)) || (!noMax && !EVJsonLimitToBase(maximum, g.scale, mx))) {
                iLastError = kEVJsonBadSpecItem;
                return false;
            }
            // A side the item does not give keeps its value and stays unlimited.
            if (!noMin)
                put<int64_t>(l, g.pairs + 16 * row, mn);
            if (!noMax)
                put<int64_t>(l, g.pairs + 16 * row + 8, mx);
            // The wide masks need a 64-bit one to shift, since rows go up to 51 and a 32-bit shift
            // ends at 31. If a row is named twice, the later item decides its three bits.
            auto setBit = [&](int at, bool on) {
                if (g.width == 8) {
                    const uint64_t w = get<uint64_t>(l, at);
                    put<uint64_t>(l, at, on ? w | (uint64_t(1) << row) : w & ~(uint64_t(1) << row));
                } else {
                    l[at] = uint8_t(on ? l[at] | (1u << row) : l[at] & ~(1u << row));
                }
            };
            setBit(g.noMinAt, noMin);
            setBit(g.noMaxAt, noMax);
            setBit(g.enabledAt, enable);
        }
    }

    put<int32_t>(b, kDecoderTag, kDecoderTagValue);
    const rapidjson::Value *decode = EVJsonMember(root, "decode");
    const rapidjson::Value *devices = decode ? EVJsonMember(*decode, "device") : nullptr;
    if (devices && devices->IsArray()) {
        // The device area holds 14 entries; more would run past it.
        if (devices->Size() > rapidjson::SizeType(kMaxDevices)) {
            iLastError = kEVJsonBadSpecItem;
            return false;
        }
        const uint32_t n = devices->Size();
        // Clears the count byte and bit 19 and keeps the rest. Two devices add 0x02000000 and
        // 0x00080000; with no devices both stay clear.
        uint32_t word = get<uint32_t>(b, kDeviceWord) & 0x00F7FFFFu;
        word |= n << 24;
        if (n > 0)
            word |= 1u << 19;
        put<uint32_t>(b, kDeviceWord, word);
        for (uint32_t j = 0; j < n; ++j) {
            const rapidjson::Value *address = EVJsonMember((*devices)[j], "staticAddress");
            if (address && !address->IsString()) {
                iLastError = kEVJsonBadWord;
                return false;
            }
            uint32_t value = 0, mask = 0;
            EVReadPattern(address ? address->GetString() : "", 7, value, mask);
            const int at = kDeviceEntries + 8 * int(j);
            put<uint32_t>(b, at, get<uint32_t>(b, at) | (1u << 16) | (1u << 17));
            // Only the value is kept, not the mask: 50h becomes 0x00500000, the place writeJson
            // reads it from. That is also why the export always writes device addresses with a
            // full mask.
            put<uint32_t>(b, at + 4, (get<uint32_t>(b, at + 4) & ~0x00FF0000u) | (value & 0x7F) << 16);
        }
    }

    const rapidjson::Value *trigger = EVJsonMember(root, "trigger");
    const rapidjson::Value *address = trigger ? EVJsonMember(*trigger, "address") : nullptr;
    const rapidjson::Value *ccc = trigger ? EVJsonMember(*trigger, "commonCommandCode") : nullptr;
    // An address takes precedence: if the trigger holds both keys, the command code is not looked
    // at.
    if (address) {
        if (!address->IsString()) {
            iLastError = kEVJsonBadWord;
            return false;
        }
        uint32_t value = 0, mask = 0;
        EVReadPattern(address->GetString(), 7, value, mask);
        t[kTriggerFlags] = uint8_t((t[kTriggerFlags] & ~0x03) | 0x01);
        // Shifted left by one as the block expects: 50h with mask 7Fh is stored as A0h with FEh,
        // so the lowest bit is not part of the mask.
        t[kAddressValue] = uint8_t(value << 1);
        t[kAddressMask] = uint8_t(mask << 1);
        t[kCccCode] = 0;
    } else if (ccc) {
        uint8_t code = 255;
        if (!readEnumByte(ccc, kCccWords, code, false))
            return false;
        // FCh is 7Eh, the I3C broadcast address, shifted left by one with a zero low bit. The full
        // mask covers all eight bits.
        t[kAddressValue] = 0xFC;
        t[kAddressMask] = 0xFF;
        // 255 only stands for "Any" in the word list and is not stored: the flags become 3 and the
        // code 0. Any other code is stored with flags 2, which is how writeJson tells the two
        // apart.
        if (code == 255) {
            t[kTriggerFlags] = uint8_t((t[kTriggerFlags] & ~0x03) | 0x03);
            t[kCccCode] = 0;
        } else {
            t[kTriggerFlags] = uint8_t((t[kTriggerFlags] & ~0x03) | 0x02);
            t[kCccCode] = code;
        }
    } else {
        // SetDefaults does not touch the trigger block, so without this an import with no trigger
        // would keep the previous one.
        t[kAddressValue] = t[kAddressMask] = 0;
        t[kTriggerFlags] = uint8_t((t[kTriggerFlags] & ~0x03) | 0x01);
        t[kCccCode] = 0;
    }

    // The clock cannot be zero here, since the fixed modes have constants and a zero customised
    // clock was refused above. A customised period may shift slightly through the double division:
    // 3000000 gives 333333 Hz and comes back as 3000003.
    const uint64_t clockPeriod = uint64_t(1000000000000LL / clock);
    return endImport(root, kLabels, lines, 2, threshold, validation,
                     {1500, 500000000, 3, 7, 1000000, -3.5, -30}, clockPeriod);
}
