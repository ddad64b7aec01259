#pragma once
// The slave's configuration registers by address range, and the fields of each: what the
// configuration details list, and the two fields whose writes the decoder follows (I/O mode and
// alert mode take effect at the next command).

#include <cstdint>

namespace Espi {

enum class FieldAction : uint8_t { kNone, kAlertMode, kIoWidth };
enum class FieldTable : uint8_t { kNumber, kPerValue, kPerBit };

struct ValueName {
    uint32_t value;
    const char *name;
};

struct RegisterField {
    uint8_t lowBit;
    uint8_t width;
    const char *name;
    FieldAction action;
    FieldTable table;
    const ValueName *names;
    uint8_t nameCount;
    int32_t addend;
};

struct ConfigRegister {
    uint32_t first, last;
    const char *name;
    const RegisterField *fields;
    uint8_t fieldCount;
};

constexpr uint32_t kGeneralRegister = 0x08;

// The register whose range holds the address, or null (addresses past FFFh).
const ConfigRegister *FindConfigRegister(uint32_t address);
// A field's number in a register value (the "Reserved" field at bit 31 is 24 bits of the value
// shifted right by 31, as the register list gives it).
uint32_t FieldValue(const RegisterField &field, uint32_t value);

} // namespace Espi
