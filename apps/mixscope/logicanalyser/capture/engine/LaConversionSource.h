#pragma once
// What the conversion thread pulls from the capture controller: the captured bytes of the
// instruments, the read-done report, the post-conversion step and the analog records. The
// controller implements it; the benchmark feeds the thread words of its own.

#include "core/data/AnalogChannelData.h"

#include <QtGlobal>

#include <cstdint>

class LaConversionSource
{
public:
    virtual ~LaConversionSource() = default;

    // Next bytes of instrument 0: *len in the room, out the bytes given; true while more follow.
    virtual bool ReadCaptureData(char *buffer, quint64 *len) = 0;
    // The same for instrument `index` of a stacked device-memory capture.
    virtual bool ReadDeviceData(int index, char *buffer, quint64 *len) = 0;
    virtual void ReportReadDone() = 0;
    virtual void BuildOverview() = 0;
    // Adopts the records (owned from then on); the analog rate is taken when records are given.
    virtual void SetSeriesAnalogData(AnalogChannelData *records, int count, int64_t rate) = 0;
};
