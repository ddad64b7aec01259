// The device manager: 33 device slots (0-32) and the protocol-selection state.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

namespace acqlink {

class PA_VModle;

class PA_DevMng
{
public:
    static constexpr int32_t kSlots = 33;

    explicit PA_DevMng(uint64_t window);
    ~PA_DevMng();

    std::array<std::unique_ptr<PA_VModle>, kSlots> slots;
    int32_t deviceCount = 0;
    uint32_t lastProtocolId = 0;
    uint8_t downloadEnabled = 1;
    uint32_t lastSlot = 0x80000000u;

    // The slot rule: the device of a slot, null for a bad or empty slot.
    PA_VModle *device(int32_t slot) const;
    // A slot holds a real instrument (whose threads may be using the USB list).
    bool holdsInstrument() const;
    static bool validSlot(int32_t slot) { return static_cast<uint32_t>(slot) < static_cast<uint32_t>(kSlots); }
};

// The device of a slot when the run time is initialised; null otherwise (the slot rule).
PA_VModle *slotDevice(int32_t slot);

} // namespace acqlink
