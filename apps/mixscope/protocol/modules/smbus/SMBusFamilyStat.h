#pragma once
// The SMBus family's statistics: the I2C-family tree under the module's root ("SMBus Bus",
// "PMBus Bus"), address nodes named "7 bit Address: %02X" after the 7-bit address in either
// address mode.

#include "apps/mixscope/protocol/modules/common/I2CFamilyStat.h"

class cSMBusFamilyStat : public cI2CFamilyStat
{
public:
    cSMBusFamilyStat(PAProtocolSession *session, const char *rootName)
        : cI2CFamilyStat(session, rootName, kHidNaming)
    {
    }

    // The address byte of a frame (named is always true).
    void CountAddress(uint16_t addressByte, bool nak, bool) { cI2CFamilyStat::CountAddress(addressByte, nak, 7); }
    // A frame closed: the data nodes, "Length" and the size bin of its data bytes.
    void CountTransactionEnd() { CountFrameLength(this); }
};
