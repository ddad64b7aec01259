// The "SMBUS" section of the EV JSON file: what EVSMBUS_Struct writes into the root object and
// how it reads it back. Without limit items in the document the limits are left to the
// SMBus version and speed mode, which the next load of the record applies.
#include "apps/scopeapp/ev/EvLimitGroups.h"
#include "apps/scopeapp/ev/smbus/EVSMBUS_Struct.h"

#include <cmath>
#include <cstring>
#include <utility>

using namespace smbusev;

namespace {

const EVWord kLabels[] = {{"SCL", 0}, {"SDA", 1}};
const EVWord kVersions[] = {{"SMBus 2.0", 0}, {"SMBus 3.0", 1}, {"SMBus 3.1 / 3.2", 2}, {"SMBus 3.3 / 3.3.1", 3}};
// The reader's words; a stored High Speed Mode is written and read as Fast Mode Plus.
const EVWord kSpeeds[] = {{"Standard Mode", kStandard},   {"Fast Mode", kFast},
                          {"Fast Mode Plus", kFastPlus},  {"High Speed Mode", kFastPlus},
                          {"Customized Speed", kCustomized}};
const EVWord kAddressModes[] = {{"7-bit", 0}, {"8-bit", 1}};
const EVWord kSpdModes[] = {{"DDR4", 0}, {"DDR3", 1}, {"DDR2", 2}, {"DDR", 3}, {"SPD SDRAM", 4}};
const EVWord kFreqNames[] = {{"f_SCL", 0}};
// Entry r must stand for row r, because writeJson picks the names by position while readJson uses
// the number beside the word. Rows 12 to 15 may be named in a file, but their ticks are dropped.
const EVWord kTimeNames[] = {{"t_HD_STA", 0}, {"t_SU_STA", 1},   {"t_HD_DAT", 2},    {"t_SU_DAT", 3},
                             {"t_SU_STO", 4}, {"t_LOW", 5},      {"t_HIGH", 6},      {"t_rCL", 7},
                             {"t_fCL", 8},    {"t_rDA", 9},      {"t_fDA", 10},      {"t_BUF", 11},
                             {"t_VD_DAT", 12}, {"t_VD_ACK", 13}, {"t_LOW_SEXT", 14}, {"t_LOW_MEXT", 15}};
const EVWord kVoltNames[] = {{"V_Low", 0}, {"V_High", 1}, {"V_Max", 2}, {"V_Min", 3}};
// The rows the writer writes: those the test measures.
constexpr int kWrittenTimeRows = 12;
constexpr int kWrittenVoltRows = 2;
// The customised clock range in Hz. Reader and writer share it, so writeJson produces no speed
// that readJson would refuse.
constexpr int64_t kCustomMinimum = 100000;
constexpr int64_t kCustomMaximum = 5000000;

using Alloc = rapidjson::Document::AllocatorType;

const rapidjson::Value *member(const rapidjson::Value *o, const char *key)
{
    // A null parent gives null, so a chain such as "validation", then "general", then a key needs
    // no check at each step.
    return o ? EVJsonMember(*o, key) : nullptr;
}

bool isTrue(const rapidjson::Value *v)
{
    // A missing member, or one that is not a boolean, such as 1 or "true", counts as off and does
    // not fail the import.
    return v && v->IsBool() && v->GetBool();
}

template <typename M> void setRowBit(M &mask, int bit, bool on)
{
    // Clears as well as sets, so a second item for the same row replaces the first completely.
    mask = M(on ? mask | (1u << bit) : mask & ~(1u << bit));
}

} // namespace

