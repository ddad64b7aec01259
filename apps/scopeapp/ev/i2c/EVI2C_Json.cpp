// The I2C sections of the EV JSON file: what EVI2C_Struct writes into the root object and how
// it reads it back, so that an export imports unchanged.
#include "apps/scopeapp/ev/EvLimitGroups.h"
#include "apps/scopeapp/ev/i2c/EVI2C_Struct.h"

#include "common/triggers/BitPattern.h"

#include <QByteArray>
#include <QList>

#include <string>
#include <utility>

using namespace i2cev;
using jx::triggers::BitPattern;

namespace {

// The codes 0..3 double as row numbers of kSpeeds in readJson, so a word added here needs a row
// there too.
const EVWord kSpeedModes[] = {{"Standard Mode", 0}, {"Fast Mode", 1}, {"Fast Mode Plus", 2}, {"High Speed Mode", 3}};
const EVWord kAddressModes[] = {{"7-bit", 0}, {"8-bit", 1}, {"10-bit", 2}};
const EVWord kLabels[] = {{"SCL", 0}, {"SDA", 1}};
// R/W: 0 not compared, 1 read (bit 1), 2 write (bit 0). The writer takes the first word of a code.
const EVWord kRWWords[] = {{"Don't Care", 0}, {"X", 0}, {"Read", 1}, {"R", 1}, {"1", 1},
                           {"Write", 2},      {"W", 2}, {"0", 2}};
// Acknowledge: 0 not compared, 1 ACK, 2 NACK.
const EVWord kAckWords[] = {{"Don't Care", 0}, {"X", 0}, {"ACK", 1}, {"1", 1}, {"NACK", 2}, {"0", 2}};
const EVWord kOfsModeWords[] = {{"0", 0}, {"false", 0}, {"1", 1}, {"true", 1}};
const EVWord kFreqNames[] = {{"f_SCL", 0}};
// Slots 7, 8 and 15 have no name; "t_rCL" and "t_rDA" stand for slots 9 and 10 as files carry them.
const EVWord kTimeNames[] = {{"t_HD_STA", 0}, {"t_SU_STA", 1}, {"t_HD_DAT", 2}, {"t_SU_DAT", 3},
                             {"t_SU_STO", 4}, {"t_LOW", 5},    {"t_HIGH", 6},   {"t_rCL", 9},
                             {"t_rDA", 10},   {"t_BUF", 11},   {"t_VD_DAT", 12}, {"t_VD_ACK", 13},
                             {"t_CLK_STRETCH", 14}};
// Each name stands for a clock-line slot and, at +2, a data-line slot.
const EVWord kVoltNames[] = {{"V_Low", 0}, {"V_High", 1}, {"V_Max", 4}, {"V_Min", 5}};
// Names by slot for the writer: 0 and 1 are the clock line's levels, 2 and 3 the data line's, 4
// and 5 the clock line's extremes, 6 and 7 the data line's. For each name the clock line has to
// come first, because readJson tells the two lines apart only by the order of equal names.
const char *const kVoltWritten[8] = {"V_Low", "V_High", "V_Low", "V_High", "V_Max", "V_Min", "V_Max", "V_Min"};

struct SpeedRow
{
    uint64_t sampleRate, busSpeed;
};
// Indexed by the speed code. readJson takes both rates from the row of the mode it read, not from
// members of their own, so mode 1 gives 100000000 and 400000.
const SpeedRow kSpeeds[4] = {{50000000, 100000}, {100000000, 400000}, {250000000, 1000000}, {1000000000, 3400000}};

using Alloc = rapidjson::Document::AllocatorType;

// "N rest": an index N, a whole number 0..3, a blank and the rest. Split at the first blank only,
// as "Don't Care" holds one itself.
bool indexAndRest(const rapidjson::Value &v, int &index, QByteArray &rest)
{
    // Trimming comes first, so that the first blank found is the one after the index: "2 Don't
    // Care" gives 2 and "Don't Care".
    const QByteArray all = QByteArray(v.GetString(), int(v.GetStringLength())).trimmed();
    const int blank = all.indexOf(' ');
    if (blank <= 0)
        return false;
    bool ok = false;
    index = all.left(blank).toInt(&ok);
    rest = all.mid(blank + 1).trimmed();
    // The range check matters because readTrigger uses the index as a byte offset and in a shift
    // count. "4 A5h" is refused here, and so is "x A5h", for which toInt clears ok.
    return ok && index >= 0 && index <= 3 && !rest.isEmpty();
}

} // namespace

