/*
 * Runs a decode and answers the questions around it: what to publish, whether to report, whether
 * progress is complete. RunDecode empties the stores, limits the cursor to the chosen range and
 * the one mapped channel, then hands it to the walk for the model's framing.
 */
#include "plugins/dec_sdq/VoSDQ.h"

#include "plugins/dec_sdq/SdqSettings.h"
#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <memory>

using namespace Sdq;

bool VoSDQ::RunDecode(_PLUGINCFG *cfg)
{
    // A refusal returns before ResetStores, so the stores are left as they were.
    if (DataCheckRefuses(this, cfg))
        return false;
    auto cursor = std::make_unique<SampleCursor>();
    ResetStores();
    const SampleRange range = Range(cfg);
    cursor->Init(cfg, range.start, range.end);
    cursor->ClearChannels();
    cursor->AddChannel(cfg->iChannelMap[0]);
    const int64_t first = cursor->RangeStart(), last = cursor->RangeEnd();
    if (GapFramed(cfg))
        DecodeGapFrames(cfg, *cursor, first, last);
    else
        DecodeResetFrames(cfg, *cursor, first, last);
    return true;
}

int64_t VoSDQ::PublishRecords(_PLUGINCFG *cfg, bool decoded)
{
    if (decoded)
        PublishStores(cfg);
    const int64_t n = Positions().Count();
    if (n != 1)
        WriteColumnWidths(cfg);
    // One less than the number of positions: five positions give 4.
    return n - 1;
}

bool VoSDQ::WantsReport(const _PLUGINCFG *cfg, int64_t records) const
{
    return records != 0 && cfg->szReportName[0] != 0;
}

bool VoSDQ::CompletesProgress(const _PLUGINCFG *cfg, int64_t records, bool reported) const
{
    (void)reported;
    return records > 0 && !PluginStopRequested(cfg);
}
