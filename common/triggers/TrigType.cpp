/*
 * Maps a trigger type number to its display name through a table indexed by that number, so the
 * order of the strings must follow the type numbers.
 */
#include "common/triggers/TrigType.h"

namespace jx::triggers {

namespace {

// In type-number order.
const char *const kTrigTypeNames[kTrigTypeCount] = {
    "Free Run", "Manual", "Single Level", "Multi Level", "Parallel Clause", "Width", "Timeout",
    "External", "CAN", "I2C", "I2S", "LIN", "MDIO", "ProfiBus", "SPI", "UART", "USB 1.1",
    "SDIO/MMC", "NAND Flash", "SD 4.0", "SDIO/MMC Data", "Serial Flash", "eSPI", "LPC", "SVID",
    "USB PD", "SVI2", "SMBus", "PMBus", "HIDoverI2C", "MIPI SPMI", "DALI2", "MIPI I3C", "Modbus",
    "DP_AuxCh", "MIPI RFFE", "DUZ3", "UFS", "MiniLED", "MII/RMII", "SGMII", "Analog - Edge",
    "Setup/Hold Violation", "Analog - Activity", "SENT", "BiSS-C", "eDP", "HyperBus",
    "10BASE-T1S", "MCTP over I3C", "MCTP over SMBus/I2C", "MCTP over SMBus", "LTPI",
};

} // namespace

const char *TrigTypeName(int32_t type)
{
    // Guards the table index; callers must expect null for an unknown type. The names are string
    // literals, so they stay valid and are not freed.
    if (type < 0 || type >= kTrigTypeCount)
        return nullptr;
    return kTrigTypeNames[type];
}

} // namespace jx::triggers
