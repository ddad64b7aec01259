#pragma once
// The accelerometer models the decoder knows, one row each: the chip's name, its six output
// registers (X, Y, Z, low then high byte; -1 where a chip's samples are one byte wide), the
// register and bit field that select its full-scale range, the range in g of each code (0 for a
// reserved code) and the map the report names its registers from.

#include <cstdint>

namespace Acc {

struct AccRegister {
    const char *name; // null ends a map
    uint32_t address;
};

struct AccModel {
    const char *name;
    int32_t outputs[6]; // X_L, X_H, Y_L, Y_H, Z_L, Z_H
    int32_t scaleRegister;
    int scaleShift;
    uint32_t scaleMask;
    int scaleCodes;
    int32_t scales[8];  // g by code, 0 for a reserved code
    const AccRegister *map;
};

constexpr int kAccModelCount = 15;
extern const AccModel kAccModels[kAccModelCount];

// The row of a model index; an index past the table takes the first row.
inline const AccModel &ModelAt(uint32_t index) { return kAccModels[index < uint32_t(kAccModelCount) ? index : 0]; }
// The full scale in g of a code, 0 for a reserved code or one past the model's list.
inline int32_t FullScaleOf(const AccModel &m, uint32_t code)
{
    return code < uint32_t(m.scaleCodes) ? m.scales[code] : 0;
}
// The name of a register address in the model's map (first match), "Reserved" when absent.
inline const char *RegisterNameOf(const AccModel &m, uint32_t address)
{
    for (const AccRegister *r = m.map; r && r->name; ++r)
        if (r->address == address)
            return r->name;
    return "Reserved";
}

} // namespace Acc
