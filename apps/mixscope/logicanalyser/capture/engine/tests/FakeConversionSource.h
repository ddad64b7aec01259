#pragma once
// Raw instrument bytes handed to the conversion thread as the controller would hand them:
// chunk by chunk, at most the room the thread offers.

#include "apps/mixscope/logicanalyser/capture/engine/LaConversionSource.h"

#include <algorithm>
#include <cstring>
#include <vector>

class FakeConversionSource : public LaConversionSource
{
public:
    bool ReadCaptureData(char *buffer, quint64 *len) override { return ReadDeviceData(0, buffer, len); }
    bool ReadDeviceData(int index, char *buffer, quint64 *len) override
    {
        std::vector<char> &data = devices[static_cast<size_t>(index)];
        size_t &pos = positions[static_cast<size_t>(index)];
        const size_t n = std::min<size_t>({static_cast<size_t>(*len), data.size() - pos, chunk});
        if (n > 0) // an empty device has no storage to copy from
            std::memcpy(buffer, data.data() + pos, n);
        pos += n;
        *len = n;
        return pos < data.size();
    }
    void ReportReadDone() override { ++readDone; }
    void BuildOverview() override { ++overviews; }
    void SetSeriesAnalogData(AnalogChannelData *records, int, int64_t) override { delete[] records; }

    // Little-endian 32-bit words of the given values.
    static std::vector<char> Words(const std::vector<uint32_t> &words)
    {
        std::vector<char> out(words.size() * 4);
        for (size_t i = 0; i < words.size(); ++i)
            for (int b = 0; b < 4; ++b)
                out[4 * i + static_cast<size_t>(b)] = static_cast<char>(words[i] >> (8 * b));
        return out;
    }

    std::vector<std::vector<char>> devices = std::vector<std::vector<char>>(8);
    std::vector<size_t> positions = std::vector<size_t>(8, 0);
    size_t chunk = ~size_t(0); // bytes per read at most
    int readDone = 0;
    int overviews = 0;
};
