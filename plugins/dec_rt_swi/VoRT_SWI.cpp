/*
 * Runs the decoding core into this object's own stores and hands them to the host.
 */
#include "plugins/dec_rt_swi/VoRT_SWI.h"

#include "plugins/dec_rt_swi/RtSwiDecoder.h"

bool VoRT_SWI::RunDecode(_PLUGINCFG *cfg)
{
    return RtSwi::DecodeRtSwi(cfg, *this, this);
}

int64_t VoRT_SWI::PublishRecords(_PLUGINCFG *cfg, bool decoded)
{
    if (decoded)
        PublishStores(cfg);
    return Positions().Count() - 1;
}
