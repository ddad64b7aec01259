#pragma once
// The decoding method an infrared decoder's settings name: the Manchester method on a receiver's
// demodulated output (edge times only) or the carrier method on the raw transmitter's line. The
// current numbering (the settings carry a numbering bit) counts 0 Manchester, 1 carrier; the older
// one counts 0 and 1 Manchester, 2 carrier. Any other value names no method.

#include <cstdint>

enum class IrMethod : uint8_t { kManchester, kCarrier, kNone };

inline IrMethod ResolveIrMethod(uint32_t value, bool currentNumbering)
{
    if (currentNumbering)
        return value == 0 ? IrMethod::kManchester : value == 1 ? IrMethod::kCarrier : IrMethod::kNone;
    return value <= 1 ? IrMethod::kManchester : value == 2 ? IrMethod::kCarrier : IrMethod::kNone;
}
