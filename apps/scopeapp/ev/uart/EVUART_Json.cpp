// The "UART" section of the EV JSON file: what EVUART_Struct writes into the root object and how
// it reads it back. The bit time, the peak voltages and the measured baud rate have no names in
// the file: an import leaves the first three untested and the last at its defaults.
#include "apps/scopeapp/ev/EvLimitGroups.h"
#include "apps/scopeapp/ev/uart/EVUART_Struct.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace uartev;

namespace {

// Each pair gives the word written in the JSON and the code kept in the settings. The data line is
// the one labelled line, and the same table and count 1 go to export and import.
const EVWord kLabels[] = {{"Data", 0}};
// The code here is the rate itself in bit/s, so a listed rate and the same rate spelled in digits
// give the same stored number.
const EVWord kBauds[] = {{"300", 300},       {"600", 600},       {"1200", 1200},     {"2400", 2400},
                         {"4800", 4800},     {"9600", 9600},     {"19200", 19200},   {"38400", 38400},
                         {"57600", 57600},   {"115200", 115200}, {"230400", 230400}, {"460800", 460800},
                         {"921600", 921600}};
// These codes are the bytes stored in EV_UART_BUS. Renumbering them would change the meaning of
// settings already saved in a record.
const EVWord kParities[] = {{"None", 0}, {"Odd", 1}, {"Even", 2}, {"Mark", 3}, {"Space", 4}};
const EVWord kPolarities[] = {{"Idle high", 0}, {"Idle low", 1}};
const EVWord kStopBits[] = {{"1", 0}, {"1.5", 1}, {"2", 2}, {"2.5", 3}, {"3", 4}, {"3.5", 5}, {"4", 6}, {"4.5", 7}};
const EVWord kBitOrders[] = {{"LSB first", 0}, {"MSB first", 1}};
// In the three name tables the code is a row of a limit array, and so also the bit of that row in
// the masks. f_UART names the single tolerance row.
const EVWord kFreqNames[] = {{"f_UART", 0}};
const EVWord kTimeNames[] = {{"t_r", 0}, {"t_f", 1}, {"t_high", 2}, {"t_low", 3}};
// Rows 2 and 3 of i64VoltLimit, the peaks, get no entry here, as row 4 of i64TimeLimit gets none
// in kTimeNames.
const EVWord kVoltNames[] = {{"V_Low", 0}, {"V_High", 1}};

using Alloc = rapidjson::Document::AllocatorType;

// A baud rate the word list lacks is written as its decimal text; the reader takes any positive
// whole number so written.
bool baudOfText(const char *text, size_t length, int64_t &out)
{
    // Twelve digits give at most 999999999999, so the sum below cannot overflow int64_t.
    if (length == 0 || length > 12)
        return false;
    int64_t v = 0;
    for (size_t i = 0; i < length; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        // "9600" runs through 9, 96, 960 and 9600. A sign, a space or a decimal point ends the
        // attempt, and out is written only on success.
        v = v * 10 + (text[i] - '0');
    }
    // Text of zeros alone, such as "000", is refused.
    if (v <= 0)
        return false;
    out = v;
    return true;
}

} // namespace

const EVWordMap &UartBaudWords()
{
    static const EVWordMap words(kBauds);
    return words;
}