// Builds the decode, trigger and validation sections from the three byte blocks, between
// beginExport and endExport. It changes no field of the blocks, and readJson is its counterpart,
// so a change of layout or wording has to be made in both.
bool EVI2C_Struct::writeJson(rapidjson::Document &document)
{
    Alloc &a = document.GetAllocator();
    const uint8_t *b = busParams.get();
    const uint8_t *t = triggerParams.get();
    const uint8_t *l = limits.get();
    const char *speedWord = EVWordMap(kSpeedModes).word(b[kSpeedMode]);
    const char *addressWord = EVWordMap(kAddressModes).word(b[kAddressMode]);
    // A code the format has no word for is refused rather than written as something else.
    if (!beginExport(document, speedWord && addressWord, "I2C", kLabels, lines, 2))
        return false;

    rapidjson::Value decode(rapidjson::kObjectType);
    decode.AddMember("addressMode", rapidjson::StringRef(addressWord), a);
    document.AddMember("decode", decode, a);

    rapidjson::Value trigger(rapidjson::kObjectType);
    const int mode = b[kAddressMode];
    const uint32_t v0 = t[kAddressValue], m0 = t[kAddressMask];
    std::string address;
    // With 7 bits the address sits above the R/W bit, so 0xA0 is written as address 0x50. With 8
    // bits the byte is the address. With 10 bits the first byte holds the top two bits in bits
    // 2..1 and the second byte the rest: 0xF4 and 0xA5 give 2 << 8 | 0xA5 = 0x2A5.
    if (mode == 0)
        address = EVPatternText(v0 >> 1, m0 >> 1, 7);
    else if (mode == 1)
        address = EVPatternText(v0, m0, 8);
    else
        address = EVPatternText(((v0 >> 1) & 3) << 8 | t[kAddressValue + 1],
                                ((m0 >> 1) & 3) << 8 | t[kAddressMask + 1], 10);
    trigger.AddMember("address", EVJsonText(address, a), a);
    const char *rw = "Don't Care";
    // Mask bit 0 says whether the direction is compared at all. With 8-bit addressing that bit has
    // already gone out as part of the address, so the word stays "Don't Care".
    if (mode != 1 && (m0 & 1))
        rw = (v0 & 1) ? "Read" : "Write";
    trigger.AddMember("RW", rapidjson::StringRef(rw), a);
    // The care bit is tested first; a value bit of 1 stands for NACK, the level of a data line
    // that nobody pulls low.
    const char *ack = !(t[kAddrAckCare] & 1) ? "Don't Care" : (t[kAddrAckValue] & 1) ? "NACK" : "ACK";
    trigger.AddMember("addrAck", rapidjson::StringRef(ack), a);
    trigger.AddMember("ofsMode", bool(t[kFlags] & 1), a);
    trigger.AddMember("ofsByte", int(t[kOffsetByte]), a);
    for (int i = 0; i < 4; ++i) {
        // All four bytes go out under the same member name, which RapidJSON permits. The leading
        // index tells them apart, and the reader has to walk the members, since a lookup by name
        // would find just one of them.
        const std::string byte = std::to_string(i) + " " + EVPatternText(t[kDataValue + i], t[kDataMask + i], 8);
        trigger.AddMember("dataByte", EVJsonText(byte, a), a);
    }
    for (int i = 0; i < 4; ++i) {
        // The acknowledge bits run against the byte order: byte 0 is in bit 3 and byte 3 in bit 0,
        // so a care value of 8 compares the acknowledge of byte 0 alone.
        const int bit = 3 - i;
        const char *w = !((t[kDataAckCare] >> bit) & 1) ? "Don't Care" : ((t[kDataAckValue] >> bit) & 1) ? "NACK" : "ACK";
        trigger.AddMember("dataAck", EVJsonText(std::to_string(i) + " " + w, a), a);
    }
    document.AddMember("trigger", trigger, a);

    rapidjson::Value validation(rapidjson::kObjectType);
    rapidjson::Value generalObj(rapidjson::kObjectType);
    // The block holds 3300000 for 3.3 V, hence the scale of 1000 to reach the file's mV.
    generalObj.AddMember("workingVoltage", EVJsonLimitFromBase(int64_t(get<uint64_t>(b, kWorkingVoltage)), 1000), a);
    generalObj.AddMember("speedMode", rapidjson::StringRef(speedWord), a);
    validation.AddMember("general", generalObj, a);
    writeClockCount(validation, a);
    rapidjson::Value spec(rapidjson::kObjectType);
    rapidjson::Value freq(rapidjson::kArrayType);
    freq.PushBack(EVJsonLimitItem("f_SCL", l[kFreqEnabled] & 1, l[kFreqNoMin] & 1, l[kFreqNoMax] & 1, limitMin(0, 0),
                            limitMax(0, 0), 1, a),
                  a);
    spec.AddMember("frequency", freq, a);
    rapidjson::Value time(rapidjson::kArrayType);
    // One bit per slot in each mask. Sixteen time slots need 16-bit masks, while frequency and
    // voltage fit in single bytes.
    const uint16_t tNoMin = get<uint16_t>(l, kTimeNoMin), tNoMax = get<uint16_t>(l, kTimeNoMax),
                   tEnabled = get<uint16_t>(l, kTimeEnabled);
    for (const EVWord &w : kTimeNames) {
        const int s = int(w.code);
        time.PushBack(EVJsonLimitItem(w.word, (tEnabled >> s) & 1, (tNoMin >> s) & 1, (tNoMax >> s) & 1, limitMin(1, s),
                                limitMax(1, s), 1000, a),
                      a);
    }
    spec.AddMember("time", time, a);
    rapidjson::Value volt(rapidjson::kArrayType);
    // Ascending slots keep the clock line's item ahead of the data line's item of the same name,
    // which the reader depends on.
    for (int s = 0; s < 8; ++s)
        volt.PushBack(EVJsonLimitItem(kVoltWritten[s], (l[kVoltEnabled] >> s) & 1, (l[kVoltNoMin] >> s) & 1,
                                (l[kVoltNoMax] >> s) & 1, limitMin(2, s), limitMax(2, s), 1000, a),
                      a);
    spec.AddMember("voltage", volt, a);
    return endExport(document, validation, std::move(spec));
}

