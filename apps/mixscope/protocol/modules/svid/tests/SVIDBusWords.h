#pragma once
// SVID transactions written as the capture words of the instrument's SVID engine, for the
// module tests, the end-to-end window test, the fuzz seeds and the benchmark: one word per bus
// byte of a transaction (the processor's frame and the regulator's answer, most significant
// first), the first with the transaction start and the last with its end, and alert words.

#include "apps/mixscope/protocol/modules/common/testing/CaptureStreamWriter.h"

#include <cstdint>
#include <vector>

namespace svidtest {

// The bus bits of one transaction: the start pattern, address, command, payload, parity and
// end pattern of the processor's frame, the turnaround, then the regulator's acknowledge,
// payload and parity, packed into six bytes as the engine collects them.
struct Frame
{
    uint8_t address = 0;
    uint8_t command = 0;
    uint8_t master = 0;
    uint8_t ack = 2;
    uint8_t slave = 0;
    bool noAnswer = false;   // the data line stays high: slave payload and parity all ones
};
std::vector<uint8_t> FrameBytes(const Frame &f);

struct BusWords
{
    patest::CaptureStreamWriter stream;

    // One transaction: its bytes a word each (delta sample periods apart); errCode on the word
    // errAt (-1 none); end = false leaves it open; trigger marks the first word.
    BusWords &Transaction(const std::vector<uint8_t> &bytes, int errCode = 0, int errAt = -1, bool end = true,
                          bool trigger = false, uint64_t delta = 4);
    BusWords &Send(const Frame &f, bool trigger = false) { return Transaction(FrameBytes(f), 0, -1, true, trigger); }
    BusWords &Alert(uint64_t delta);
    BusWords &Word(uint32_t data, uint64_t delta = 4, bool trigger = false);

    const uint8_t *Data() const { return stream.Data(); }
    int64_t Length() const { return stream.Length(); }
};

// A demonstration capture (VR12.0 regulator at address 0): a SetVID-fast to 1.000 V, a read of
// the regulator's PROTOCOL_ID, a SetPS, a SetRegADR of VID_MAX, a GetReg of STATUS1 that is not
// acknowledged and a SetWP.
BusWords DemoCapture();

} // namespace svidtest
