// The "4-wire SPI" and "3-wire SPI" sections of the EV JSON file: what EVSPI_Struct writes into
// the root object and how it reads it back, so that an export imports unchanged.
#include "apps/scopeapp/ev/EvLimitGroups.h"
#include "apps/scopeapp/ev/spi/EVSPI_Struct.h"

#include "common/triggers/BitPattern.h"

#include <QByteArray>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <type_traits>
#include <utility>

using jx::triggers::BitPattern;

namespace {

const EVWord kLabels4[] = {{"SCLK", 0}, {"CS", 1}, {"SDI", 2}, {"SDO", 3}};
const EVWord kLabels3[] = {{"SCLK", 0}, {"CS", 1}, {"SDA", 2}};
// The codes of the chip select, edge and bit order words are the very bits kept in iEdgeFlags, and
// the export looks the words up by those bits, so a changed code alters both directions.
const EVWord kChipSelect[] = {{"active high", 0}, {"active low", 1}};
const EVWord kEdges[] = {{"rising", 0}, {"falling", 1}};
const EVWord kBitOrders[] = {{"MSB first", 0}, {"LSB first", 1}};
// These codes are not the bits of iTrigFlags: readWires turns 1 into bit 1 and 2 into bit 0.
// "SDA", which the three-wire export writes, is absent because that reader skips the pin.
const EVWord kDataPins4[] = {{"SDI", 0}, {"SDO", 1}, {"Dual Data", 2}};
const EVWord kFreqNames[] = {{"f_SCLK", 0}};
const EVWord kTimeNames4[] = {{"t_SU_SDI", 0}, {"t_HD_SDI", 1}, {"t_DIO", 2},   {"t_SU_SDO", 3}, {"t_HD_SDO", 4},
                              {"t_D", 5},      {"t_HIGH", 6},   {"t_LOW", 7},   {"t_DUTY", 8},   {"t_SU_CS", 9},
                              {"t_HD_CS", 10}, {"t_CS", 11},    {"t_CLKr", 12}, {"t_CLKf", 13}};
// The codes are rows of i64TimeLimit and of its masks, shared with the four-wire names. Rows 3 to
// 5 have no three-wire name, so t_HIGH stays in row 6 although it is the fourth entry here.
const EVWord kTimeNames3[] = {{"t_SU_SDA", 0}, {"t_HD_SDA", 1}, {"t_DIO", 2},   {"t_HIGH", 6},
                              {"t_LOW", 7},    {"t_DUTY", 8},   {"t_SU_CS", 9}, {"t_HD_CS", 10},
                              {"t_CS", 11},    {"t_CLKr", 12},  {"t_CLKf", 13}};
const EVWord kVoltNames[] = {{"V_Low", 0}, {"V_High", 1}};
constexpr int kDutyRow = 8;

using Alloc = rapidjson::Document::AllocatorType;

// Pattern width of a word size: the data words hold 32 bits.
int patternWidth(int wordSize)
{
    // A 40-bit word gets a 32-character pattern; a word size of 0 gives width 0, for which
    // readPattern leaves the word all don't-care.
    return std::min(wordSize, 32);
}

// A decimal text of more digits than the pattern reader converts is no value it can hold.
bool overlongDecimal(const char *text)
{
    // Leading commas and blanks are dropped first so that they do not count towards the length.
    QByteArray t = QByteArray(text).trimmed().toUpper();
    while (!t.isEmpty() && (t.at(0) == ',' || t.at(0) == ' '))
        t.remove(0, 1);
    // A trailing B or H marks binary or hexadecimal text, which is left to the pattern reader
    // whatever its length.
    if (t.isEmpty() || t.endsWith('B') || t.endsWith('H'))
        return false;
    return t.size() > 65;
}

// Turns one pattern text into a value word and a compare mask. The width must not exceed 32, since
// each character becomes one bit of a 32-bit word; patternWidth sees to that.
void readPattern(const char *text, int width, uint32_t &data, uint32_t &mask)
{
    data = mask = 0;
    if (width <= 0)
        return;
    BitPattern p;
    p.length = width;
    std::memset(p.characters, '0', sizeof p.characters);
    if (overlongDecimal(text))
        std::memset(p.characters, 'X', size_t(width));
    else
        p.fromText(text); // its success flag does not matter: a rejected text is all don't-care
    for (int i = 0; i < width; ++i) {
        // The first character is the highest bit. With width 4, the characters 10XX give data 0x8
        // and mask 0xC: the 0 is compared but sets no data bit, and an X sets neither.
        const int bit = width - 1 - i;
        if (p.characters[i] != 'X')
            mask |= 1u << bit;
        if (p.characters[i] == '1')
            data |= 1u << bit;
    }
}

// A JSON number truncated to a whole; anything else reads 0.
int64_t wholeOf(const rapidjson::Value &v)
{
    if (v.IsInt64())
        return v.GetInt64();
    // Only values above INT64_MAX get here, as smaller ones already passed IsInt64, so they are
    // held at INT64_MAX instead of wrapping to a negative number.
    if (v.IsUint64())
        return int64_t(std::min<uint64_t>(v.GetUint64(), uint64_t(INT64_MAX)));
    if (v.IsNumber()) {
        const double d = std::trunc(v.GetDouble());
        // Converting a double outside the int64_t range is undefined in C++, so such values read
        // 0. The bounds lie just inside 2^63; within them 2.9 gives 2 and -2.9 gives -2.
        if (!std::isfinite(d) || d <= -9.2233720368547e18 || d >= 9.2233720368547e18)
            return 0;
        return int64_t(d);
    }
    return 0;
}

} // namespace

