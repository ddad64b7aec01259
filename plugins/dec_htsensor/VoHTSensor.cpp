/*
 * Runs the decoding core on this object, then publishes its stores and returns the field count.
 */
#include "plugins/dec_htsensor/VoHTSensor.h"

#include "plugins/dec_htsensor/HtSensorDecoder.h"

bool VoHTSensor::RunDecode(_PLUGINCFG *cfg)
{
    return HtSensor::DecodeHtSensor(cfg, *this, this);
}

int64_t VoHTSensor::PublishRecords(_PLUGINCFG *cfg, bool)
{
    PublishStores(cfg);
    return Positions().Count() - 1;
}
