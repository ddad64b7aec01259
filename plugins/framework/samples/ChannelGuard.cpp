#include "plugins/framework/samples/ChannelGuard.h"

#include "plugins/framework/dialog/DecodeRangeChoice.h"
#include "plugins/framework/samples/SampleCursor.h"

SampleRange WatchOneChannel(SampleCursor &cursor, _PLUGINCFG *cfg, const SampleRange &range, int32_t channel)
{
    cursor.Init(cfg, range.start, range.end);
    cursor.ClearChannels();
    cursor.AddChannel(channel);
    return {cursor.RangeStart(), cursor.RangeEnd()};
}
