#pragma once
// What the clock-stretching dialog needs of an I2C-family clause structure (I2C, SMBus, PMBus):
// the four clock-stretching settings it edits.

#include "common/triggers/I2CFamilyRecord.h"

class ClockStretchHolder
{
public:
    virtual jx::triggers::ClockStretchSettings &ClockStretch() = 0;

protected:
    ~ClockStretchHolder() = default;
};
