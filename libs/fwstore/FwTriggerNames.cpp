#include "FwTriggerNames.h"

namespace {

// By bit position; bit 13 and above have no name.
const char *const kNames[] = {
    "Edge", // 0
    "Width", // 1
    "I2C", // 2
    "SPI", // 3
    "UART", // 4
    "CAN", // 5
    "MDIO", // 6
    "SD 3.0", // 7
    "SD 4.0 (Link Layer)", // 8
    "eMMC 5.1", // 9
    "UFS (Link Layer)", // 10
    "NAND Flash", // 11
    "SendData", // 12
};

} // namespace

const char *fwTriggerName(int bit)
{
    constexpr int count = static_cast<int>(sizeof kNames / sizeof kNames[0]);
    return bit >= 0 && bit < count ? kNames[bit] : "";
}
