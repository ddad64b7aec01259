#pragma once
// The names the M-Bus report and its information lines use: the EN 13757-3 value names (media,
// units, functions, data fields, VIF and VIFE meanings, application errors) and the EN 13757-2
// C and CI field names. Every table lives in MBusTexts.cpp; the lookups never read past one.
// Texts are UTF-8 (the degree sign, the typographic apostrophe and the dot operator of some).

#include <cstdint>

namespace MBus::Texts {

const char *Medium(uint32_t index);           // 0..15
const char *FixedUnit(uint32_t index);        // 0..63, the units of the fixed data structure
const char *ApplicationStatus(uint32_t index); // 0..3
const char *Function(uint32_t index);         // DIF bits 4-5
const char *DataField(uint32_t index);        // DIF bits 0-3
const char *TimeUnit(uint32_t index);         // 0..3
const char *ResetTelegram(uint32_t index);    // CI 50h subcode bits 4-7
const char *ApplicationError(uint32_t code);  // CI 70h, 0..255
const char *MainExtension(uint32_t code);     // VIFE after VIF FDh, 0..127
// Combinable VIFE extensions, 0..127: 00..1F differ by direction (from master or from slave).
const char *CombinableExtension(uint32_t code, bool fromMaster);

// A primary VIF (low 7 bits 00h..7Ah): its description, unit text and the power of ten of its
// value; false for any other code.
struct PrimaryVif {
    const char *description;
    const char *unit;
    int exponent;
};
bool PrimaryVifOf(uint32_t v, PrimaryVif *out);

// The report's names of a C field and a CI field; empty for the codes without one.
const char *CFieldName(uint32_t c);
const char *CiFieldName(uint32_t ci);

} // namespace MBus::Texts
