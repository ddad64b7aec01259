#pragma once
// The fuel-gauge register tables behind the HDQ report's battery information: per model the
// register title, byte count and unit of each address, the control subcommand names, the flag
// names of the flag registers, and the register formatters of models 0-3 that the register
// layout calls. Every look-up is bounded: an address is taken in 7 bits, a subcommand outside
// its table has no name.

#include <cstddef>
#include <cstdint>

namespace Hdq {

constexpr const char *kModelNames[6] = {"bq27000", "bq27010", "bq27510", "bq27541", "bq27541-V200", "bq27546-G1"};

struct RegisterRow {
    const char *title; // one "%s" receives the address; empty where the model has no title
    int bytes;         // 0, 1 or 2 (a 16-bit register: low byte even, high byte odd)
    const char *unit;
};
// The row of an address of models 0-3; null where the model has none (0x7F of models 2 and 3).
const RegisterRow *RegisterOf(uint32_t model, uint32_t address);

// Model 4's register name and unit (plain layout).
struct NamedRegister {
    const char *name;
    const char *unit;
};
NamedRegister Model4Register(uint32_t address);
// The control subcommand name of a value written to the control register: models 2 and 3 know
// codes 0x00-0x41, model 4 codes 0x00-0xFF; an empty text for every other code.
const char *SubcommandName(uint32_t model, uint32_t code);

enum Phase : int32_t { kPhaseAddress = 0, kPhaseData = 1, kPhaseShown = 2 };
constexpr size_t kTextSize = 256, kUnitSize = 16;

// The register formatter of a model 0-3: phase 0 writes the register title of the address into
// text; phase 1 the value of a data byte (with the previous byte of a 16-bit register) and its
// unit, raising the phase to 2 when they are to be shown. True: a single text; false: a list of
// pieces that each end with "/". radix: the display radix of the block; read: the direction of
// the last read/write record. Models 2 and 3 remember the last 16-bit value they made (the
// subcommand written before a read of the control register) for as long as the library lives.
bool HdqRegisterFormatter(uint32_t model, uint32_t address, uint8_t previous, uint8_t data, char *text,
                          char *unit, uint32_t radix, bool read, int32_t *phase);
// The last 16-bit value of model 2 or 3 (0xFFFF before the first one), and its reset for tests.
uint32_t LastValueOf(uint32_t model);

} // namespace Hdq
