#pragma once
// Texts into the host's fixed buffers.

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>

// Copies `value` into the host's buffer of `size` bytes, cut to fit and NUL-ended; with `append`
// after the text already there. No buffer or no room: nothing.
void PutText(char *text, int32_t size, const std::string &value, bool append = false);

// The GetReportColumnStr body: the line `columns(cfg)` gives ("Clock,..."), or 0 without a block
// or a buffer.
template <typename Columns>
int32_t PutReportColumns(_PLUGINCFG *cfg, char *text, int32_t size, Columns &&columns)
{
    if (!cfg || !text || size <= 0)
        return 0;
    PutText(text, size, columns(cfg));
    return 1;
}
