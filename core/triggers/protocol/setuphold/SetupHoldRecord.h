#pragma once
// The setup/hold violation trigger's settings as the record keeps them (the protocol area of the
// trigger record) and the 116-byte firmware block built from them.
//
//   +112 flags: bit 0 accepted once, bit 1 manual channel choice, bits 2-3 clock edge
//   +113 clock channel   +114..+129 data-channel mask (128 channels)
//   +130 u64 setup time (ps)   +138 u64 hold time (ps)
//
// Block: +0 u16 clock mask, +48 edge code, +52 + 2i / +53 + 2i setup / hold byte of data channel i.

#include "common/triggers/ClauseTrigRecord.h"

#include <cstdint>

namespace jx::triggers::setuphold {

constexpr int kSetupHoldBlockSize = 116;
// What the block can express: a 16-bit clock mask and 32 channel pairs.
constexpr int kClockChannels = 16;
constexpr int kDataChannels = 32;
constexpr int kMaskBytes = 16;
constexpr int kMaxSamples = 127;

namespace off {
constexpr int kFlags = 112;
constexpr int kClock = 113;
constexpr int kMask = 114;
constexpr int kSetupPs = 130;
constexpr int kHoldPs = 138;
} // namespace off

namespace flag {
constexpr uint8_t kAccepted = 0x01;
constexpr uint8_t kManual = 0x02;
constexpr uint8_t kEdgeMask = 0x0C;
constexpr int kEdgeShift = 2;
} // namespace flag

enum ClockEdge { kEdgeFalling = 1, kEdgeRising = 2, kEdgeEither = 3 };

// 10^12 / rate in whole picoseconds; 1 for a zero rate or one above 10^12.
uint64_t SetupHoldPeriod(uint64_t sampleRate);
// The window byte of a time: 0 for no window, else 0x80 | min(ps / period, 127).
uint8_t SetupHoldWindowByte(uint64_t ps, uint64_t period);
// The 116-byte block of the record's settings for the first channelCount channels.
void FillSetupHoldBlock(uint8_t *block, int size, const ClauseTrigRecord &record, int channelCount);

uint64_t ReadU64(const ClauseTrigRecord &record, int offset);
void WriteU64(ClauseTrigRecord &record, int offset, uint64_t value);
bool MaskBit(const ClauseTrigRecord &record, int channel);

} // namespace jx::triggers::setuphold
