#pragma once
// What the measurement report reads of its window's waveform view beyond the label table, the
// cursors and the capture lists: the decoders' input channels, the analog channel records and
// the capture's trigger time. The window (or its waveform view) implements it.

#include "core/data/AnalogChannelData.h"

#include <cstdint>

class LaMeasDataSource
{
public:
    virtual ~LaMeasDataSource() = default;
    // The data channels the decoder of decode label `label` reads, with their count; null when
    // the label has no decoder.
    virtual const int32_t *DecodeLabelChannels(int label, int32_t *count) = 0;
    // The analog channel records (8192 + n names record n), their count and the analog time
    // offset (ps). Null with count 0 when the capture has none.
    virtual const AnalogChannelData *AnalogRecords(int *count) = 0;
    virtual int64_t AnalogTimeOffset() = 0;
    // The capture's trigger time stamp (ps), 0 without a trigger.
    virtual int64_t TriggerTimestamp() = 0;
};
