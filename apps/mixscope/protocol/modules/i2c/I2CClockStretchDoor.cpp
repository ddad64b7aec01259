/*
 * Keeps one program-wide editor in a function-local static, built on first use and empty until one
 * is set.
 */
#include "apps/mixscope/protocol/modules/i2c/I2CClockStretchDoor.h"

namespace {
I2CClockStretchEditor &editor()
{
    static I2CClockStretchEditor e;
    return e;
}
} // namespace

void SetI2CClockStretchEditor(I2CClockStretchEditor e) { editor() = std::move(e); }

const I2CClockStretchEditor &I2CClockStretchEditorInstalled() { return editor(); }
