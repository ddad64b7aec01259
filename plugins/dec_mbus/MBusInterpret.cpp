/*
 * Builds report texts from M-Bus user data one byte at a time, keeping partial values in members
 * between calls. Interpret picks the handling by item code; a byte in the middle of a value is
 * stored and gives an empty text, and the byte that completes the value gives the line. Bytes must
 * therefore arrive in telegram order: the fixed status and the medium and unit bytes set how the
 * counters are later decoded and labelled. In a data record, dif starts afresh, dife extends it,
 * vif chooses the kind of value, and vife and data act on that choice.
 */
#include "plugins/dec_mbus/MBusInterpret.h"

#include "plugins/dec_mbus/MBusTelegram.h"
#include "plugins/dec_mbus/MBusTexts.h"
#include "plugins/framework/format/ValueFormat.h"

#include <cmath>
#include <cstdio>

namespace MBus {

namespace {

// Two BCD digits as a number from 0 to 99. A nibble above 9 wraps, so 0x1F gives 15; the result
// never reaches 100 and cannot spill into the next digit pair when bytes are combined.
uint32_t bcd(uint8_t b) { return 10u * ((b >> 4) % 10u) + (b & 0xFu) % 10u; }

// Cuts the text at 255 bytes. The values go straight to snprintf, so each must match its
// conversion in the pattern, and strings must be passed as C strings.
template <typename... Values>
std::string format(const char *pattern, Values... values)
{
    char text[256];
    std::snprintf(text, sizeof text, pattern, values...);
    return text;
}

// ", no error", or the error flags of a status byte (bit 1 is not one of them).
std::string errorFlags(uint8_t s)
{
    // Flags add up: 0x0C gives ", Power low, Permanent error". Each part starts with a comma
    // because callers append it to a text of their own.
    if ((s & 0xFD) == 0)
        return ", no error";
    std::string text;
    if (s & 0x04)
        text += ", Power low";
    if (s & 0x08)
        text += ", Permanent error";
    if (s & 0x10)
        text += ", Temporary error";
    return text;
}

// At most kMaxText bytes, never ending inside a UTF-8 sequence.
std::string bounded(std::string text)
{
    if (text.size() <= Interpreter::kMaxText)
        return text;
    // text[end] is the first byte to be dropped. If it continues a character, the cut moves back
    // to that character's lead byte: a two-byte character at 94 and 95 is removed whole, leaving
    // 94 bytes.
    size_t end = Interpreter::kMaxText;
    while (end > 0 && (uint8_t(text[end]) & 0xC0) == 0x80)
        --end;
    text.resize(end);
    return text;
}

} // namespace

// These flags say how the next VIFE or data bytes are read. vif sets at most one of them after
// clearing all.
void Interpreter::clearVifFlags()
{
    m_plainText = m_primary = m_mainExtension = m_alternateExtension = m_manufacturerVife = false;
}

// Partly built numbers are left alone, since the first byte of each overwrites the old value.
void Interpreter::StartTelegram()
{
    m_blocks = 0;
    clearVifFlags();
}

std::string Interpreter::Interpret(uint8_t item, uint8_t b)
{
    using namespace Texts;
    switch (item) {
    // Digit pairs arrive lowest first: 12 34 56 78 reads as 78563412. The remainder in each later
    // step keeps just the digits already read, so the total stays within eight digits and fits an
    // int32_t.
    case kFabrication1: m_fabrication = bcd(b); return {};
    case kFabrication2: m_fabrication = bcd(b) * 100 + m_fabrication % 100; return {};
    case kFabrication3: m_fabrication = bcd(b) * 10000 + m_fabrication % 10000; return {};
    case kFabrication4:
        m_fabrication = bcd(b) * 1000000 + m_fabrication % 1000000;
        return format("fabrication number = %d", int32_t(m_fabrication));
    case kApplicationError: return ApplicationError(b);
    case kPrimaryAddress: return format("Primary address %d", int(b));
    case kLvar: return lvar(b);
    case kData: return bounded(data(b));
    case kVife: return bounded(vife(b));
    case kVif: vif(b); return {};
    case kDife: return dife(b);
    case kDif: return dif(b);
    case kSignature2: return "Reserved";
    case kStatus: return std::string(ApplicationStatus(b & 3)) + errorFlags(b);
    case kMedium: return format("medium: %s", Medium(b & 0xF));
    case kVersion: return format("Generation = %d", int(b));
    case kManufacturerLow: m_manufacturer = b; return {};
    case kManufacturerHigh: {
        // Three letters of five bits each, where 1 stands for A. Bytes 0x43 and 0x04 make 0x0443,
        // which splits into 1, 2 and 3 and reads "ABC". Bit 15 is not used.
        m_manufacturer = uint32_t(b) * 256 + m_manufacturer;
        const char letters[4] = {char(((m_manufacturer >> 10) & 0x1F) + 0x40), char(((m_manufacturer >> 5) & 0x1F) + 0x40),
                                 char((m_manufacturer & 0x1F) + 0x40), 0};
        return format("Manufr.: %s", letters);
    }
    case kCounter1Byte1: case kCounter1Byte2: case kCounter1Byte3: case kCounter1Byte4:
    case kCounter2Byte1: case kCounter2Byte2: case kCounter2Byte3: case kCounter2Byte4:
        return counterByte(item, b);
    case kMediumUnitLow: m_mediumUnit = b; return {};
    case kMediumUnitHigh: {
        m_mediumUnit = (uint32_t(b) << 8 | m_mediumUnit) & 0xFFFF;
        // Each byte carries a unit in its low six bits and two bits of the medium above them. With
        // 0x45 and then 0x85, both units are 5 and the medium is 1 + 8 = 9.
        m_unit1 = m_mediumUnit & 0x3F;
        m_unit2 = (m_mediumUnit >> 8) & 0x3F;
        m_medium = ((m_mediumUnit >> 6) & 1) + 2 * ((m_mediumUnit >> 7) & 1) + 4 * ((m_mediumUnit >> 14) & 1) +
                   8 * ((m_mediumUnit >> 15) & 1);
        return format("medium: %s, unit1: %s, unit2: %s", Medium(m_medium), FixedUnit(m_unit1), FixedUnit(m_unit2));
    }
    case kFixedStatus:
        // A clear bit means BCD here. counterByte reads this flag for every counter byte, so the
        // status has to come before the counters.
        m_countersBcd = (b & 1) == 0;
        m_actualValues = (b & 2) == 0;
        return std::string(m_countersBcd ? "Counters coded BCD" : "Counters coded signed binary") +
               (m_actualValues ? ", actual values" : ", stored at fixed data") + errorFlags(b);
    case kAccessNumber: return format("Transmission counter = %d", int(b));
    case kIdent1: m_identification = bcd(b); return {};
    case kIdent2: m_identification = bcd(b) * 100 + m_identification % 100; return {};
    case kIdent3: m_identification = bcd(b) * 10000 + m_identification % 10000; return {};
    case kIdent4:
        m_identification = bcd(b) * 1000000 + m_identification % 1000000;
        return format("Identification number = %d", int32_t(m_identification));
    case kResetSubcode:
        if ((b & 0xF) == 0)
            return format("Reset telegram: %s, subtelegram No.: all", ResetTelegram(b >> 4));
        return format("Reset telegram: %s, subtelegram No.: %d", ResetTelegram(b >> 4), int(b & 0xF));
    default: return {};
    }
}

// Both counters share m_counter, which works because the first byte of each overwrites it. Bytes
// come lowest first: 12 34 00 00 is 3412 in BCD and 0x3412, or 13330, in binary. A binary counter
// is shown as signed, so four bytes of FF read as -1.
std::string Interpreter::counterByte(uint8_t item, uint8_t b)
{
    const bool first = item == kCounter1Byte1 || item == kCounter2Byte1;
    const bool second = item == kCounter1Byte2 || item == kCounter2Byte2;
    const bool third = item == kCounter1Byte3 || item == kCounter2Byte3;
    if (first)
        m_counter = m_countersBcd ? bcd(b) : b;
    else if (second)
        m_counter = m_countersBcd ? bcd(b) * 100 + m_counter % 100 : uint32_t(b) << 8 | m_counter;
    else if (third)
        m_counter = m_countersBcd ? bcd(b) * 10000 + m_counter % 10000 : uint32_t(b) << 16 | m_counter;
    else
        m_counter = m_countersBcd ? bcd(b) * 1000000 + m_counter % 1000000 : uint32_t(b) << 24 | m_counter;
    if (item == kCounter1Byte4)
        return format("Counter 1 = %d %s", int32_t(m_counter), Texts::FixedUnit(m_unit1));
    // Unit code 62 in the second counter stands for the unit of the first.
    if (item == kCounter2Byte4)
        return format("Counter 2 = %d %s", int32_t(m_counter), Texts::FixedUnit(m_unit2 == 62 ? m_unit1 : m_unit2));
    return {};
}

// Opens a record and resets everything the DIFEs and data bytes build on. If a DIFE follows, unit,
// storage and tariff are not final yet, so their text is left to dife. For a variable length
// record, lvar later replaces the length and the BCD flag set here.
std::string Interpreter::dif(uint8_t b)
{
    m_moreDife = (b & 0x80) != 0;
    m_unitNumber = m_tariff = 0;
    m_difeCount = 0;
    m_dataIndex = 0;
    m_storage = (b >> 6) & 1;
    m_recordLength = DifDataLength(b);
    m_bcd = (b & 0x08) != 0;
    ++m_blocks;
    if (m_moreDife)
        return format("Block %d: %s, %s", m_blocks, Texts::Function((b >> 4) & 3), Texts::DataField(b & 0xF));
    return format("Block %d: unit 0, storage No. %lld, no tariff, %s, %s", m_blocks, (long long)m_storage,
                  Texts::Function((b >> 4) & 3), Texts::DataField(b & 0xF));
}

std::string Interpreter::dife(uint8_t b)
{
    m_moreDife = (b & 0x80) != 0;
    // The k-th DIFE adds one unit bit, two tariff bits and four storage bits above those already
    // held; storage starts one bit higher because the DIF supplied bit 0. With that bit set, a
    // single DIFE of 0x52 gives unit 1, tariff 1 and storage 2 * 2 + 1 = 5.
    const int32_t k = m_difeCount;
    // Past the standard's ten DIFEs the fields take nothing more: every shift stays inside its
    // field's width.
    if (k < kMaxDife) {
        m_unitNumber |= uint32_t((b >> 6) & 1) << k;
        m_tariff |= uint32_t((b >> 4) & 3) << (2 * k);
        m_storage |= uint64_t(b & 0xF) << (4 * k + 1);
    }
    // Counting goes on past the limit so that the last DIFE can tell a chain that is too long;
    // exactly ten are still accepted.
    ++m_difeCount;
    if (m_moreDife)
        return {};
    if (m_difeCount > kMaxDife)
        return Texts::ApplicationError(0x05);
    return format("Unit %d, storage No. %d, tariff %d", int32_t(m_unitNumber), int32_t(uint32_t(m_storage)),
                  int32_t(m_tariff));
}

void Interpreter::vif(uint8_t b)
{
    m_vifeCount = 0;
    m_multiplier = 0;
    m_unit.clear();
    // Each VIF announces its record afresh: a flag of an earlier record must not make this
    // record's data bytes a value of that record's kind.
    clearVifFlags();
    // Plain text and manufacturer codes count with or without the extension bit, so they are
    // tested on v. FDh and FBh are tested on the whole byte, as they announce a table only when a
    // VIFE follows.
    const uint8_t v = b & 0x7F;
    if (v == 0x7C)
        m_plainText = true;
    else if (b == 0xFD)
        m_mainExtension = true;
    else if (b == 0xFB)
        m_alternateExtension = true;
    else if (v == 0x7F)
        m_manufacturerVife = true;
    else if (v >= 0x7B) // 7Bh, 7Dh, 7Eh, FEh: nothing announced
        ;
    else {
        Texts::PrimaryVif p;
        // For a code without an entry m_primary stays false and data gives no text. The old
        // m_description may remain, as it is read only while m_primary is set.
        if (Texts::PrimaryVifOf(v, &p)) {
            m_primary = true;
            m_unit = p.unit;
            m_description = p.description;
            m_multiplier = std::pow(10.0, double(p.exponent));
        }
    }
}

std::string Interpreter::vife(uint8_t b)
{
    std::string text;
    // The flag drops after one VIFE, so just the first is looked up in the main extension table;
    // later ones in the chain are read as combinable extensions.
    if (m_mainExtension) {
        m_mainExtension = false;
        text = Texts::MainExtension(b & 0x7F);
    } else if (m_alternateExtension) {
        m_alternateExtension = false;
    } else if (m_manufacturerVife) {
        // The text keeps its first 15 characters; a longer chain still ends at its last VIFE.
        const int32_t at = m_vifeCount;
        if (at < 15)
            m_vifeText[at] = char(b);
        // A clear top bit marks the last VIFE, and the collected characters are returned only
        // then.
        if (!(b & 0x80)) {
            m_manufacturerVife = false;
            text.assign(m_vifeText, size_t(at < 15 ? at + 1 : 15));
        }
    } else {
        text = Texts::CombinableExtension(b & 0x7F, m_fromMaster);
    }
    ++m_vifeCount;
    return text;
}

// Replaces the length that dif set, so data knows which byte is the last of the record.
std::string Interpreter::lvar(uint8_t b)
{
    m_bcd = b >= 0xC0 && b <= 0xDF;
    m_recordLength = LvarLength(b);
    const char *what = b < 0xC0 ? "characters" : b <= 0xDF ? "* 2 digital BCD" : "bytes";
    return format("%d %s", m_recordLength, what);
}

std::string Interpreter::data(uint8_t b)
{
    std::string text;
    const int32_t i = m_dataIndex;
    if (m_plainText) {
        // Plain text is returned in pieces of up to eight bytes: a length of 10 gives eight at
        // index 7 and two at index 9. The end of the record is tested first, so a text of exactly
        // eight bytes also clears the flag.
        const int32_t slot = i % 8;
        m_slots[slot] = b;
        if (i == m_recordLength - 1) {
            text.assign(reinterpret_cast<const char *>(m_slots), size_t(slot + 1));
            m_plainText = false;
        } else if (slot == 7) {
            text.assign(reinterpret_cast<const char *>(m_slots), 8);
        }
    } else if (m_primary && i <= 3) {
        m_slots[i] = b;
        // Values have at most four bytes; a longer record never meets this condition and gives no
        // text. The lowest byte comes first, so the loop runs backwards: BCD bytes 45 23 01 make
        // 12345, and a multiplier of 0.001 shows it as 12.345.
        if (i == m_recordLength - 1) {
            uint64_t value = 0;
            for (int32_t k = i; k >= 0; --k)
                value = m_bcd ? value * 100 + bcd(m_slots[k]) : value * 256 + m_slots[k];
            std::string number = FormatFixed(double(value) * m_multiplier, 6);
            TrimTrailingZeros(number);
            text = m_description + " " + number + " " + m_unit;
        }
    }
    // Advances even for bytes that give no text, so that the index stays the byte's position in
    // the record.
    ++m_dataIndex;
    return text;
}

} // namespace MBus
