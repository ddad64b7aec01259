#pragma once
// The channel-name routines behind the ChannelName export of the decoder plug-ins: "<channel>
// <name>" for one input, with the channel number taken from the settings block's channel map.
// An index outside the decoder's names gives an empty text and false, never a read past a table.

#include "common/plugin/PluginContract.h"

#include <cstdint>

// Writes "%d %s" of channels[index] and names[index] into text (at most size bytes, always
// terminated). Only indexes 0 .. nameCount-1 exist.
bool FormatChannelName(const int32_t *channels, const char *const *names, int32_t nameCount,
                       int32_t index, char *text, int32_t size);

// One-input decoders: "<channel at 408> DATA" whatever index is asked.
bool DataChannelName(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size);

// Clock and data decoders: index 0 "<channel> CLK", index 1 "<channel> DATA".
bool ClockDataChannelName(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size);

// Decoders that name every input alike: "<channel at index> <name>"; only the channel map's
// entries exist.
bool NamedInputChannelName(const _PLUGINCFG *cfg, int32_t index, const char *name, char *text, int32_t size);
