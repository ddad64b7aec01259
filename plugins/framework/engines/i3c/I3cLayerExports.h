#pragma once
// The export-layer entry points that the plug-ins over the I3C frame decoder (MIPI I3C and MCTP
// over I3C) give alike: the quick set of a two-wire I3C bus (2 channels, 900 mV, 100 MS/s), no
// rails, the record labels of the plug-in's decoder and the channel names "SCL", "SDA" (other
// inputs by their channel number); and the identity entries of each plug-in's names and widths.
// Written once in one source of the plug-in, after the plug-in's decoder() accessor.

#include "plugins/framework/export/ExportLayer.h"

#include <cstdio>

// The identity entries: the short name and the column widths (no secondary input), and the name
// the host shows.
#define JX_I3C_LAYER_IDENTITY(shortText, displayText, widths)                                                   \
    int32_t DecoderInfo(int32_t *secondary, char *shortName, int32_t size, uint64_t *columnWidths)             \
    {                                                                                                          \
        *secondary = -1;                                                                                       \
        std::snprintf(shortName, size_t(size), "%s", shortText);                                               \
        *columnWidths = reinterpret_cast<uint64_t>(widths);                                                    \
        return 2;                                                                                              \
    }                                                                                                          \
    int32_t DecoderDisplayName(char *text)                                                                     \
    {                                                                                                          \
        std::snprintf(text, 32, "%s", displayText);                                                            \
        return 1;                                                                                              \
    }

#define JX_I3C_LAYER_EXPORTS(decoderAccessor)                                                                  \
    int32_t DecoderQuickSet(uint32_t *channels, uint32_t *threshold, uint64_t *rate)                           \
    {                                                                                                          \
        *channels = 2;                                                                                         \
        *threshold = 900;                                                                                      \
        *rate = 100000000;                                                                                     \
        return 1;                                                                                              \
    }                                                                                                          \
    bool DecoderQuickSetRails(int32_t *, uint32_t *) { return false; }                                         \
    void DecoderQuickSetRailName(int32_t, char *name) { name[0] = 0; }                                         \
    int32_t DecoderDataConv(PluginSettingsV2 *settings, const int32_t *list, char *text, int32_t size,         \
                            int32_t *colour)                                                                   \
    {                                                                                                          \
        if (size > 0)                                                                                          \
            text[0] = 0;                                                                                       \
        decoderAccessor().FormatRecordLabel(*settings, list, text, size, colour);                              \
        return 1;                                                                                              \
    }                                                                                                          \
    int32_t DecoderChannelName(const int32_t *settings, int32_t index, char *text, int32_t size)               \
    {                                                                                                          \
        const auto *s = reinterpret_cast<const PluginSettingsV2 *>(settings);                                  \
        if (index == 0)                                                                                        \
            std::snprintf(text, size_t(size), "SCL");                                                          \
        else if (index == 1)                                                                                   \
            std::snprintf(text, size_t(size), "SDA");                                                          \
        else if (index >= 0 && index < 256)                                                                    \
            std::snprintf(text, size_t(size), "%d", s->iChannelMap[index]);                                    \
        else if (size > 0)                                                                                     \
            text[0] = 0;                                                                                       \
        return 1;                                                                                              \
    }
