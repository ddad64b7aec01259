// The configuration block a protocol capture sends to the instrument's protocol firmware: which
// logic channels carry the protocol's signals, the packed clause program, the protocol
// parameters and the match conditions. Protocol modules build it from plain arrays here;
// protocol trigger dialogs build the same layout from their record.
//
//   0        8 zero bytes
//   8        channel map, one byte per signal (255 = not connected)
//   48       prefix (LTPI only), then the 89-byte packed program, parameters, conditions
#pragma once

#include <cstdint>
#include <memory>

namespace jx::triggers {

constexpr int kProtocolFwHeaderSize = 48;
constexpr int kProtocolFwChannelMapOffset = 8;
constexpr uint8_t kChannelNotConnected = 255;

// One trigger type's block sizes.
struct ProtocolFwLayout
{
    int32_t type;        // TrigType
    int channels;        // c: channel-map bytes
    int bodyLength;      // L: bytes after the header
    int prefixLength;    // N
    int paramLength;     // P
    int entryLength;     // d: one condition entry
    int entryRoom;       // condition entries the block has room for

    int BlockLength() const { return kProtocolFwHeaderSize + bodyLength; }
};

// The layout of a type; null for a type without a protocol block.
const ProtocolFwLayout *FindProtocolFwLayout(int32_t type);

// A logical channel as the firmware numbers it. Without remap unchanged; with the low bank
// channels 0-3 are not connected (255) and higher ones move down by 4; without it 0-31 stay,
// 32-35 are not connected and 36 and above move down by 4.
int RemapTrigChannel(int channel, bool remap, bool lowBank);

// Builds the block of `type` into out: channel map (signals past channelCount not connected),
// prefix, the packed program of one state that fires on any of the first `count` events
// (an all-zero program for count 0), the parameters and `count` condition entries. The count is
// clamped to the block's room, the state's mask to events 0-7; null inputs leave their bytes
// zero. Returns the block length; 0 and no block for a type without a layout.
int BuildProtocolFwBlock(std::unique_ptr<uint8_t[]> &out, int32_t type, const uint8_t *channels,
                         int channelCount, const void *params, const void *conditions, int count,
                         bool lowBank, const void *prefix);

} // namespace jx::triggers
