#pragma once
// The HID over I2C module's statistics: the I2C-family tree under "HIDOverI2C Bus", address
// nodes named with their width, the length counted in data bytes.

#include "apps/mixscope/protocol/modules/common/I2CFamilyStat.h"

class cHIDOverI2CStat : public cI2CFamilyStat
{
public:
    explicit cHIDOverI2CStat(PAProtocolSession *session) : cI2CFamilyStat(session, "HIDOverI2C Bus", kHidNaming) {}
};
