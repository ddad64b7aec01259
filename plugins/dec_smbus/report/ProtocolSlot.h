#pragma once
// The protocol interpreters the transaction report drives (Smart Battery, SPD, SPD5 hub, MCTP)
// and the slot each is kept in. A slot collects a transfer's bytes; at the transfer's end the
// report runs the slot, which hands every byte to its interpreter and writes the text lines the
// interpreter left in the slot as report lines.
#include "plugins/dec_smbus/interp/I2CBasedRptDetail.h"
#include "plugins/framework/report/ReportWriter.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace SMBus {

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
