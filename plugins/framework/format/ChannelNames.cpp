#include "plugins/framework/format/ChannelNames.h"

#include <string>

namespace {

void putName(char *text, int32_t size, int32_t channel, const char *name)
{
    const std::string value = std::to_string(channel) + " " + name;
    const size_t n = value.size() < size_t(size) ? value.size() : size_t(size) - 1;
    value.copy(text, n);
    text[n] = 0;
}

} // namespace

bool FormatChannelName(const int32_t *channels, const char *const *names, int32_t nameCount,
                       int32_t index, char *text, int32_t size)
{
    if (!text || size <= 0)
        return false;
    text[0] = 0;
    if (!channels || !names || index < 0 || index >= nameCount || !names[index])
        return false;
    putName(text, size, channels[index], names[index]);
    return true;
}

bool DataChannelName(const _PLUGINCFG *cfg, int32_t, char *text, int32_t size)
{
    if (!text || size <= 0)
        return false;
    text[0] = 0;
    if (!cfg)
        return false;
    putName(text, size, cfg->iChannelMap[0], "DATA");
    return true;
}

bool ClockDataChannelName(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    static const char *const names[2] = {"CLK", "DATA"};
    return FormatChannelName(cfg ? cfg->iChannelMap : nullptr, names, 2, index, text, size);
}

bool NamedInputChannelName(const _PLUGINCFG *cfg, int32_t index, const char *name, char *text, int32_t size)
{
    if (!text || size <= 0)
        return false;
    text[0] = 0;
    if (!cfg || index < 0 || index >= int32_t(sizeof cfg->iChannelMap / sizeof cfg->iChannelMap[0]))
        return false;
    putName(text, size, cfg->iChannelMap[index], name);
    return true;
}
