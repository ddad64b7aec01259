#pragma once
// The data ports the SoundWire decoder follows with payload data on: one entry per port and
// bank, configured by the bus's own register writes or taken from the settings' manual port,
// and the payload bits of each synchronised frame cut into samples per port and channel.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace SoundWire {

struct DataPortState {
    uint32_t bank = 0, device = 0, port = 0;
    uint32_t hStart = 0, hStop = 0, sampleInterval = 96, wordLength = 1;
    uint32_t sampleCtrl1 = 0, sampleCtrl2 = 0;
    bool ctrl1Written = false, ctrl2Written = false;
    uint32_t offset1 = 0, offset2 = 0;
    bool channelOn[8] = {};
    uint32_t channelOffset[8] = {};
    std::vector<int> channels;
    bool enabled = false;
    uint32_t blockPacking = 0, flowMode = 0, lane = 0;
    uint32_t audioFormat = 0, sampleRate = 0, pdmClock = 0;
    bool isDrawnPort = false;
    // working counters
    uint32_t slotCount = 0;
    uint32_t channelBits[8] = {}, offsetCount[8] = {};
    size_t channelCursor = 0;
    uint32_t sampleAcc = 0, flowBits = 0, flowBitCount = 0;
    std::vector<uint32_t> pending;
    // outputs
    std::vector<uint32_t> values;
    std::vector<int64_t> positions;

    uint32_t PortIndex() const { return bank * 192 + device * 16 + port; }
    void RebuildChannels()
    {
        channels.clear();
        for (int i = 0; i < 8; ++i)
            if (channelOn[i])
                channels.push_back(i);
        enabled = !channels.empty();
    }
    void RecomputeOffsets()
    {
        for (uint32_t &o : channelOffset)
            o = 0;
        if (blockPacking == 0) {
            channelOffset[0] = offset2 * 256 + offset1;
        } else {
            channelOffset[0] = offset1;
            for (int i = 1; i < 8; ++i)
                channelOffset[i] = offset2;
        }
    }
};

// The standard audio rate nearest to `rate`; between two neighbours the upper one only when it
// is strictly nearer; a rate outside the table stays as it is.
uint32_t SnapToStandardRate(uint64_t rate);
// Whether an entry's samples may be written out.
bool CheckPortParams(const DataPortState &e);

} // namespace SoundWire
