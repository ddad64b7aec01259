#pragma once
// The information exports' bodies: what a plug-in answers to GetPluginInfo, GetQuickSetInfo and
// GetDisplayName, from its own fixed values.

#include "common/plugin/PluginContract.h"

#include <cstdint>

struct PluginInfoFields {
    uint32_t flags;
    uint32_t inputs;
    int32_t secondary;
    const char *name;            // the short name, the host's key for the decoder
    const int32_t *columnWidths; // the report column widths after "Clock", ended by 0
};

// Clears the record and fills it; 0 for no record.
int32_t FillPluginInfo(_JXPLUGIN *info, const PluginInfoFields &fields);

struct QuickSetFields {
    uint32_t channels;
    uint32_t threshold;
    uint64_t sampleRate;
};

// 0 for no record.
int32_t FillQuickSetInfo(DECODE_QUICKSET *quick, const QuickSetFields &fields);

// The host's name buffer holds 32 bytes; no buffer is not a failure.
int32_t PutDisplayName(char *name, const char *text);