// Works from the defaults onward: voltages, limits, then the decode section, and last endImport
// with the threshold and bit period derived on the way. A false return can leave the object partly
// filled, so the caller must not go on using it as an imported setting.
bool EVUART_Struct::readJson(const rapidjson::Value &root)
{
    SetDefaults();
    EV_UART_LIMITS &l = *pLimits;
    EV_UART_BUS &b = *pBus;
    const rapidjson::Value *validation = EVJsonMember(root, "validation");
    const rapidjson::Value *generalObj = validation ? EVJsonMember(*validation, "general") : nullptr;

    // An absent key gives the fallback, a value that is not a number gives 0, and a number that
    // EVJsonLimitToBase refuses ends the import. The scale 1000 is the one writeJson uses on the
    // way out.
    const auto voltage = [&](const char *key, int64_t fallback, int64_t &out) {
        out = fallback;
        if (const rapidjson::Value *v = generalObj ? EVJsonMember(*generalObj, key) : nullptr) {
            out = 0;
            if (v->IsNumber() && !EVJsonLimitToBase(v->GetDouble(), 1000, out)) {
                iLastError = kEVJsonBadSpecItem;
                return false;
            }
        }
        return true;
    };
    int64_t high = 0, low = 0;
    if (!voltage("voltageHigh", 5000000, high) || !voltage("voltageLow", -5000000, low))
        return false;
    // The reference takes the imported high voltage too, while SetDefaults leaves it at 0.
    b.i64RefVoltHigh = b.i64VoltHigh = high;
    b.i64VoltLow = low;
    // The decision level is the midpoint in µV: 3300000 and -1150000 give 1075000, and the default
    // ±5 V gives 0.
    const int64_t threshold = (high + low) / 2;

    const rapidjson::Value *spec = validation ? EVJsonMember(*validation, "specification") : nullptr;
    const EVLimitArrays found = EVJsonLimitArrays(spec);
    const size_t items = found.items;
    // One item is enough to make the limits custom; with none the flag stays 0 from SetDefaults.
    if (items > 0)
        l.ucCustomSpec = 1;
    // Every named group starts without limits, a side without a limit holding 0, so that an
    // export, which leaves such sides out, imports to the same bytes.
    std::memset(l.i64TimeLimit, 0, sizeof l.i64TimeLimit);
    std::memset(l.i64TolLimit, 0, sizeof l.i64TolLimit);
    std::memset(l.i64VoltLimit, 0, sizeof l.i64VoltLimit);
    // 0xFF marks both sides of every row as unlimited. The items read below clear the bits for the
    // sides they give, so a row without an item stays disabled and open.
    l.iTimeNoMin = l.iTimeNoMax = l.iTolNoMin = l.iTolNoMax = l.iVoltNoMin = l.iVoltNoMax = 0xFF;
    l.iTimeEnable = l.iTolEnable = l.iVoltEnable = 0;
    // names, pairs, masks and scales share one group index: 0 tolerance, 1 time, 2 voltage. A
    // change of order in one must be made in all four.
    const EVWordMap names[3] = {kFreqNames, kTimeNames, kVoltNames};
    // Taking the address of the single tolerance pair makes it look like a table of one row, so
    // that all groups are reached as pairs[g][row].
    int64_t (*pairs[3])[2] = {&l.i64TolLimit, l.i64TimeLimit, l.i64VoltLimit};
    uint8_t *masks[3][3] = {{&l.iTolNoMin, &l.iTolNoMax, &l.iTolEnable},
                            {&l.iTimeNoMin, &l.iTimeNoMax, &l.iTimeEnable},
                            {&l.iVoltNoMin, &l.iVoltNoMax, &l.iVoltEnable}};
    const int64_t scales[3] = {1, 1000, 1000};
    const bool itemsRead = EVEachSpecItem(*this, found, names, [&](int g, int row, bool enable, bool noMin, bool noMax,
                                                                    double minimum, double maximum) {
        int64_t mn = 0, mx = 0;
        if (g == 0) {
            // Whole tenths of a percent: the number truncated.
            mn = std::isfinite(minimum) && std::fabs(minimum) < 1e18 ? int64_t(minimum) : 0;
            // Casting a double beyond the int64_t range is undefined, so infinite, NaN or huge
            // numbers become 0 instead. The cast drops the fraction: 5.7 is stored as 5.
            mx = std::isfinite(maximum) && std::fabs(maximum) < 1e18 ? int64_t(maximum) : 0;
        } else if (!EVJsonLimitToBase(minimum, scales[g], mn) || !EVJsonLimitToBase(maximum, scales[g], mx)) {
            // An oversized time or voltage ends the import, unlike an oversized tolerance, which
            // becomes 0.
            iLastError = kEVJsonBadSpecItem;
            return false;
        }
        pairs[g][row][0] = noMin ? 0 : mn;
        pairs[g][row][1] = noMax ? 0 : mx;
        // Row 2, t_high, has bit 4. If it has a minimum, iTimeNoMin goes from 0xFF to 0xFB and the
        // other rows keep their bits.
        const uint8_t bit = uint8_t(1u << row);
        const auto put = [bit](uint8_t *mask, bool on) { *mask = uint8_t(on ? *mask | bit : *mask & ~bit); };
        put(masks[g][0], noMin);
        put(masks[g][1], noMax);
        put(masks[g][2], enable);
        return true;
    });
    if (!itemsRead)
        return false;

    const rapidjson::Value *decode = EVJsonMember(root, "decode");
    // A decode value that is not an object counts as absent, which leads to auto-detect below.
    if (decode && !decode->IsObject())
        decode = nullptr;
    const rapidjson::Value *format = decode ? EVJsonMember(*decode, "format") : nullptr;
    // The presence of format alone decides auto-detect. A format that is not an object still turns
    // it off, and its members then all count as absent.
    if (format) {
        b.iFlags = uint8_t(b.iFlags & ~kAutoDetect);
        const rapidjson::Value *f = format->IsObject() ? format : nullptr;
        const auto member = [f](const char *key) { return f ? EVJsonMember(*f, key) : nullptr; };
        // This rate stays if baudRate is absent or is text that names no rate, such as "fast"; a
        // baudRate that is not a string ends the import.
        b.i64BaudRate = 9600;
        if (const rapidjson::Value *baud = member("baudRate")) {
            if (!baud->IsString()) {
                iLastError = kEVJsonBadWord;
                return false;
            }
            // The word list is tried first, then plain digits: "250000" is not in the list and is
            // read by baudOfText.
            int64_t rate = 0;
            if (UartBaudWords().code(baud->GetString(), baud->GetStringLength(), rate) ||
                baudOfText(baud->GetString(), baud->GetStringLength(), rate))
                b.i64BaudRate = rate;
        }
        const rapidjson::Value *bits = member("dataBits");
        // Stored as the number of data bits less 4, so 8 becomes 4, which is also the value for an
        // absent member.
        b.iDataBits = bits ? uint8_t(EVJsonInteger(*bits) - 4) : 4;
        b.iParity = b.iPolarity = b.iStopBits = 0;
        if (!readEnumByte(member("parity"), kParities, b.iParity, false) ||
            !readEnumByte(member("polarity"), kPolarities, b.iPolarity, false) ||
            !readEnumByte(member("stopBits"), kStopBits, b.iStopBits, false))
            return false;
    } else {
        // Without format the frame fields keep what SetDefaults gave them, 9600 baud and 8 data
        // bits included.
        b.iFlags |= kAutoDetect;
    }
    // Read into a local byte because the bit order is kept as a flag bit, not in a field of its
    // own.
    uint8_t order = 0;
    if (!readEnumByte(decode ? EVJsonMember(*decode, "bitOrder") : nullptr, kBitOrders, order, false))
        return false;
    const rapidjson::Value *invert = decode ? EVJsonMember(*decode, "invertBits") : nullptr;
    const bool inverted = invert && invert->IsBool() && invert->GetBool();
    // Both bits are cleared before being set, while the auto-detect bit decided above and bits 3
    // to 7 pass through.
    b.iFlags = uint8_t((b.iFlags & ~(kMsbFirst | kInvertBits)) | (order ? kMsbFirst : 0) | (inverted ? kInvertBits : 0));
    const rapidjson::Value *size = decode ? EVJsonMember(*decode, "reportSize") : nullptr;
    // Only the integer 32 selects code 1. RapidJSON holds 32.0 as a double, so that gives 0, as do
    // 16 and an absent member.
    b.iReportSize = size && EVJsonInteger(*size) == 32 && !size->IsDouble() ? 1 : 0;

    // A baud rate of 0 has no bit period; 0 marks it.
    const uint64_t period = b.i64BaudRate > 0 ? uint64_t(1e12 / double(b.i64BaudRate)) : 0;
    return endImport(root, kLabels, &stLine, 1, threshold, validation,
                     {500, 1000000000, 1, 4, 5000000, 0, -40}, period);
}

