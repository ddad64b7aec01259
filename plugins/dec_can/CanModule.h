#pragma once
// What the oscilloscope-side exports share with the contract exports of the plug-in: the
// descriptor and the body of Analysis over the module's decoder object.

#include "plugins/framework/export/PluginDescriptor.h"

#include "common/plugin/PluginContract.h"

PluginDescriptor &CanPlugin();
int32_t CanAnalysis(_PLUGINCFG *cfg);
