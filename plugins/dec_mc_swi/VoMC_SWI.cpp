/*
 * Runs the decoding core with this object as its record stores, then publishes them after success.
 */
#include "plugins/dec_mc_swi/VoMC_SWI.h"

#include "plugins/dec_mc_swi/McSwiDecoder.h"

bool VoMC_SWI::RunDecode(_PLUGINCFG *cfg)
{
    return McSwi::DecodeSwi(cfg, *this, this);
}

int64_t VoMC_SWI::PublishRecords(_PLUGINCFG *cfg, bool decoded)
{
    if (decoded)
        PublishStores(cfg);
    return Positions().Count() - 1;
}
