#pragma once
// Loads dec_i2c from build/plugin/x64 into the test decode host with the plug-in's defaults.

#include "plugins/dec_i2c/tests/I2cBusGenerator.h"
#include "testing/decodehost/PluginHostFixture.h"

class I2cHostTest : public PluginHostFixture
{
protected:
    I2cHostTest() : PluginHostFixture("dec_i2c", 10000000) {}
};
