// What the decode tests feed the decode lists and the worker: acquisitions built from sample
// values and bus decode configurations.
#pragma once

#include "common/scope/BusDecodeFields.h"
#include "common/scope/wave/WaveRecords.h"

#include <cstdint>
#include <cstring>
#include <vector>

// An acquisition of up to four 8-bit analog channels on one device (code 52: one sample of each
// channel per 4-byte frame); channel c reads codes[c].
inline WAVE_DATA AnalogAcquisition(const std::vector<std::vector<uint8_t>> &codes, int64_t rate,
                                   double voltsPerCode = 0.01, double zeroCode = 128, double probe = 1)
{
    WAVE_DATA w;
    const size_t n = codes.empty() ? 0 : codes[0].size();
    w.analogSampleRate = rate;
    w.recordLength = int64_t(n);
    w.channelsPerDevice = 4;
    WaveBuffer buffer = MakeWaveBuffer(int64_t(4 * n));
    for (size_t c = 0; c < codes.size(); ++c)
        for (size_t i = 0; i < n; ++i)
            (*buffer)[4 * i + c] = codes[c][i];
    w.buffers.append(buffer);
    w.bufferSizes.append(int64_t(4 * n));
    for (size_t c = 0; c < 4; ++c) {
        w.analogCodes.append(c < codes.size() ? 52 : 0);
        WaveScaleRecord scale;
        scale.zeroCode = zeroCode;
        scale.voltsPerCode = voltsPerCode;
        scale.probeFactor = probe;
        w.scaleRecords.append(scale);
    }
    w.dataPresent = true;
    return w;
}

// An acquisition with 16 logic channels (code 56: per 8-byte frame four analog samples of one
// channel, then a 32-bit word of the logic channels); logic sample i reads words[i].
inline WAVE_DATA LogicAcquisition(const std::vector<uint16_t> &words, int64_t rate)
{
    WAVE_DATA w;
    const size_t n = words.size();
    w.digitalSampleRate = rate;
    w.analogSampleRate = 4 * rate;
    w.recordLength = int64_t(4 * n);
    w.channelsPerDevice = 1;
    WaveBuffer buffer = MakeWaveBuffer(int64_t(8 * n));
    for (size_t i = 0; i < n; ++i) {
        (*buffer)[8 * i + 4] = uint8_t(words[i] & 0xFF);
        (*buffer)[8 * i + 5] = uint8_t(words[i] >> 8);
    }
    w.buffers.append(buffer);
    w.bufferSizes.append(int64_t(8 * n));
    w.analogCodes.append(56);
    w.scaleRecords.append(WaveScaleRecord());
    for (int c = 0; c < 16; ++c)
        w.digitalCodes.append(56);
    w.dataPresent = true;
    return w;
}

// A bus decode of `name` on the channels given, the decoder's own settings words taken as they
// are (the program keeps those its dialog wrote).
inline _BUS_DECODE_CFG BusDecode(const char *name, const std::vector<uint32_t> &channels, bool analog,
                                 uint32_t thresholdMv = 1600)
{
    _BUS_DECODE_CFG cfg{};
    std::strncpy(cfg.szDecodeName, name, sizeof cfg.szDecodeName - 1);
    std::strncpy(cfg.szBusName, name, sizeof cfg.szBusName - 1);
    cfg.wChCount = uint16_t(channels.size());
    for (size_t k = 0; k < channels.size(); ++k)
        cfg.uChannelMap[k] = channels[k];
    cfg.fAnalog = analog ? 1 : 0;
    cfg.cColor = -1;
    for (int32_t &t : cfg.iThreshold)
        t = int32_t(thresholdMv);
    return cfg;
}
