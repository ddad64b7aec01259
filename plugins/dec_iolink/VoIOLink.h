#pragma once
// The IO-Link character pass over the C/Q line: the UART format comes from the shared engine's
// detection, the characters are timed here against the settings' two limits and the standard's
// response delay after a whole master message, so that each record says whether its character
// opens a master message and whether it belongs to the device's reply.
//
// Record codes (code & kKindMask gives the kind; bit 29 the device side, bit 1 a message start):
//   kStart      start bit (at the start edge); kLongStart when its level outlasted a character
//   kDataRecord data, at the first data cell: bits 20-23 data bits - 4, 4-19 the value (first
//               received bit = bit 4), bit 1 also a parity error, bit 0 a stop error
//   kParity     parity bit (bit 1 parity error); kStop stop bit (bit 0 stop error)
//   kIdle       idle before a character less than 30 bit times after the last stop cell;
//   kLongIdle   idle of 30 bit times or more, and the closing records

#include "plugins/framework/engines/uart/VoUart.h"

#include "common/plugin/PluginContract.h"

#include <cstdint>

class VoIOLink : public VoUart
{
public:
    static constexpr uint32_t kKindMask = 0xDF000000;
    static constexpr uint32_t kStart = 0x01000000;
    static constexpr uint32_t kParity = 0x02000000;
    static constexpr uint32_t kStop = 0x04000000;
    static constexpr uint32_t kDataRecord = 0x08000000;
    static constexpr uint32_t kLongStart = 0x10000000;
    static constexpr uint32_t kLongIdle = 0x40000000;
    static constexpr uint32_t kIdle = 0x80000000;
    static constexpr uint32_t kDevice = 0x20000000;
    static constexpr uint32_t kMessageStart = 0x2;
    static constexpr uint32_t kStopError = 0x1;

    static uint32_t DataValue(uint32_t code) { return (code >> 4) & 0xFFFF; }

    // The character pass over the range of settings word 0 with the given format: 1, or 0 when the
    // host's stop word ended it, the range is empty or the format has no bit time.
    int DecodeBytes(_PLUGINCFG *cfg, const UartFrameParams &format);

    // Raises the progress word to P[stage + 1] x the fraction of [first, last] + P[stage] with
    // P = 0, 166, 333, 500, 1000 (at most 1000, never lowered); false when the host asked to stop or
    // the range is empty. The character pass is stage 2, the report stage 3.
    static bool Progress(_PLUGINCFG *cfg, int64_t first, int64_t last, int64_t position, int stage);

    // The range of settings word 0 (bits 28-31 start, 24-27 end), ordered.
    static void Range(const _PLUGINCFG *cfg, int64_t *first, int64_t *last);
};
