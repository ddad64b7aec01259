#pragma once
// BiSS traffic as an encoder's master and slave put it on the two lines, written from the
// protocol's public description: MA (the master's clock) idles high; a frame is a clock burst
// whose first falling edge latches the position; the slave answers on SLO, read at each MA rising
// edge: high at the first edge, then its acknowledge (low) for one or more clocks, the start bit
// (high), in BiSS-C the CDS bit, then each single-cycle data word (position bits most significant
// first, nE and nW, the inverted CRC). After the last CRC bit the master stops the clock: MA held
// low for more than a clock period and raised gives CDM = 1, MA left high CDM = 0; the slave
// holds SLO low for its timeout. Frames cut short (busy, early end) stop the burst early.
// The register-access control frame travels one bit a frame: the master's CDM after frame k and
// the slave's CDS in frame k + 1 make control step k (ControlSteps).

#include "testing/decodehost/Capture.h"

#include <cstdint>
#include <vector>

namespace BissGen {

struct Crc {
    int width = 6;
    uint32_t poly = 0x43;
    uint32_t init = 0;
};

struct Word {
    uint64_t value = 0;
    int bits = 12;
    int nE = 1, nW = 1;        // 1: no error, no warning
    uint32_t crcFlip = 0;      // bits of the sent CRC inverted (a bad CRC)
};

struct Frame {
    std::vector<Word> words;
    int ack = 1;               // rising edges with SLO low before the start bit
    bool bissC = true;         // a CDS bit follows the start bit
    int cds = 0;
    int cdm = 0;               // the master's CDM bit after the frame
    Crc crc;
    int cutAfter = -1;         // the burst stops after this many rising edges (-1: whole frame)
};

// Where a frame's bits were read: every rising edge of its burst, and the indexes of its parts.
struct Marks {
    int64_t firstFall = 0;
    std::vector<int64_t> rises;
    int ack = 0;               // first acknowledge edge
    int start = 0;             // the start bit's edge
    int cds = -1;              // the CDS bit's edge (BiSS-C)
    std::vector<int> firstData, firstCrc; // each word's first data and first CRC bit
    int64_t lastRise = 0;
    int64_t cdmRise = -1;      // the edge that ends MA's low CDM stretch (CDM = 1)
    std::vector<uint32_t> crcs; // each word's CRC as sent
};

// The inverted CRC of a word (its value's bits, then nE and nW).
uint32_t WordCrc(const Word &w, const Crc &crc);

class Line
{
public:
    // half: samples per half MA period; ma, slo: capture channels.
    explicit Line(int64_t half = 5, int32_t ma = 0, int32_t slo = 1);

    // SLO takes each bit `lead` samples before the rising edge that reads it (negative: after it);
    // with hold > 0 it turns to the other level `hold` samples later (a line that only a shifted
    // sampling point reads right).
    void SetSloTiming(int64_t lead, int64_t hold = 0);
    void Idle(int64_t samples);
    // A frame and `gapPeriods` clock periods of pause after its last edge.
    Marks Add(const Frame &f, int64_t gapPeriods = 20);
    // MA falls and stays low for `tail` samples: the pause before it ends.
    void Close(int64_t tail = 100);
    Capture ToCapture() const;
    int64_t Now() const { return m_t; }
    int64_t Period() const { return 2 * m_half; }
    int64_t Half() const { return m_half; }

private:
    void set(int32_t channel, int level, int64_t at);

    int64_t m_half;
    int32_t m_ma, m_slo;
    int64_t m_lead, m_hold = 0;
    int64_t m_t = 0;
    std::vector<LevelChange> m_changes;
};

// One step of the control frame: the master's CDM and the slave's CDS that the decoder takes
// together.
struct ControlStep {
    int cdm = 0, cds = 0;
};

// The inverted CRC-4 of the control frame (x^4 + x + 1), over the `bits` low bits of value.
uint32_t ControlCrc(uint32_t value, int bits);

// A register access (CTS = 1) of the slave `id` at `address`: the header with its CRC, R/W, and
// the bytes (read: sent by the slave, write: by the master) each after the slave's start bit,
// with its CRC and stop bit; every byte but the last has stop 0 and the master's CDM = 1 to go
// on. idl: the nine CDS bits the slave sends during the header. waitFrames: frames of CDS = 0
// before each start bit. rw: (R, W) as sent (1, 0 read; 0, 1 write).
std::vector<ControlStep> RegisterAccess(int id, int address, std::pair<int, int> rw, const std::vector<uint8_t> &bytes,
                                        uint32_t idl = 0, int waitFrames = 1, bool lastStop = true,
                                        uint32_t headerCrcFlip = 0);
// A command (CTS = 0): the ID select and the command with the header CRC.
std::vector<ControlStep> Command(int ids, int command, uint32_t idl = 0);
// Sensor frames that carry the steps (frame k: the CDS of step k - 1 and the CDM of step k), one
// frame more than steps, each like `pattern` otherwise.
std::vector<Frame> CarryControl(const std::vector<ControlStep> &steps, const Frame &pattern);

} // namespace BissGen