// Overlays the trigger members on the block that SetDefaults prepared; a member that is absent
// keeps its default. The addressing mode must already be in busParams, because it decides the
// width of the address pattern and where its bits go. A false return ends the import.
bool EVI2C_Struct::readTrigger(const rapidjson::Value &trigger)
{
    uint8_t *t = triggerParams.get();
    const int mode = busParams[kAddressMode];
    const int bits = mode == 2 ? 10 : mode == 1 ? 8 : 7;
    bool any = false;
    // Every member in document order, so that what the writer wrote comes back whole.
    for (auto it = trigger.MemberBegin(); it != trigger.MemberEnd(); ++it) {
        const std::string key(it->name.GetString(), it->name.GetStringLength());
        const rapidjson::Value &v = it->value;
        if (key == "address") {
            any = true;
            uint32_t value = 0, mask = 0;
            EVReadPattern(v.IsString() ? v.GetString() : "", bits, value, mask);
            // "RW" and "address" may come in either order, so the direction bit already in byte 0
            // is carried over. After "Read", address 0x50 gives 0x50 << 1 | 1 = 0xA1.
            const uint8_t rwValue = t[kAddressValue] & 1, rwMask = t[kAddressMask] & 1;
            uint8_t value3[3] = {}, mask3[3] = {};
            if (mode == 1) {
                value3[0] = uint8_t(value);
                mask3[0] = uint8_t(mask);
            } else if (mode == 2) {
                // 11110 is the I2C prefix of a 10-bit address. Mask 0xF8 compares it even if each
                // address digit is X. Address 0x2A5 with read becomes 0xF5, 0xA5.
                value3[0] = uint8_t(0xF0 | ((value >> 8) & 3) << 1 | rwValue);
                mask3[0] = uint8_t(0xF8 | ((mask >> 8) & 3) << 1 | rwMask);
                value3[1] = uint8_t(value);
                mask3[1] = uint8_t(mask);
            } else {
                value3[0] = uint8_t(value << 1 | rwValue);
                mask3[0] = uint8_t(mask << 1 | rwMask);
            }
            // All three bytes are replaced, so those the current mode does not use become 0 in
            // both value and mask.
            std::memcpy(t + kAddressValue, value3, 3);
            std::memcpy(t + kAddressMask, mask3, 3);
        } else if (key == "RW") {
            any = true;
            int32_t code = -1;
            if (!readEnumInt(&v, kRWWords, code, false))
                return false;
            // With 8-bit addressing the R/W bit is part of the typed address.
            if (mode != 1 && code >= 0) {
                // Read gives value 1 and mask 1, write gives 0 and 1, and "Don't Care" clears
                // both. The other seven bits belong to the address and stay.
                t[kAddressValue] = uint8_t((t[kAddressValue] & ~1) | (code == 1));
                t[kAddressMask] = uint8_t((t[kAddressMask] & ~1) | (code != 0));
            }
        } else if (key == "addrAck") {
            any = true;
            int32_t code = -1;
            if (!readEnumInt(&v, kAckWords, code, false))
                return false;
            // A code still at -1 leaves both fields as they were.
            if (code >= 0) {
                t[kAddrAckValue] = code == 2;
                t[kAddrAckCare] = code != 0;
            }
        } else if (key == "ofsMode") {
            any = true;
            int32_t on = -1;
            if (v.IsBool()) {
                on = v.GetBool();
            } else if (!readEnumInt(&v, kOfsModeWords, on, false)) {
                return false;
            }
            // Only bit 0 is the offset mode; the equality bits 1 and 2 and the bits above them
            // have to survive.
            if (on >= 0)
                t[kFlags] = uint8_t((t[kFlags] & ~1) | on);
        } else if (key == "ofsByte") {
            any = true;
            // The low eight bits are kept, so 300 is stored as 44; a value that is not an integer
            // gives 0.
            t[kOffsetByte] = v.IsInt64() ? uint8_t(v.GetInt64()) : v.IsUint64() ? uint8_t(v.GetUint64()) : 0;
        } else if (key == "dataByte" || key == "dataAck") {
            any = true;
            int index = 0;
            QByteArray rest;
            // Without a usable index there is no telling which byte is meant, so the whole import
            // stops here.
            if (!v.IsString() || !indexAndRest(v, index, rest)) {
                iLastError = kEVJsonBadWord;
                return false;
            }
            if (key == "dataByte") {
                uint32_t value = 0, mask = 0;
                EVReadPattern(rest.constData(), 8, value, mask);
                t[kDataValue + index] = uint8_t(value);
                t[kDataMask + index] = uint8_t(mask);
            } else {
                // A word that is not in the table leaves the code at 0, not compared.
                int code = 0;
                for (const EVWord &w : kAckWords)
                    if (rest.compare(w.word, Qt::CaseInsensitive) == 0) {
                        code = int(w.code);
                        break;
                    }
                // Index 0 maps to 8 and index 3 to 1, the same reversed order the writer uses.
                const uint8_t bit = uint8_t(1u << (3 - index));
                // The acknowledge condition is kept twice: writeJson reads the first pair of
                // fields, the trigger page the second. Both must be set alike, or the page and an
                // export would disagree.
                auto set = [&](int offset, bool on) { t[offset] = uint8_t(on ? t[offset] | bit : t[offset] & ~bit); };
                set(kDataAckValue, code == 2);
                set(kDataAckCare, code != 0);
                set(kDataByteNack, code == 2);
                set(kDataByteAckCare, code != 0);
            }
        }
    }
    // An object with none of the known members counts as no trigger condition.
    if (!any)
        triggerDefaults(t);
    iLastError = kEVJsonOk;
    return true;
}