bool EVSPI_Struct::readJson(const rapidjson::Value &root)
{
    // Types 2 and 3 also take the three-wire reader, which then sets the type to 1.
    return pBus->iSpiType == 0 ? readJson4Wire(root) : readJson3Wire(root);
}

bool EVSPI_Struct::readJson4Wire(const rapidjson::Value &root)
{
    return readWires(root, false);
}

bool EVSPI_Struct::readJson3Wire(const rapidjson::Value &root)
{
    return readWires(root, true);
}

// Fills the object from the JSON root for both wire counts; the flag picks the word tables and the
// keys. The values go straight into the blocks, so a false return leaves the object reset and
// partly filled.
bool EVSPI_Struct::readWires(const rapidjson::Value &root, bool threeWire)
{
    // SetDefaults does not touch the edge flags, the word size or the trigger block, so what the
    // steps below leave alone there keeps the object's earlier value.
    SetDefaults();
    EV_SPI_LIMITS &l = *pLimits;
    EV_SPI_BUS &b = *pBus;
    EV_SPI_TRIGGER &t = *pTrigger;
    const rapidjson::Value *validation = EVJsonMember(root, "validation");
    const rapidjson::Value *generalObj = validation ? EVJsonMember(*validation, "general") : nullptr;

    int64_t voltage = 3300000;
    if (!readWorkingVoltage(generalObj, voltage))
        return false;
    b.i64WorkingVoltage = voltage;
    // Half the working voltage, in µV, goes to endImport as the threshold of the lines: 3300000
    // gives 1650000.
    const int64_t threshold = voltage / 2;
    const rapidjson::Value *cs = generalObj ? EVJsonMember(*generalObj, "clockSpeed") : nullptr;
    // A missing clock speed means 10 MHz, while one that is present but not a number reads 0 and
    // so ends with a period of 0.
    b.i64ClockSpeed = cs ? wholeOf(*cs) : 10000000;

    const rapidjson::Value *spec = validation ? EVJsonMember(*validation, "specification") : nullptr;
    const EVLimitArrays found = EVJsonLimitArrays(spec);
    const size_t items = found.items;
    // SetDefaults cleared this bit, so it is set after an import only if the file lists at least
    // one limit item.
    if (items > 0)
        l.ucCustomSpec |= 1;
    // Every row starts without limits, and a side without a limit holds 0 as the block keeps it,
    // so that an export, which leaves such sides out, imports to the same bytes.
    std::memset(l.i64FreqLimit, 0, sizeof l.i64FreqLimit);
    std::memset(l.i64TimeLimit, 0, sizeof l.i64TimeLimit);
    std::memset(l.i64VoltLimit, 0, sizeof l.i64VoltLimit);
    l.iFreqNoMin = l.iFreqNoMax = 0xFF;
    l.iTimeNoMin = l.iTimeNoMax = 0xFFFF;
    l.iVoltNoMin = l.iVoltNoMax = 0xFF;
    l.iFreqEnable = 0;
    l.iTimeEnable = 0;
    l.iVoltEnable = 0;
    l.ucVersion = 2;
    // The order of the three maps fixes the group number g in the callback: 0 frequency, 1 time, 2
    // voltage.
    const EVWordMap names[3] = {kFreqNames, threeWire ? EVWordMap(kTimeNames3) : EVWordMap(kTimeNames4), kVoltNames};
    const bool itemsRead = EVEachSpecItem(*this, found, names, [&](int g, int row, bool enable, bool noMin, bool noMax,
                                                                    double minimum, double maximum) {
        // Factor from the file's unit to the stored one. A time of 5 becomes 5000 ps and a voltage
        // of 800 becomes 800000 µV, while a duty cycle of 45.5 percent becomes 455 tenths. The
        // export must use the same factors.
        const int64_t scale = g == 0 ? 1 : (g == 1 && row == kDutyRow) ? 10 : 1000;
        int64_t mn = 0, mx = 0;
        if (!EVJsonLimitToBase(minimum, scale, mn) || !EVJsonLimitToBase(maximum, scale, mx)) {
            iLastError = kEVJsonBadSpecItem;
            return false;
        }
        if (noMin)
            mn = 0;
        if (noMax)
            mx = 0;
        // Sets or clears the row's bit in a mask of either width; the cast is needed because the
        // arithmetic is done in unsigned int. Row 8 in a time mask is 0x100.
        const auto setBit = [row](auto &mask, bool on) {
            using M = std::remove_reference_t<decltype(mask)>;
            mask = M(on ? mask | (1u << row) : mask & ~(1u << row));
        };
        if (g == 0) {
            l.i64FreqLimit[row][0] = mn, l.i64FreqLimit[row][1] = mx;
            setBit(l.iFreqNoMin, noMin), setBit(l.iFreqNoMax, noMax), setBit(l.iFreqEnable, enable);
        } else if (g == 1) {
            l.i64TimeLimit[row][0] = mn, l.i64TimeLimit[row][1] = mx;
            setBit(l.iTimeNoMin, noMin), setBit(l.iTimeNoMax, noMax), setBit(l.iTimeEnable, enable);
        } else {
            l.i64VoltLimit[row][0] = mn, l.i64VoltLimit[row][1] = mx;
            setBit(l.iVoltNoMin, noMin), setBit(l.iVoltNoMax, noMax), setBit(l.iVoltEnable, enable);
        }
        return true;
    });
    if (!itemsRead)
        return false;

    const rapidjson::Value *decode = EVJsonMember(root, "decode");
    // Reads one word of the decode section. The target is set to 0 first, and a missing section or
    // key reaches readEnumByte as a null pointer.
    const auto word = [&](const char *key, const EVWordMap &words, uint8_t &out) {
        out = 0;
        return readEnumByte(decode ? EVJsonMember(*decode, key) : nullptr, words, out, false);
    };
    b.iSpiType = threeWire ? 1 : 0;
    uint8_t chipSelect = 0, dataEdge = 0, sdoEdge = 0, order = 0;
    if (!word("edgeChipSelect", kChipSelect, chipSelect) || !word(threeWire ? "edgeSDA" : "edgeSDI", kEdges, dataEdge))
        return false;
    if (!threeWire && !word("edgeSDO", kEdges, sdoEdge))
        return false;
    if (!word("bitOrder", kBitOrders, order))
        return false;
    // Packs the four choices into the low half and keeps the high half. Active low, rising SDI,
    // falling SDO and LSB first give 1 + 0 + 4 + 8 = 0x0D. With three wires sdoEdge is still 0, so
    // bit 2 is cleared.
    b.iEdgeFlags = uint8_t((b.iEdgeFlags & 0xF0) | (chipSelect & 1) | (dataEdge & 1) << 1 | (sdoEdge & 1) << 2 |
                           (order & 1) << 3);
    const rapidjson::Value *ws = decode ? EVJsonMember(*decode, "wordSize") : nullptr;
    // The field is one byte wide, so only the low 8 bits of the number are kept. The trigger
    // patterns below depend on this value and must be read after it.
    b.iWordSize = ws ? uint8_t(EVJsonInteger(*ws) & 0xFF) : 8;

    const rapidjson::Value *trigger = EVJsonMember(root, "trigger");
    uint8_t pin = 0;
    if (!threeWire) {
        if (!readEnumByte(trigger ? EVJsonMember(*trigger, "dataPin") : nullptr, kDataPins4, pin, false))
            return false;
    }
    // Clears the pin and offset bits before setting them anew; SDI and SDA are the case where both
    // pin bits stay 0.
    uint8_t flags = uint8_t(t.iTrigFlags & ~0x07u);
    if (pin == 1)
        flags |= 0x02;
    else if (pin == 2)
        flags |= 0x01;
    const rapidjson::Value *fixed = trigger ? EVJsonMember(*trigger, "fixedOffset") : nullptr;
    const rapidjson::Value *fixedOn = fixed ? EVJsonMember(*fixed, "enable") : nullptr;
    const bool enabled = fixedOn && fixedOn->IsBool() && fixedOn->GetBool();
    const rapidjson::Value *offset = fixed ? EVJsonMember(*fixed, "fixedOffset") : nullptr;
    if (enabled)
        flags |= 0x04;
    uint16_t bytes = 0;
    // The offset counts only while it is enabled and written as a whole number; otherwise 0 is
    // stored. The mask keeps it within the 12 bits of the field, whose upper four bits are
    // preserved.
    if (enabled && offset && (offset->IsInt64() || offset->IsUint64()))
        bytes = uint16_t(EVJsonInteger(*offset) & 0x0FFF);
    t.iTrigFlags = flags;
    t.iFixedOffset = uint16_t((t.iFixedOffset & 0xF000) | bytes);
    if (const rapidjson::Value *data = trigger ? EVJsonMember(*trigger, "data") : nullptr) {
        if (data->IsArray()) {
            const int width = patternWidth(b.iWordSize);
            // Entries past the eighth are ignored. A missing entry or one that is not a string
            // leaves its data and mask word as the object held it.
            for (rapidjson::SizeType k = 0; k < data->Size() && k < 8; ++k) {
                const rapidjson::Value &item = (*data)[k];
                if (item.IsString())
                    readPattern(item.GetString(), width, t.iData[k], t.iMask[k]);
            }
        }
    }

    // A clock of 0 Hz has no period; 0 marks it, and the general page counts it invalid.
    const uint64_t period = b.i64ClockSpeed > 0 ? uint64_t(1e12 / double(b.i64ClockSpeed)) : 0;
    return endImport(root, threeWire ? EVWordMap(kLabels3) : EVWordMap(kLabels4), stLines, 4, threshold,
                     validation, {500, 250000000, 3, 7, 1000000, -3.5, -40}, period);
}