bool EVSMBUS_Struct::readJson(const rapidjson::Value &root)
{
    // Parts the file omits must start from known values. A later false return does not restore the
    // earlier state: the defaults and the fields read so far stay.
    SetDefaults();
    EV_SMBUS_LIMITS &l = *pLimits;
    EV_SMBUS_DECODE &d = *pDecode;
    const rapidjson::Value *validation = EVJsonMember(root, "validation");
    const rapidjson::Value *generalObj = member(validation, "general");

    int64_t voltage = 3300000;
    if (!readWorkingVoltage(generalObj, voltage))
        return false;
    // The record's voltage is unsigned: a negative one cannot be kept.
    if (voltage < 0) {
        iLastError = kEVJsonBadSpecItem;
        return false;
    }
    d.workingVoltage = uint64_t(voltage);
    // Half the working voltage in µV, handed to endImport with the two lines. The starting 3300000
    // gives 1650000, not the 1600000 of SetDefaults.
    const int64_t threshold = voltage / 2;

    // Starts at 3, the version VersionOf also falls back to. It is read before the speed because
    // it decides which speeds are allowed.
    uint8_t version = 3;
    if (!readEnumByte(member(generalObj, "specVersion"), kVersions, version, false))
        return false;
    d.specVersion = version;
    d.specMarker = kSpecMarker;

    uint8_t speed = kStandard;
    if (!readEnumByte(member(generalObj, "speedMode"), kSpeeds, speed, false))
        return false;
    // Must precede the sample rate and clock, which are derived from the mode that is kept: "SMBus
    // 2.0" with "Fast Mode" ends as Standard Mode at 50000000 samples per second and 100000 Hz.
    if (version == 0 && speed != kStandard && speed != kCustomized)
        speed = kStandard;
    d.speedMode = speed;
    d.sampleRate = SampleRateOf(speed);
    d.clockFrequency = ClockOf(speed);
    // ClockOf answers 100000 for this mode, so the file's own speed has to replace it.
    if (speed == kCustomized) {
        const rapidjson::Value *bps = member(generalObj, "customSpeedBps");
        // Whole bits per second, the fraction cut, within what the instrument decodes.
        const double value = bps && bps->IsNumber() ? std::trunc(bps->GetDouble()) : -1;
        // The negated range test also refuses NaN. A missing or non-numeric speed arrives as -1
        // and fails too, while 400000.9 has been cut to 400000 and passes.
        if (!(value >= double(kCustomMinimum) && value <= double(kCustomMaximum))) {
            iLastError = kEVJsonBadWord;
            return false;
        }
        d.clockFrequency = uint64_t(value);
    }
    d.busCapacitance = 0;

    const rapidjson::Value *spec = member(validation, "specification");
    const EVLimitArrays found = EVJsonLimitArrays(spec);
    const rapidjson::Value *const *arrays = found.group;
    const size_t items = found.items;
    // With the flag at 1, load leaves these limits alone and does not run SpecificationLimits over
    // them.
    if (items > 0) {
        l.customLimits = 1;
    } else if (version == 0) {
        // The SMBus 2.0 overrides on the Standard Mode rows left by SetDefaults: t_HD_DAT from
        // 300000 ps, V_Low up to 0.8 V, V_High from 2.1 V to the working voltage.
        l.timeLimit[2][0] = 300000;
        l.voltLimit[0][1] = 800000;
        l.voltLimit[1][0] = 2100000;
        l.voltLimit[1][1] = voltage;
    }
    // Each row starts open on both sides and unticked, so a row that no item names cannot keep a
    // tick from SetDefaults.
    l.freqMinUnlimited = l.freqMaxUnlimited = 0xFF;
    l.timeMinUnlimited = l.timeMaxUnlimited = 0xFFFF;
    l.voltMinUnlimited = l.voltMaxUnlimited = 0xFF;
    l.freqEnabled = 0;
    l.timeEnabled = 0;
    l.voltEnabled = 0;
    const EVWordMap names[3] = {kFreqNames, kTimeNames, kVoltNames};
    for (int g = 0; g < 3; ++g) {
        if (!arrays[g])
            continue;
        for (const rapidjson::Value &item : arrays[g]->GetArray()) {
            int row = 0;
            bool enable = false, noMin = true, noMax = true;
            double minimum = 0, maximum = 0;
            if (!readSpecItem(item, names[g], row, enable, noMin, noMax, minimum, maximum))
                return false;
            // The record holds Hz, ps and µV. Frequency takes the factor 1, time and voltage 1000,
            // and writeJson must pass the same factors to EVJsonLimitItem.
            const int64_t scale = g == 0 ? 1 : 1000;
            int64_t mn = 0, mx = 0;
            if (!EVJsonLimitToBase(minimum, scale, mn) || !EVJsonLimitToBase(maximum, scale, mx)) {
                iLastError = kEVJsonBadSpecItem;
                return false;
            }
            // An open side is stored as 0 whatever number came with it; the no-limit bit, not the
            // 0, marks it as open.
            const int64_t low = noMin ? 0 : mn, high = noMax ? 0 : mx;
            if (g == 0) {
                l.freqMin = low, l.freqMax = high;
                setRowBit(l.freqMinUnlimited, 0, noMin), setRowBit(l.freqMaxUnlimited, 0, noMax);
                setRowBit(l.freqEnabled, 0, enable);
            } else if (g == 1) {
                l.timeLimit[row][0] = low, l.timeLimit[row][1] = high;
                setRowBit(l.timeMinUnlimited, row, noMin), setRowBit(l.timeMaxUnlimited, row, noMax);
                setRowBit(l.timeEnabled, row, enable);
            } else {
                l.voltLimit[row][0] = low, l.voltLimit[row][1] = high;
                setRowBit(l.voltMinUnlimited, row, noMin), setRowBit(l.voltMaxUnlimited, row, noMax);
                setRowBit(l.voltEnabled, row, enable);
            }
        }
        // Rows the test does not measure may be named, never ticked.
        if (g == 1)
            l.timeEnabled &= kTimeTested;
        // The mask clears bits 2 and 3, V_Max and V_Min, even if their items ask to be enabled.
        // Their limit values stay.
        if (g == 2)
            l.voltEnabled &= kVoltTested;
    }

    const rapidjson::Value *decode = EVJsonMember(root, "decode");
    uint8_t options = 0;
    if (isTrue(member(decode, "enablePEC")))
        options |= kPEC;
    if (isTrue(member(decode, "enableMCTP")))
        options |= kMCTP;
    if (isTrue(member(decode, "enableSBS")))
        options |= kSBS;
    if (isTrue(member(decode, "enableSPD")))
        options |= kSPD;
    uint8_t address = 0;
    if (!readEnumByte(member(decode, "addressMode"), kAddressModes, address, false))
        return false;
    d.addressMode = address;
    uint8_t spd = 0;
    if (!readEnumByte(member(decode, "selectSPDMode"), kSpdModes, spd, false))
        return false;
    // The memory type fills bits 5 to 7 above the option bits: PEC with "DDR2" gives 0x02 | 2 << 5
    // = 0x42.
    options = uint8_t(options | spd << kSpdShift);
    d.protocolFlags = uint8_t((d.protocolFlags & ~kOptionBits) | options);

    // The clock period in ps: 100000 Hz gives 10000000. The divisor cannot be zero, since it is
    // either a ClockOf value or a customised speed of at least 100000.
    const uint64_t period = uint64_t(1e12 / double(d.clockFrequency));
    return endImport(root, kLabels, stLines, 2, threshold, validation,
                     {500, 500000000, 3, 7, 1000000, -3.5, -40}, period);
}

