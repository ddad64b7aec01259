// A record over given device buffers, as the hardware library would hand it over.
#pragma once

#include "common/scope/wave/WaveRecords.h"

#include <QByteArray>
#include <QList>

#include <cstring>

inline void AddDeviceBuffer(WAVE_DATA &w, const QByteArray &bytes)
{
    WaveBuffer buffer = MakeWaveBuffer(bytes.size());
    if (!bytes.isEmpty())
        std::memcpy(buffer->data(), bytes.constData(), size_t(bytes.size()));
    w.buffers.append(buffer);
    w.bufferSizes.append(bytes.size());
}