// Starts from the defaults and replaces them section by section: supply voltage, speed, limits,
// addressing, trigger, then what endImport reads. The order matters, as the threshold needs the
// voltage, the period needs the speed and the trigger needs the addressing mode. On a false return
// the object keeps what was set up to that point, so the caller cannot count on its earlier
// contents.
bool EVI2C_Struct::readJson(const rapidjson::Value &root)
{
    SetDefaults();
    uint8_t *b = busParams.get();
    uint8_t *l = limits.get();
    const rapidjson::Value *validation = EVJsonMember(root, "validation");
    const rapidjson::Value *generalObj = validation ? EVJsonMember(*validation, "general") : nullptr;

    int64_t voltage = 3300000;
    if (!readWorkingVoltage(generalObj, voltage))
        return false;
    put<uint64_t>(b, kWorkingVoltage, uint64_t(voltage));
    // Half the supply: 3300000 gives a threshold of 1650000 for endImport.
    const int64_t threshold = voltage / 2;

    uint8_t speed = 0;
    if (!readEnumByte(generalObj ? EVJsonMember(*generalObj, "speedMode") : nullptr, kSpeedModes, speed, false))
        return false;
    b[kSpeedMode] = speed;
    // The code comes from kSpeedModes, whose values are 0..3, so it stays inside the four rows.
    put<uint64_t>(b, kSampleRate, kSpeeds[speed].sampleRate);
    put<uint64_t>(b, kBusSpeed, kSpeeds[speed].busSpeed);
    b[kCbValue] = 0;

    const rapidjson::Value *spec = validation ? EVJsonMember(*validation, "specification") : nullptr;
    const EVLimitArrays found = EVJsonLimitArrays(spec);
    const size_t items = found.items;
    // Marks the limits as the document's own; SetDefaults left this at 0.
    if (items > 0)
        l[kCustomLimits] = 1;
    // Every limit of the three named areas starts off, and a limit that is off holds 0, as the
    // block defines it; the items then switch on what the document gives.
    std::memset(l + kFreq, 0, 16);
    // A pair takes 16 bytes, minimum then maximum. The target-time and second voltage areas are
    // not cleared and keep the values SetDefaults gave them.
    std::memset(l + kTime, 0, 16 * 16);
    std::memset(l + kVolt, 0, 8 * 16);
    // A set bit in these masks means there is no limit on that side, so all ones leaves each slot
    // open until an item says otherwise.
    l[kFreqNoMin] = l[kFreqNoMax] = 0xFF;
    l[kFreqEnabled] = 0;
    put<uint16_t>(l, kTimeNoMin, 0xFFFF);
    put<uint16_t>(l, kTimeNoMax, 0xFFFF);
    put<uint16_t>(l, kTimeEnabled, 0);
    l[kVoltNoMin] = l[kVoltNoMax] = 0xFF;
    l[kVoltEnabled] = 0;
    int voltSeen[8] = {};
    // The order of these maps fixes the group number g in the callback: 0 frequency, 1 time, 2
    // voltage.
    const EVWordMap names[3] = {kFreqNames, kTimeNames, kVoltNames};
    const bool itemsRead = EVEachSpecItem(*this, found, names, [&](int g, int slot, bool enable, bool noMin, bool noMax,
                                                                    double minimum, double maximum) {
        // Frequencies are whole hertz; times and voltages come in ns and mV.
        const int64_t scale = g == 0 ? 1 : 1000;
        // A time of 4700 ns is stored as 4700000. A number that cannot be converted rejects the
        // item and with it the import.
        int64_t mn = 0, mx = 0;
        if (!EVJsonLimitToBase(minimum, scale, mn) || !EVJsonLimitToBase(maximum, scale, mx)) {
            iLastError = kEVJsonBadSpecItem;
            return false;
        }
        int area = kFreq, noMinAt = kFreqNoMin, noMaxAt = kFreqNoMax, enAt = kFreqEnabled, width = 1;
        if (g == 1) {
            area = kTime, noMinAt = kTimeNoMin, noMaxAt = kTimeNoMax, enAt = kTimeEnabled, width = 2;
        } else if (g == 2) {
            // The first item of a name is the clock line's, the next the data line's.
            const int clockSlot = slot;
            // The first V_Max goes to slot 4 and the second to 4 + 2 = 6. Further ones also land
            // in slot 6, so the last of them wins.
            slot = voltSeen[clockSlot]++ == 0 ? clockSlot : clockSlot + 2;
            area = kVolt, noMinAt = kVoltNoMin, noMaxAt = kVoltNoMax, enAt = kVoltEnabled;
        }
        putPair(l, area, slot, mn, mx);
        // Time slots reach 14 and need the 16-bit access; the other groups stay within 0..7 and a
        // single byte.
        auto setBit = [&](int at, bool on) {
            if (width == 2) {
                const uint16_t w = get<uint16_t>(l, at);
                put<uint16_t>(l, at, uint16_t(on ? w | (1u << slot) : w & ~(1u << slot)));
            } else {
                l[at] = uint8_t(on ? l[at] | (1u << slot) : l[at] & ~(1u << slot));
            }
        };
        setBit(noMinAt, noMin);
        setBit(noMaxAt, noMax);
        setBit(enAt, enable);
        return true;
    });
    if (!itemsRead)
        return false;

    const rapidjson::Value *decode = EVJsonMember(root, "decode");
    uint8_t addressMode = 0;
    if (!readEnumByte(decode ? EVJsonMember(*decode, "addressMode") : nullptr, kAddressModes, addressMode, false))
        return false;
    // Has to be stored before readTrigger runs, which reads it back from the block. A 10-bit
    // address takes two bytes on the bus, the other modes one.
    b[kAddressMode] = addressMode;
    triggerParams[kAddressBytes] = addressMode == 2 ? 2 : 1;

    const rapidjson::Value *trigger = EVJsonMember(root, "trigger");
    if (trigger && trigger->IsObject()) {
        if (!readTrigger(*trigger))
            return false;
    } else {
        triggerDefaults(triggerParams.get());
        // triggerDefaults has just put the count back to 1, which would be wrong for 10-bit
        // addressing.
        triggerParams[kAddressBytes] = addressMode == 2 ? 2 : 1;
    }

    // One clock period in picoseconds: 100000 gives 10000000, that is 10 µs. The divisor comes
    // from kSpeeds and is never 0.
    const uint64_t period = 1000000000000ULL / get<uint64_t>(b, kBusSpeed);
    return endImport(root, kLabels, lines, 2, threshold, validation,
                     {1200, 500000000, 3, 7, 1000000, -3.5, -40}, period);
}
