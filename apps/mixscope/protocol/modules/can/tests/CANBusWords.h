#pragma once
// CAN and CAN FD frames written as the capture words of the instrument's CAN engine, for the
// module tests, the end-to-end window test, the fuzz seeds and the benchmark: one word per
// frame byte (the identifier bytes, the length code, the data, the stuff count of ISO CAN FD,
// the CRC and the acknowledge slot), the first with the start mark and the last with the end
// mark.

#include "apps/mixscope/protocol/modules/common/testing/CaptureStreamWriter.h"

#include <cstdint>
#include <vector>

namespace cantest {

struct Frame
{
    uint32_t id = 0;
    bool extended = false;
    bool remote = false;
    bool fd = false;
    int dlc = 0;
    std::vector<uint8_t> data;   // the data bytes the length code gives (filled with a pattern when short)
    uint32_t crc = 0;            // 15, 17 or 21 bits
    int stuffCount = 0;          // ISO CAN FD (0 to 7)
    bool ack = true;
    bool isoCrc = true;          // the stuff-count byte is written (FD frames)
    int errorAt = -1;            // the word index that carries errorCode (-1 none)
    int errorCode = 0;
    int cutAfter = -1;           // the frame ends (end mark) after this many bytes; -1 whole
    bool end = true;             // false: no end mark (the next start mark closes it)
};

// The data length of a length code (the FD table for codes 9 to 15 of an FD frame).
int LengthOf(int dlc, bool fd);
// The frame's bytes as the engine delivers them.
std::vector<uint8_t> FrameBytes(const Frame &f);

// Classic frames on a CAN line, for the cross-checks with sigrok's CAN decoder: the bits of
// a value, most significant first; the CRC-15 of bits; the frame's bits from SOF to the end of
// the data field before stuffing; and the line's samples (perBit each) of the stuffed frame with
// its CRC, the delimiters, the ACK slot, EOF and the interframe space.
void PushBits(std::vector<int> &bits, uint32_t value, int n);
uint32_t ClassicCrc15(const std::vector<int> &bits);
std::vector<int> ClassicFrameBits(const Frame &f);
void RenderClassicLine(std::vector<uint8_t> &samples, const Frame &f, int perBit);

struct BusWords
{
    patest::CaptureStreamWriter stream;

    BusWords &Add(const Frame &f);
    BusWords &Word(uint32_t data, bool trigger = false);
    const uint8_t *Data() const { return stream.Data(); }
    int64_t Length() const { return stream.Length(); }
};

// A demonstration capture: a base and an extended data frame, a remote frame, an FD frame and
// a frame with a CRC error.
BusWords DemoCapture();

} // namespace cantest
