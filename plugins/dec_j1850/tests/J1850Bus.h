#pragma once
// SAE J1850 written onto a PulseTrain from the standard's timing, for the decoder's generated
// captures. The line idles passive (build the train as PulseTrain(rate, false): a mark is the
// active level).
//   VPW: every pulse is one symbol; a bit is 64 us or 128 us, and the levels alternate from the
//     passive first bit after SOF, so an active short pulse and a passive long one are a 1. SOF
//     is 200 us active, EOD 200 us passive, EOF 280 us and IFS 300 us passive, a break 300 us or
//     more active; after EOD a normalisation bit (active: short 1, long 0) opens an in-frame
//     response.
//   PWM: a bit is a 24 us cell from rising edge to rising edge, active 8 us for a 1 and 16 us
//     for a 0; SOF is a 48 us cell active 32 us; the response starts no later than 72 us, and a
//     frame ends 96 us after its last bit began; a break is 40 us active.
// The writer keeps the records the decoder should give, as (code, nanoseconds): the CRC byte is
// the standard's CRC-8 (the tests' Python model checks it), appended unless a frame says not.

#include "testing/decodehost/PulseTrain.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace J1850Bus {

using Expected = std::vector<std::pair<uint32_t, uint64_t>>;
constexpr uint64_t kUs = 1000;

uint8_t Crc(const std::vector<uint8_t> &bytes);

struct Response {
    std::vector<uint8_t> bytes;
    bool nbShort = true; // VPW: the NB's width
    bool withCrc = true; // a CRC byte follows the response bytes
};

class Vpw
{
public:
    // crcNb: the NB value that announces a response CRC (GM 1, Chrysler 0).
    explicit Vpw(PulseTrain &train, int crcNb = 1) : m_train(train), m_crcNb(crcNb) {}

    Vpw &Idle(uint64_t us);
    Vpw &Sof();
    // One symbol of the frame's alternating levels.
    Vpw &Bit(bool one);
    Vpw &Byte(uint8_t byte);
    Vpw &Eod();
    // A frame: SOF, the bytes and their CRC, then a response or the closing gap (gapUs).
    Vpw &Frame(const std::vector<uint8_t> &bytes, const Response *response = nullptr, uint64_t gapUs = 400);
    // A frame's bytes without the expected records (for frames a test checks by hand).
    Vpw &RawFrame(const std::vector<uint8_t> &bytes);
    Vpw &Pulse(bool active, uint64_t us);

    const Expected &Records() const { return m_expected; }
    uint64_t Now() const { return m_train.Duration(); }

private:
    void expect(uint32_t code, uint64_t ns) { m_expected.emplace_back(code, ns); }

    PulseTrain &m_train;
    int m_crcNb;
    bool m_nextActive = false;
    Expected m_expected;
};

class Pwm
{
public:
    explicit Pwm(PulseTrain &train) : m_train(train) {}

    Pwm &Idle(uint64_t us);
    // A cell: active for activeUs, then passive to cellUs.
    Pwm &Cell(uint64_t activeUs, uint64_t cellUs);
    Pwm &Sof() { return Cell(32, 48); }
    Pwm &Bit(bool one, uint64_t cellUs = 24) { return Cell(one ? 8 : 16, cellUs); }
    Pwm &Byte(uint8_t byte, uint64_t lastCellUs = 24);
    // A frame: SOF, the bytes and their CRC, then a response 48 us after the last bit began, or
    // the closing gap (the next frame no sooner than gapUs after the last bit began).
    Pwm &Frame(const std::vector<uint8_t> &bytes, const Response *response = nullptr, uint64_t gapUs = 120);

    const Expected &Records() const { return m_expected; }
    uint64_t Now() const { return m_train.Duration(); }

private:
    void expect(uint32_t code, uint64_t ns) { m_expected.emplace_back(code, ns); }

    PulseTrain &m_train;
    Expected m_expected;
};

} // namespace J1850Bus
