/*
 * Assembles the configuration block for a protocol trigger type from a table of sizes.
 * BuildProtocolFwBlock looks up the type's layout, fills the channel map through RemapTrigChannel,
 * makes a one-state clause program and has PackClauseRecord write it between prefix and
 * parameters. The copies do no bounds checks of their own; they rely on the clamped count and on
 * the table having passed LayoutsFit at compile time.
 */
#include "common/triggers/ProtocolFwBlock.h"

#include "common/triggers/PackClauseRecord.h"
#include "common/triggers/TrigType.h"

#include <algorithm>
#include <cstring>

namespace jx::triggers {

namespace {

// type, c, L, N, P, d, room
constexpr ProtocolFwLayout kLayouts[] = {
    {kTrigI2c, 2, 259, 0, 26, 18, 8},
    {kTrigSmbus, 2, 259, 0, 26, 18, 8},
    {kTrigPmbus, 2, 259, 0, 26, 18, 8},
    {kTrigI3c, 2, 259, 0, 26, 18, 8},
    {kTrigEspi, 18, 536, 0, 7, 55, 8},
    {kTrigSvid, 4, 168, 0, 15, 8, 8},
    {kTrigSpmi, 3, 416, 0, 7, 40, 8},
    {kTrigRffe, 2, 300, 0, 3, 26, 8},
    {kTrigDuz3, 3, 168, 0, 7, 9, 8},
    {kTrigMii, 40, 480, 0, 7, 48, 8},
    {kTrig10BaseT1s, 1, 516, 0, 11, 52, 8},
    {kTrigMctpOverI3c, 2, 456, 0, 23, 43, 8},
    {kTrigLtpi, 4, 544, 16, 3, 36, 12},
};

// Everything after the header fits the body.
constexpr bool LayoutsFit()
{
    // I2C fits exactly: 0 + 89 + 26 + 8 * 18 = 259. So does the channel map of MII, 8 + 40 = 48.
    // Enlarging any size in such a row stops the build.
    for (const auto &l : kLayouts)
        if (l.prefixLength + kPackedClauseProgramSize + l.paramLength + l.entryRoom * l.entryLength > l.bodyLength ||
            kProtocolFwChannelMapOffset + l.channels > kProtocolFwHeaderSize)
            return false;
    return true;
}
static_assert(LayoutsFit());

} // namespace

const ProtocolFwLayout *FindProtocolFwLayout(int32_t type)
{
    for (const auto &l : kLayouts)
        if (l.type == type)
            return &l;
    return nullptr;
}

int RemapTrigChannel(int channel, bool remap, bool lowBank)
{
    if (!remap)
        return channel;
    // The low bank turns channel 7 into 3; otherwise 7 stays and 36 becomes 32.
    if (lowBank)
        return channel <= 3 ? kChannelNotConnected : channel - 4;
    if (channel <= 31)
        return channel;
    return channel <= 35 ? kChannelNotConnected : channel - 4;
}

int BuildProtocolFwBlock(std::unique_ptr<uint8_t[]> &out, int32_t type, const uint8_t *channels,
                         int channelCount, const void *params, const void *conditions, int count,
                         bool lowBank, const void *prefix)
{
    const ProtocolFwLayout *layout = FindProtocolFwLayout(type);
    // Returns before `out` is touched, so the caller's pointer keeps what it held.
    if (layout == nullptr)
        return 0;
    const int length = layout->BlockLength();
    // The trailing () zeroes the array, which is what leaves skipped inputs and the first 8 bytes
    // at 0.
    std::unique_ptr<uint8_t[]> block(new uint8_t[size_t(length)]());

    for (int i = 0; i < layout->channels; ++i)
        block[size_t(kProtocolFwChannelMapOffset + i)] =
            channels != nullptr && i < channelCount ? uint8_t(RemapTrigChannel(channels[i], true, lowBank))
                                                    : kChannelNotConnected;

    // Limits the read as well as the write: `conditions` must hold this many entries of
    // entryLength bytes.
    count = std::clamp(count, 0, layout->entryRoom);
    ClauseProgram program{};
    if (count > 0) {
        // State numbers count from 1 here, as 0 stands for none.
        program.start = 1;   // state 0
        // Three conditions give mask 0b111. LTPI has room for 12, but the mask stops at 8 bits.
        program.states[0].a.mask = uint8_t((1u << std::min(count, kEventObjectCount)) - 1);
        program.states[0].a.control = ctl::kTrigger;
        program.states[0].link = 1;   // itself
    }

    uint8_t *at = block.get() + kProtocolFwHeaderSize;
    if (layout->prefixLength > 0 && prefix != nullptr)
        std::memcpy(at, prefix, size_t(layout->prefixLength));
    at += layout->prefixLength;
    at += PackClauseRecord(&program, at);
    if (params != nullptr)
        std::memcpy(at, params, size_t(layout->paramLength));
    // Moves on even when params is null, so the conditions keep their place: for I2C the program
    // starts at 48, the parameters at 137 and the conditions at 163.
    at += layout->paramLength;
    if (conditions != nullptr && count > 0)
        std::memcpy(at, conditions, size_t(count) * size_t(layout->entryLength));

    out = std::move(block);
    return length;
}

} // namespace jx::triggers
