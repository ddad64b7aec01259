#pragma once
// The protocol interpreters the transaction report drives (Smart Battery, SPD, SPD5 hub, MCTP)
// and the slot each is kept in. A slot collects a transfer's bytes; at the transfer's end the
// report runs the slot, which hands every byte to its interpreter and writes the text lines the
// interpreter left in the slot as report lines.
#include "plugins/framework/report/ReportWriter.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace SMBus {

struct ProtocolSlot;

// One byte handed to an interpreter.
struct InterpretCall {
    int index = 0;      // the byte's index in the transfer
    int value = 0;      // the byte
    int *state = nullptr; // the slot's state word
    bool read = false;  // the R/W bit of the transfer's address
    bool pec = false;   // PEC checking is on
    int count = 0;      // bytes collected in the transfer
    int memoryType = -1; // SPD memory type for the SPD interpreter, else -1
};

// The interpreter base: the transfer's bytes (at most 128) and the three operations every
// interpreter gives.
class cI2CBasedRptDetail
{
public:
    static constexpr int kBytes = 128;
    virtual ~cI2CBasedRptDetail() = default;
    // Whether the interpreter takes the number (a command or register).
    virtual bool Accepts(int number) const = 0;
    // Interprets one byte; returns the new state word. Text lines go into slot.lines.
    virtual int Interpret(const InterpretCall &call, ProtocolSlot &slot) = 0;
    // Clears the decoding state.
    virtual void Reset() {}
    // The saved word of the SPD5 hub interpreter (its register pointer across transfers).
    virtual int SavedWord() const { return 0; }

    int bytes[kBytes] = {};
};

enum SlotKind : int { kSlotSpd5 = 0, kSlotMctp = 1, kSlotSbs = 2, kSlotSpd = 3, kSlotCount = 8 };

struct ProtocolSlot {
    std::vector<std::string> lines;
    int count = 0;
    int second = 0;
    int state = 0;
    int saved = 0;
    int kind = 0;
    bool pec = false;
    std::unique_ptr<cI2CBasedRptDetail> interpreter; // absent for kinds without an interpreter
    int bytes[cI2CBasedRptDetail::kBytes] = {};

    void Reset();
    void AddByte(int value);
    // Hands the collected bytes to the interpreter and writes its lines into `column`.
    void Run(bool read, bool pec, ReportWriter &w, int column, int memoryType);
};

using SlotArray = std::array<std::unique_ptr<ProtocolSlot>, kSlotCount>;

// The interpreter of a kind, or null while the kind has none in this plug-in.
std::unique_ptr<cI2CBasedRptDetail> MakeInterpreter(int kind);
// Creates the slots the option word asks for that are still empty.
void CreateSlots(SlotArray &slotTable, uint16_t options);

} // namespace SMBus