bool EVSMBUS_Struct::writeJson(rapidjson::Document &document)
{
    const EV_SMBUS_LIMITS &l = *pLimits;
    const EV_SMBUS_DECODE &d = *pDecode;
    // Gives every stored mode a word, by the same mapping load uses: 3 becomes Fast Mode Plus and
    // anything above 4 Standard Mode.
    const int speed = d.speedMode == kHighSpeed ? kFastPlus : d.speedMode > kCustomized ? kStandard : d.speedMode;
    // A customised clock the reader would refuse is not written.
    if (speed == kCustomized && (d.clockFrequency < uint64_t(kCustomMinimum) || d.clockFrequency > uint64_t(kCustomMaximum))) {
        iLastError = kEVJsonNoWord;
        return false;
    }
    Alloc &a = document.GetAllocator();
    document.AddMember("protocol", "SMBUS", a);
    // A probe kind without a word is written as the x10 probe the record reads it as.
    EV_SETTINGS_LINE lines[2] = {stLines[0], stLines[1]};
    // Only the local copy is changed; the object keeps its probe kinds.
    for (EV_SETTINGS_LINE &line : lines)
        if (line.ucProbeKind > 1)
            line.ucProbeKind = 0;
    if (!writeChannels(document, kLabels, lines, 2))
        return false;

    rapidjson::Value decode(rapidjson::kObjectType);
    // StringRef keeps the pointer and copies nothing, so it may be given only text that outlives
    // the document, such as literals and the words of the static tables.
    decode.AddMember("addressMode", rapidjson::StringRef(d.addressMode == 1 ? "8-bit" : "7-bit"), a);
    const int spd = d.protocolFlags >> kSpdShift;
    // Three bits can hold up to 7, but the words end at 4. Values 5 to 7 are written as "DDR4",
    // just as load turns them into 0.
    decode.AddMember("selectSPDMode", rapidjson::StringRef(EVWordMap(kSpdModes).word(spd <= 4 ? spd : 0)), a);
    decode.AddMember("enablePEC", (d.protocolFlags & kPEC) != 0, a);
    decode.AddMember("enableMCTP", (d.protocolFlags & kMCTP) != 0, a);
    decode.AddMember("enableSBS", (d.protocolFlags & kSBS) != 0, a);
    decode.AddMember("enableSPD", (d.protocolFlags & kSPD) != 0, a);
    // AddMember moves the value and leaves decode null, so its members must all be in place by
    // now.
    document.AddMember("decode", decode, a);

    rapidjson::Value validation(rapidjson::kObjectType);
    rapidjson::Value generalObj(rapidjson::kObjectType);
    // From µV to thousandths of a volt: 3300000 is written as 3300.
    generalObj.AddMember("workingVoltage", double(d.workingVoltage) / 1000.0, a);
    generalObj.AddMember("specVersion", rapidjson::StringRef(EVWordMap(kVersions).word(VersionOf(d))), a);
    generalObj.AddMember("speedMode", rapidjson::StringRef(EVWordMap(kSpeeds).word(speed)), a);
    // For the other modes the reader takes the clock from ClockOf.
    if (speed == kCustomized)
        generalObj.AddMember("customSpeedBps", int64_t(d.clockFrequency), a);
    validation.AddMember("general", generalObj, a);
    writeClockCount(validation, a);
    rapidjson::Value spec(rapidjson::kObjectType);
    rapidjson::Value freq(rapidjson::kArrayType);
    // The limits are written whatever customLimits says, and readJson sets that flag to 1 when it
    // finds items.
    freq.PushBack(EVJsonLimitItem("f_SCL", l.freqEnabled & 1, l.freqMinUnlimited & 1, l.freqMaxUnlimited & 1,
                                  l.freqMin, l.freqMax, 1, a),
                  a);
    spec.AddMember("frequency", freq, a);
    rapidjson::Value time(rapidjson::kArrayType);
    for (int r = 0; r < kWrittenTimeRows; ++r)
        time.PushBack(EVJsonLimitItem(kTimeNames[r].word, (l.timeEnabled >> r) & 1, (l.timeMinUnlimited >> r) & 1,
                                      (l.timeMaxUnlimited >> r) & 1, l.timeLimit[r][0], l.timeLimit[r][1], 1000, a),
                      a);
    spec.AddMember("time", time, a);
    rapidjson::Value volt(rapidjson::kArrayType);
    // Unticked rows are written too, with their enable bit off, so their limits are kept in the
    // file.
    for (int r = 0; r < kWrittenVoltRows; ++r)
        volt.PushBack(EVJsonLimitItem(kVoltNames[r].word, (l.voltEnabled >> r) & 1, (l.voltMinUnlimited >> r) & 1,
                                      (l.voltMaxUnlimited >> r) & 1, l.voltLimit[r][0], l.voltLimit[r][1], 1000, a),
                      a);
    spec.AddMember("voltage", volt, a);
    return endExport(document, validation, std::move(spec));
}
