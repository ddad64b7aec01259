#pragma once
// What the oscilloscope-side exports share with the contract exports of the plug-in: the
// descriptor, the module's decoder object and the bodies of Analysis and DataConv.

#include "plugins/dec_spi/SpiDecoder.h"

#include "plugins/framework/export/PluginDescriptor.h"

#include "common/plugin/PluginContract.h"

PluginDescriptor &SpiPlugin();
SpiDecoder *SpiModuleDecoder();
int32_t SpiAnalysis(_PLUGINCFG *cfg);
int32_t SpiDataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size);
