#pragma once
// The bodies of the exports every decoder plug-in has, over its descriptor and decoder object.

#include "plugins/framework/export/PluginDecoder.h"
#include "plugins/framework/export/PluginDescriptor.h"

#include <cstdint>

// Analysis: resets the stores, decodes, publishes the views, rewrites the column widths, writes
// the report and ends the progress at 1000, each step as the decoder's rules say. Returns the record
// count; 0 without a block.
int32_t RunAnalysis(PluginDescriptor &descriptor, PluginDecoder &decoder, _PLUGINCFG *cfg);

// GetPluginInfo, GetDisplayName, GetQuickSetInfo, DefaultSettings, ConfigDialog, DataConv,
// ChannelName and GetReportColumnStr: 0 (or nothing) without a block or a buffer.
int32_t DescribePlugin(const PluginDescriptor &descriptor, _JXPLUGIN *info);
int32_t DescribeDisplayName(const PluginDescriptor &descriptor, char *name);
int32_t DescribeQuickSet(const PluginDescriptor &descriptor, DECODE_QUICKSET *quick);
int32_t WriteDescriptorDefaults(const PluginDescriptor &descriptor, _PLUGINCFG *cfg);
void RunDescriptorDialog(const PluginDescriptor &descriptor, _PLUGINCFG *cfg);
int32_t DescriptorDataConv(const PluginDescriptor &descriptor, _PLUGINCFG *cfg, uint64_t code, char *text,
                           int32_t size);
int32_t DescriptorChannelName(const PluginDescriptor &descriptor, _PLUGINCFG *cfg, int32_t index, char *text,
                              int32_t size);
int32_t DescriptorReportColumns(const PluginDescriptor &descriptor, _PLUGINCFG *cfg, char *text, int32_t size);
