#pragma once
// Loads dec_i2c_table from build/plugin/x64 into the test decode host with the plug-in's
// defaults, and compares its records with sigrok-cli's i2c decoder.

#include "plugins/dec_i2c/tests/I2cBusGenerator.h"
#include "plugins/dec_i2c_table/tests/I2cCvtTabAgreement.h"
#include "testing/decodehost/PluginHostFixture.h"

class I2cCvtTabHostTest : public PluginHostFixture
{
protected:
    I2cCvtTabHostTest() : PluginHostFixture("dec_i2c_table", 10000000) {}
};