// Looks up the words for all codes first, since the check passed to beginExport needs them, and
// then builds the decode and validation sections with the document's own allocator.
bool EVUART_Struct::writeJson(rapidjson::Document &document)
{
    const EV_UART_LIMITS &l = *pLimits;
    const EV_UART_BUS &b = *pBus;
    const bool autoDetect = b.iFlags & kAutoDetect;
    const char *parity = EVWordMap(kParities).word(b.iParity);
    const char *polarity = EVWordMap(kPolarities).word(b.iPolarity);
    const char *stopBits = EVWordMap(kStopBits).word(b.iStopBits);
    const char *baudWord = UartBaudWords().word(b.i64BaudRate);
    // A code without a word would not read back; a baud rate outside the list is written as its
    // number, which only a positive rate is.
    const bool words = autoDetect || (parity && polarity && stopBits && (baudWord || b.i64BaudRate > 0));
    // With auto-detect on, the frame codes are not written, so codes without a word do not count
    // against the export.
    if (!beginExport(document, words, "UART", kLabels, &stLine, 1))
        return false;
    Alloc &a = document.GetAllocator();

    rapidjson::Value decode(rapidjson::kObjectType);
    // StringRef keeps the pointer without copying the text, which is fine for literals because
    // they last as long as the program.
    decode.AddMember("bitOrder", rapidjson::StringRef((b.iFlags & kMsbFirst) ? "MSB first" : "LSB first"), a);
    decode.AddMember("invertBits", bool(b.iFlags & kInvertBits), a);
    decode.AddMember("reportSize", b.iReportSize == 1 ? 32 : 16, a);
    // Left out under auto-detect, because readJson takes the mere presence of format as
    // auto-detect off.
    if (!autoDetect) {
        rapidjson::Value format(rapidjson::kObjectType);
        const std::string baud = baudWord ? std::string(baudWord) : std::to_string(b.i64BaudRate);
        // The text is copied into the allocator because baud ends with this block while the
        // document lives on.
        format.AddMember("baudRate", rapidjson::Value(baud.c_str(), rapidjson::SizeType(baud.size()), a), a);
        format.AddMember("dataBits", int(b.iDataBits) + 4, a);
        format.AddMember("parity", rapidjson::StringRef(parity), a);
        format.AddMember("polarity", rapidjson::StringRef(polarity), a);
        format.AddMember("stopBits", rapidjson::StringRef(stopBits), a);
        // AddMember moves the value: format is null afterwards, so its members must be added
        // before this.
        decode.AddMember("format", format, a);
    }
    document.AddMember("decode", decode, a);

    rapidjson::Value validation(rapidjson::kObjectType);
    rapidjson::Value generalObj(rapidjson::kObjectType);
    // i64RefVoltHigh is not written; an import sets it from voltageHigh.
    generalObj.AddMember("voltageHigh", EVJsonLimitFromBase(b.i64VoltHigh, 1000), a);
    generalObj.AddMember("voltageLow", EVJsonLimitFromBase(b.i64VoltLow, 1000), a);
    validation.AddMember("general", generalObj, a);
    writeClockCount(validation, a);
    const auto tolerance = EVLimitRow(l.i64TolLimit, l.iTolNoMin, l.iTolNoMax, l.iTolEnable);
    const auto time = EVLimitRows(l.i64TimeLimit, l.iTimeNoMin, l.iTimeNoMax, l.iTimeEnable);
    const auto volt = EVLimitRows(l.i64VoltLimit, l.iVoltNoMin, l.iVoltNoMax, l.iVoltEnable);
    return endExport(document, validation,
                     EVWriteLimitGroups("f_UART", tolerance, kTimeNames, time, kVoltNames, volt, a));
}
