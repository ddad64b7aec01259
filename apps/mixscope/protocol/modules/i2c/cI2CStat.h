#pragma once
// The I2C module's statistics: the I2C-family tree under the root "I2C Bus".

#include "apps/mixscope/protocol/modules/common/I2CFamilyStat.h"

class cI2CStat : public cI2CFamilyStat
{
public:
    explicit cI2CStat(PAProtocolSession *session) : cI2CFamilyStat(session, "I2C Bus", kI2CNaming) {}
};
