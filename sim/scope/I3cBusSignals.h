// MIPI I3C bus traffic for the simulated oscilloscope's inputs: SCL and SDA as corner tables
// (whole nanoseconds, whole millivolts) of a controller and its targets. SCL is always driven,
// with linear ramps; SDA is driven with linear ramps in push-pull phases and released to a
// pull-up in open-drain phases, where it rises as an RC charge (a corner every nanosecond, so
// that every sample at 1 GS/s or 500 MS/s sits on a corner and holds a whole millivolt).
//
// The traffic is built bit by bit: a bit starts with the SCL fall, SDA takes its value
// `dataDelay` after it, SCL rises `low` after the fall and falls again `high` after the rise.
// Broadcast headers after a START run at the open-drain clock, headers after a repeated START
// and data at the push-pull clock, I2C transfers at the legacy clock; acknowledge bits and the
// targets' ENTDAA fields are open drain.
#pragma once

#include "sim/scope/SignalModel.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace sim {

struct I3cClock
{
    int64_t low = 40;  // ns from the SCL fall's start to its rise's start
    int64_t high = 40; // ns from the rise's start to the next fall's start
};

struct I3cShape
{
    int32_t lowMv = 20;         // plateaus of both lines
    int32_t highMv = 1780;
    int64_t sclRise = 4;        // ns, linear (push-pull)
    int64_t sclFall = 4;
    int64_t sdaRise = 4;        // ns, linear, SDA driven
    int64_t sdaFall = 4;
    int64_t pullUpRise = 60;    // ns over five time constants, SDA released
    int64_t dataDelay = 16;     // ns from the SCL fall's start to the SDA change
    I3cClock pushPull{40, 40};  // 12.5 MHz
    I3cClock openDrain{200, 40};
    I3cClock legacy{500, 260};
    int64_t lead = 200;         // idle bus before the first START (ns)
    int64_t startHold = 0;      // ns from a START's SDA fall to the SCL fall; 0: the open-drain high
    int64_t restartHigh = 0;    // ns of SCL high in a repeated START or a STOP, SDA changing half
                                // way; 0: the push-pull high
    int64_t busFree = 400;      // idle bus after each transfer (ns)
};

// One line: corners (ns, mV) in rising time, the line held at its last corner after it.
using I3cCorners = std::vector<std::pair<int64_t, int32_t>>;

struct I3cLines
{
    I3cCorners scl, sda;
    int64_t endNs = 0;          // the traffic's length
};

class I3cAnalogBus
{
public:
    enum class Drive { PushPull, OpenDrain };

    explicit I3cAnalogBus(const I3cShape &shape = I3cShape());

    void Idle(int64_t ns);
    // START from an idle bus (open-drain timing); a repeated START; a STOP.
    void Start();
    void Restart();
    void Stop();
    void Bit(int b, Drive drive, const I3cClock &clock);
    // An address header: 7 bits and RnW, then the target's ACK (0) or NACK (1), open drain.
    void Address(int address, int rnw, int ack, Drive drive, const I3cClock &clock);
    // A byte and its T-bit (odd parity when tbit is -1), push-pull.
    void Byte(int byte, int tbit = -1);
    // A legacy I2C byte and the ACK bit, open drain at the legacy clock.
    void I2cByte(int byte, int ack = 0);
    // The target's ENTDAA fields (PID, BCR, DCR, open drain), then the controller's dynamic
    // address with its parity (open drain) and the target's ACK.
    void DaaTarget(uint64_t pid, int bcr, int dcr, int address);
    // HDR-DDR: a preamble and 16 bits with their parity, a bit per SCL edge; a CRC word; the
    // exit pattern (SDA toggling under SCL low) that ends with the STOP.
    void DdrWord(int preamble, uint32_t payload);
    void DdrCrcWord(int preamble, uint32_t crc5);
    // HDR-Ternary: a symbol `gap` ns after the last (0 both lines toggle, 1 SCL, 2 SDA), and the
    // twelve symbols of an 18-bit word, three bits a symbol pair.
    void Symbol(int symbol, int64_t gap);
    void TernaryWord(uint32_t value18, int64_t gap);
    void HdrExit();

    const I3cShape &shape() const { return m_shape; }
    I3cLines Lines() const;

private:
    struct Line
    {
        int level = 1;
        I3cCorners corners;
    };
    void set(Line &line, int level, int64_t at, bool rc, int64_t ramp);
    void setScl(int level, int64_t at);
    void setSda(int level, int64_t at, Drive drive);
    void ddrBit(int b);

    I3cShape m_shape;
    Line m_scl, m_sda;
    int64_t m_t = 0;
};

// The traffic of the bench: an ENTDAA of one target, a private write and a private read to its
// dynamic address, a direct CCC, an HDR-DDR write, an HDR-TSP write, and (mixed bus only) a
// legacy I2C write.
I3cLines BenchI3cTraffic(bool mixedBus, const I3cShape &shape = I3cShape());
// The lines as Table signals of volts times `scale`, repeating with the traffic.
std::pair<ChannelSignal, ChannelSignal> I3cSignals(const I3cLines &lines, double scale = 1.0);
// The bench's I3C traffic on CH1 (SCL) and CH2 (SDA) as the simulated scopes play it, volts times
// `scale` (0.1: seen through a x10 probe): a 1.8 V pure bus of a working target, whose private
// write, private read, HDR-DDR write, direct CCC, HDR-TSP write and private read keep to the
// timing of the standard as the electrical validation's default limits take it, each after 40 us
// of idle bus, so that an acquisition begins on an idle bus wherever it is triggered (each START
// holds SDA 220 ns before SCL falls; `offSpec` holds it 30 ns, under the 38.4 ns a clock after a
// START waits).
void BenchI3cInputs(SignalModel &inputs, double scale = 1.0, bool offSpec = false);
// Those lines.
I3cLines BenchI3cScopeTraffic(bool offSpec = false);

} // namespace sim
