/*
 * Fills the host's information records from the plug-in's fixed values, refusing a null record but
 * accepting a null name buffer.
 */
#include "plugins/framework/export/PluginInfo.h"

#include "plugins/framework/format/ValueFormat.h"

#include <cstring>

int32_t FillPluginInfo(_JXPLUGIN *info, const PluginInfoFields &fields)
{
    if (!info)
        return 0;
    std::memset(info, 0, sizeof *info);
    info->dwSize = kJxPluginInfoSize;
    info->dwVersion = kJxPluginVersion;
    info->dwFlags = fields.flags;
    info->dwInputs = fields.inputs;
    info->iSecondary = fields.secondary;
    CopyText(info->szName, sizeof info->szName, fields.name);
    // The address of the width list travels as a number and the widths are not copied, so the list
    // must stay in place for as long as the host reads it.
    info->u64Identity = reinterpret_cast<uint64_t>(fields.columnWidths);
    return 1;
}

int32_t FillQuickSetInfo(DECODE_QUICKSET *quick, const QuickSetFields &fields)
{
    if (!quick)
        return 0;
    quick->dwChannels = fields.channels;
    quick->dwThreshold = fields.threshold;
    quick->u64SampleRate = fields.sampleRate;
    return 1;
}

int32_t PutDisplayName(char *name, const char *text)
{
    if (name)
        CopyText(name, 32, text);
    return 1;
}