bool EVSPI_Struct::writeJson(rapidjson::Document &document)
{
    const EV_SPI_LIMITS &l = *pLimits;
    const EV_SPI_BUS &b = *pBus;
    const EV_SPI_TRIGGER &t = *pTrigger;
    const bool threeWire = b.iSpiType == 1;
    // Types 2 and 3 pass false here, since neither section name describes them.
    if (!beginExport(document, b.iSpiType <= 1, threeWire ? "3-wire SPI" : "4-wire SPI",
                     threeWire ? EVWordMap(kLabels3) : EVWordMap(kLabels4), stLines, threeWire ? 3 : 4))
        return false;
    Alloc &a = document.GetAllocator();

    rapidjson::Value decode(rapidjson::kObjectType);
    // StringRef stores only the pointer, so the text must outlive the document; the words come
    // from the constant tables above and literals.
    decode.AddMember("edgeChipSelect", rapidjson::StringRef(EVWordMap(kChipSelect).word(b.iEdgeFlags & 1)), a);
    decode.AddMember(rapidjson::StringRef(threeWire ? "edgeSDA" : "edgeSDI"),
                     rapidjson::StringRef(EVWordMap(kEdges).word((b.iEdgeFlags >> 1) & 1)), a);
    if (!threeWire)
        decode.AddMember("edgeSDO", rapidjson::StringRef(EVWordMap(kEdges).word((b.iEdgeFlags >> 2) & 1)), a);
    decode.AddMember("bitOrder", rapidjson::StringRef(EVWordMap(kBitOrders).word((b.iEdgeFlags >> 3) & 1)), a);
    decode.AddMember("wordSize", unsigned(b.iWordSize), a);
    document.AddMember("decode", decode, a);

    rapidjson::Value trigger(rapidjson::kObjectType);
    // Bit 1 wins over bit 0, so flags with both set export as "SDO".
    const char *pin = threeWire ? "SDA" : (t.iTrigFlags & 0x02) ? "SDO" : (t.iTrigFlags & 0x01) ? "Dual Data" : "SDI";
    trigger.AddMember("dataPin", rapidjson::StringRef(pin), a);
    rapidjson::Value fixed(rapidjson::kObjectType);
    fixed.AddMember("enable", bool(t.iTrigFlags & 0x04), a);
    fixed.AddMember("fixedOffset", int(t.iFixedOffset & 0x0FFF), a);
    trigger.AddMember("fixedOffset", fixed, a);
    rapidjson::Value data(rapidjson::kArrayType);
    const int width = patternWidth(b.iWordSize);
    for (int k = 0; k < 8; ++k) {
        // The text lives only for this pass of the loop, so it is handed over with the allocator
        // and not by StringRef.
        const std::string s = EVPatternText(t.iData[k], t.iMask[k], std::max(width, 0));
        data.PushBack(EVJsonText(s, a), a);
    }
    trigger.AddMember("data", data, a);
    document.AddMember("trigger", trigger, a);

    rapidjson::Value validation(rapidjson::kObjectType);
    rapidjson::Value generalObj(rapidjson::kObjectType);
    // The voltage goes out divided by 1000: 3300000 µV is written as 3300.
    generalObj.AddMember("workingVoltage", EVJsonLimitFromBase(b.i64WorkingVoltage, 1000), a);
    generalObj.AddMember("clockSpeed", int64_t(b.i64ClockSpeed), a);
    validation.AddMember("general", generalObj, a);
    writeClockCount(validation, a);
    rapidjson::Value spec(rapidjson::kObjectType);
    rapidjson::Value freq(rapidjson::kArrayType);
    freq.PushBack(EVJsonLimitItem("f_SCLK", l.iFreqEnable & 1, l.iFreqNoMin & 1, l.iFreqNoMax & 1, l.i64FreqLimit[0][0],
                            l.i64FreqLimit[0][1], 1, a),
                  a);
    spec.AddMember("frequency", freq, a);
    rapidjson::Value time(rapidjson::kArrayType);
    const EVWordMap timeNames = threeWire ? EVWordMap(kTimeNames3) : EVWordMap(kTimeNames4);
    for (size_t i = 0; i < timeNames.count; ++i) {
        // The row comes from the code, not from the loop index, because the three-wire table skips
        // rows.
        const int r = int(timeNames.words[i].code);
        time.PushBack(EVJsonLimitItem(timeNames.words[i].word, (l.iTimeEnable >> r) & 1, (l.iTimeNoMin >> r) & 1,
                                (l.iTimeNoMax >> r) & 1, l.i64TimeLimit[r][0], l.i64TimeLimit[r][1],
                                r == kDutyRow ? 10 : 1000, a),
                      a);
    }
    spec.AddMember("time", time, a);
    rapidjson::Value volt(rapidjson::kArrayType);
    for (const EVWord &w : kVoltNames) {
        const int r = int(w.code);
        volt.PushBack(EVJsonLimitItem(w.word, (l.iVoltEnable >> r) & 1, (l.iVoltNoMin >> r) & 1, (l.iVoltNoMax >> r) & 1,
                                l.i64VoltLimit[r][0], l.i64VoltLimit[r][1], 1000, a),
                      a);
    }
    spec.AddMember("voltage", volt, a);
    // AddMember and PushBack move their values, so each section is complete before it is attached;
    // spec is handed over last, for endExport to finish.
    return endExport(document, validation, std::move(spec));
}
