#pragma once
// What the two HID plug-ins' layer entry points share: the identity, the quick-set words, the
// channel names and the publishing of a decoder's stores. Each plug-in's <Name>Plugin.cpp
// defines the Decoder... functions with these and its own constants.

#include "plugins/framework/export/ExportLayer.h"

#include <cstdio>
#include <vector>

namespace hid {

struct LayerIdentity {
    const char *shortName;          // the hosts' key for the decoder
    const char *displayName;
    int32_t inputs;                 // decoder inputs, also the quick-set channel count
    const char *const *channelNames; // one per input
    const int32_t *columnWidths;    // report column widths after the clock, ended by 0
};

inline int32_t LayerInfo(const LayerIdentity &id, int32_t *secondary, char *shortName, int32_t size,
                         uint64_t *columnWidths)
{
    *secondary = -1;
    std::snprintf(shortName, size_t(size), "%s", id.shortName);
    *columnWidths = reinterpret_cast<uint64_t>(id.columnWidths);
    return id.inputs;
}

inline int32_t LayerDisplayName(const LayerIdentity &id, char *text)
{
    std::snprintf(text, 32, "%s", id.displayName);
    return 1;
}

inline int32_t LayerQuickSet(const LayerIdentity &id, uint32_t *channels, uint32_t *threshold, uint64_t *rate)
{
    *channels = uint32_t(id.inputs);
    *threshold = 1600;
    *rate = 0;
    return 1;
}

// An input's signal name; past the inputs, the number the channel list holds there.
inline int32_t LayerChannelName(const LayerIdentity &id, const int32_t *settings, int32_t index, char *text,
                                int32_t size)
{
    const auto *s = reinterpret_cast<const PluginSettingsV2 *>(settings);
    if (index >= 0 && index < id.inputs)
        std::snprintf(text, size_t(size), "%s", id.channelNames[index]);
    else if (index >= 0 && index < 256)
        std::snprintf(text, size_t(size), "%d", s->iChannelMap[index]);
    else if (size > 0)
        text[0] = 0;
    return 1;
}

// The decoder's arrays for the host after a decode that succeeded; the record count.
inline int32_t LayerPublish(bool decoded, const std::vector<int64_t> &positions, const std::vector<uint32_t> &codes,
                            int64_t **outPositions, uint32_t **outCodes)
{
    if (!decoded)
        return 0;
    *outPositions = const_cast<int64_t *>(positions.data());
    *outCodes = const_cast<uint32_t *>(codes.data());
    return int32_t(positions.size());
}

} // namespace hid
