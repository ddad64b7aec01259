/*
 * Classifies a frame's first byte by scanning a table of value, mask and R/W rows, and turns class
 * and event codes into texts. It also binds the members of an I2CWordFields to their bit
 * positions, so that a capture word can be unpacked into them.
 */
#include "apps/mixscope/protocol/modules/i2c/I2CAddressClasses.h"

// Row order is part of the interface: kI2CClassHsMaster and kI2CClass10Bit are indices into this
// table.
const I2CAddressClass I2CAddressClasses[kI2CAddressClassCount] = {
    {0x00, 0x7F, 0, "general call address"},
    {0x00, 0x7F, 1, "START byte"},
    {0x01, 0x7F, -1, "CBUS address"},
    {0x02, 0x7F, -1, "reserved for different bus format"},
    {0x03, 0x7F, -1, "reserved for future purposes"},
    {0x04, 0x7C, -1, "Hs-mode master code"},
    {0x7C, 0x7C, 1, "device ID"},
    {0x78, 0x7C, -1, "10-bit slave addressing"},
};

int ClassifyI2CAddressByte(uint32_t byte)
{
    // Byte 0xF0 gives address 0x78 and R/W 0, which matches row 7. Byte 0x01 gives address 0 with
    // R/W 1, so row 0 fails on direction and row 1 matches.
    const uint32_t a = (byte >> 1) & 0x7F;
    const int rw = int(byte & 1);
    for (int i = 0; i < kI2CAddressClassCount; ++i) {
        const I2CAddressClass &c = I2CAddressClasses[i];
        if ((a & c.mask) == c.value && (c.rw < 0 || c.rw == rw))
            return i;
    }
    return kI2CClassOrdinary;
}

const char *I2CAddressClassText(int cls)
{
    return cls >= 0 && cls < kI2CAddressClassCount ? I2CAddressClasses[cls].text : " ";
}

const char *I2CEventText(uint32_t code)
{
    switch (code) {
    case 12: return "Clock Stretching Position Violation";
    case 13: return "Clock Stretching";
    case 14: return "Clock Stretching Timeout";
    default: return nullptr;
    }
}

void I2CWordLayout(I2CWordFields &f, CaptureWordField (&list)[9])
{
    // The first number is the field's top bit and the second its width: 8, 8 covers bits 8..1.
    list[0] = {&f.ack, 0, 1, 0, 0};
    list[1] = {&f.stop, 9, 1, 0, 0};
    list[2] = {&f.restart, 10, 1, 0, 0};
    list[3] = {&f.start, 11, 1, 0, 0};
    list[4] = {&f.byteValid, 12, 1, 0, 0};
    list[5] = {&f.byte, 8, 8, 0, 0};
    list[6] = {&f.event, 16, 4, 0, 0};
    list[7] = {&f.field7, 23, 7, 0, 0};
    list[8] = {};
}
