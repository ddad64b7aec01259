#include "sim/scope/I3cBusSignals.h"

#include <algorithm>
#include <cmath>

namespace sim {

namespace {

int OddParityBit(uint32_t value) { return (__builtin_popcount(value) & 1) ? 0 : 1; }

// The HDR-DDR parity bits of a 16-bit payload: the odd bits' parity, then the even bits'
// inverted.
uint32_t DdrParity(uint32_t d)
{
    uint32_t odd = 0, even = 0;
    for (int b = 15; b >= 1; b -= 2)
        odd ^= (d >> b) & 1;
    for (int b = 14; b >= 0; b -= 2)
        even ^= (d >> b) & 1;
    return odd << 1 | (even ^ 1);
}

// The CRC-5 (x^5 + x^2 + 1) of the words of a transfer, most significant bit first.
uint32_t DdrCrc5(uint32_t crc, uint32_t d)
{
    for (int b = 15; b >= 0; --b) {
        const uint32_t fb = ((d >> b) & 1) ^ ((crc >> 4) & 1);
        crc = ((crc << 1) & 0x1E) ^ (fb ? 5 : 0);
    }
    return crc;
}

} // namespace

I3cAnalogBus::I3cAnalogBus(const I3cShape &shape) : m_shape(shape)
{
    m_scl.corners.push_back({0, shape.highMv});
    m_sda.corners.push_back({0, shape.highMv});
}

void I3cAnalogBus::set(Line &line, int level, int64_t at, bool rc, int64_t ramp)
{
    if (level == line.level)
        return;
    line.level = level;
    const int64_t start = std::max(at, line.corners.back().first);
    const int32_t from = line.corners.back().second;
    const int32_t to = level ? m_shape.highMv : m_shape.lowMv;
    if (line.corners.back().first != start)
        line.corners.push_back({start, from});
    ramp = std::max<int64_t>(ramp, 1);
    if (!rc) {
        line.corners.push_back({start + ramp, to});
        return;
    }
    // The pull-up's charge curve, five time constants over the ramp, a whole millivolt each
    // nanosecond.
    const double scale = 1.0 - std::exp(-5.0);
    for (int64_t j = 1; j <= ramp; ++j) {
        const double share = (1.0 - std::exp(-5.0 * double(j) / double(ramp))) / scale;
        line.corners.push_back({start + j, j == ramp ? to : int32_t(std::floor(from + (to - from) * share + 0.5))});
    }
}

void I3cAnalogBus::setScl(int level, int64_t at) { set(m_scl, level, at, false, level ? m_shape.sclRise : m_shape.sclFall); }

void I3cAnalogBus::setSda(int level, int64_t at, Drive drive)
{
    const bool released = level && drive == Drive::OpenDrain;
    set(m_sda, level, at, released, level ? (released ? m_shape.pullUpRise : m_shape.sdaRise) : m_shape.sdaFall);
}

void I3cAnalogBus::Idle(int64_t ns) { m_t += ns; }

void I3cAnalogBus::Start()
{
    setSda(0, m_t, Drive::PushPull);
    m_t += m_shape.startHold > 0 ? m_shape.startHold : m_shape.openDrain.high;
}

void I3cAnalogBus::Restart()
{
    const I3cClock &c = m_shape.pushPull;
    const int64_t high = m_shape.restartHigh > 0 ? m_shape.restartHigh : c.high;
    const int64_t T = m_t;
    setScl(0, T);
    setSda(1, T + m_shape.dataDelay, Drive::PushPull);
    setScl(1, T + c.low);
    setSda(0, T + c.low + high / 2, Drive::PushPull);
    m_t = T + c.low + high;
}

void I3cAnalogBus::Stop()
{
    const I3cClock &c = m_shape.pushPull;
    const int64_t high = m_shape.restartHigh > 0 ? m_shape.restartHigh : c.high;
    const int64_t T = m_t;
    setScl(0, T);
    setSda(0, T + m_shape.dataDelay, Drive::PushPull);
    setScl(1, T + c.low);
    setSda(1, T + c.low + high / 2, Drive::PushPull);
    m_t = T + c.low + high;
}

void I3cAnalogBus::Bit(int b, Drive drive, const I3cClock &clock)
{
    const int64_t T = m_t;
    setScl(0, T);
    setSda(b ? 1 : 0, T + m_shape.dataDelay, drive);
    setScl(1, T + clock.low);
    m_t = T + clock.low + clock.high;
}

void I3cAnalogBus::Address(int address, int rnw, int ack, Drive drive, const I3cClock &clock)
{
    for (int k = 6; k >= 0; --k)
        Bit((address >> k) & 1, drive, clock);
    Bit(rnw, drive, clock);
    Bit(ack, Drive::OpenDrain, clock);
}

void I3cAnalogBus::Byte(int byte, int tbit)
{
    for (int k = 7; k >= 0; --k)
        Bit((byte >> k) & 1, Drive::PushPull, m_shape.pushPull);
    Bit(tbit < 0 ? OddParityBit(uint32_t(byte & 0xFF)) : tbit, Drive::PushPull, m_shape.pushPull);
}

void I3cAnalogBus::I2cByte(int byte, int ack)
{
    for (int k = 7; k >= 0; --k)
        Bit((byte >> k) & 1, Drive::OpenDrain, m_shape.legacy);
    Bit(ack, Drive::OpenDrain, m_shape.legacy);
}

void I3cAnalogBus::DaaTarget(uint64_t pid, int bcr, int dcr, int address)
{
    const I3cClock &c = m_shape.openDrain;
    for (int k = 47; k >= 0; --k)
        Bit(int((pid >> k) & 1), Drive::OpenDrain, c);
    for (int k = 7; k >= 0; --k)
        Bit((bcr >> k) & 1, Drive::OpenDrain, c);
    for (int k = 7; k >= 0; --k)
        Bit((dcr >> k) & 1, Drive::OpenDrain, c);
    for (int k = 6; k >= 0; --k)
        Bit((address >> k) & 1, Drive::OpenDrain, c);
    Bit(OddParityBit(uint32_t(address & 0x7F)), Drive::OpenDrain, c);
    Bit(0, Drive::OpenDrain, c);
}

void I3cAnalogBus::ddrBit(int b)
{
    const int64_t half = (m_shape.pushPull.low + m_shape.pushPull.high) / 2;
    setSda(b, m_t, Drive::PushPull);
    setScl(m_scl.level ? 0 : 1, m_t + half / 2);
    m_t += half;
}

void I3cAnalogBus::DdrWord(int preamble, uint32_t payload)
{
    ddrBit((preamble >> 1) & 1);
    ddrBit(preamble & 1);
    const uint32_t word = (payload & 0xFFFF) << 2 | DdrParity(payload & 0xFFFF);
    for (int k = 17; k >= 0; --k)
        ddrBit(int((word >> k) & 1));
}

void I3cAnalogBus::DdrCrcWord(int preamble, uint32_t crc5)
{
    ddrBit((preamble >> 1) & 1);
    ddrBit(preamble & 1);
    const uint32_t word = 0xCu << 6 | (crc5 & 0x1F) << 1 | 1;
    for (int k = 9; k >= 0; --k)
        ddrBit(int((word >> k) & 1));
}

void I3cAnalogBus::Symbol(int symbol, int64_t gap)
{
    m_t += gap;
    if (symbol == 0 || symbol == 1)
        setScl(m_scl.level ? 0 : 1, m_t);
    if (symbol == 0 || symbol == 2)
        setSda(m_sda.level ? 0 : 1, m_t, Drive::PushPull);
}

void I3cAnalogBus::TernaryWord(uint32_t value, int64_t gap)
{
    for (int pair = 5; pair >= 0; --pair) {
        const uint32_t v = (value >> (3 * pair)) & 7;
        Symbol(int(v / 3), gap);
        Symbol(int(v % 3), gap);
    }
}

void I3cAnalogBus::HdrExit()
{
    const int64_t half = (m_shape.pushPull.low + m_shape.pushPull.high) / 2;
    // The last word's edge settles first.
    m_t += half;
    if (m_scl.level) {
        setScl(0, m_t);
        m_t += half;
    }
    if (!m_sda.level) {
        setSda(1, m_t, Drive::PushPull);
        m_t += half;
    }
    for (int k = 0; k < 7; ++k) {
        setSda(m_sda.level ? 0 : 1, m_t, Drive::PushPull);
        m_t += half;
    }
    setScl(1, m_t);
    m_t += half;
    setSda(1, m_t, Drive::PushPull); // the STOP
    m_t += half;
}

I3cLines I3cAnalogBus::Lines() const
{
    I3cLines out;
    out.scl = m_scl.corners;
    out.sda = m_sda.corners;
    out.endNs = std::max({m_t, out.scl.back().first, out.sda.back().first});
    return out;
}

namespace {

using Drive = I3cAnalogBus::Drive;

// The bench's transfers, each from its START to its STOP, then the shape's idle bus.

// ENTDAA: one target takes 0x0A, the second round finds nobody.
void Entdaa(I3cAnalogBus &b)
{
    const I3cShape &s = b.shape();
    b.Start();
    b.Address(0x7E, 0, 0, Drive::OpenDrain, s.openDrain);
    b.Byte(0x07);
    b.Restart();
    b.Address(0x7E, 1, 0, Drive::PushPull, s.pushPull);
    b.DaaTarget(0x0123456789ABull, 0x27, 0x63, 0x0A);
    b.Restart();
    b.Address(0x7E, 1, 1, Drive::PushPull, s.pushPull);
    b.Stop();
    b.Idle(s.busFree);
}

// A private write (0x5A, 0xA5) or read (0x3C, 0xC3) of the target at 0x0A.
void PrivateTransfer(I3cAnalogBus &b, int rnw)
{
    const I3cShape &s = b.shape();
    b.Start();
    b.Address(0x7E, 0, 0, Drive::OpenDrain, s.openDrain);
    b.Restart();
    b.Address(0x0A, rnw, 0, Drive::PushPull, s.pushPull);
    b.Byte(rnw ? 0x3C : 0x5A, rnw ? 1 : -1);
    b.Byte(rnw ? 0xC3 : 0xA5, rnw ? 0 : -1);
    b.Stop();
    b.Idle(s.busFree);
}

// A direct CCC (GETACCCR) read back.
void DirectCcc(I3cAnalogBus &b)
{
    const I3cShape &s = b.shape();
    b.Start();
    b.Address(0x7E, 0, 0, Drive::OpenDrain, s.openDrain);
    b.Byte(0x91);
    b.Restart();
    b.Address(0x0A, 1, 0, Drive::PushPull, s.pushPull);
    b.Byte(0x15, 0);
    b.Stop();
    b.Idle(s.busFree);
}

// HDR-DDR: ENTHDR0, a write of one word to 0x0A with its CRC, the exit.
void HdrDdrWrite(I3cAnalogBus &b, uint32_t data)
{
    const I3cShape &s = b.shape();
    b.Start();
    b.Address(0x7E, 0, 0, Drive::OpenDrain, s.openDrain);
    b.Byte(0x20);
    const uint32_t command = 0x05u << 8 | 0x0Au << 1;
    b.DdrWord(1, command);
    b.DdrWord(2, data);
    b.DdrCrcWord(1, DdrCrc5(DdrCrc5(0x1F, command), data));
    b.HdrExit();
    b.Idle(s.busFree);
}

// HDR-TSP: ENTHDR1, a write command and one data word, the exit.
void HdrTspWrite(I3cAnalogBus &b)
{
    b.Start();
    b.Address(0x7E, 0, 0, Drive::OpenDrain, b.shape().openDrain);
    b.Byte(0x21);
    b.TernaryWord((0x05u << 8 | 0x0Au << 1) << 2 | 1, 40);
    b.TernaryWord(0x1234u << 2 | 2, 40);
    b.Symbol(1, 40);
    b.HdrExit();
    b.Idle(b.shape().busFree);
}

// A legacy I2C device at 0x50 written at its own clock.
void LegacyWrite(I3cAnalogBus &b)
{
    b.Start();
    b.Address(0x50, 0, 0, Drive::OpenDrain, b.shape().legacy);
    b.I2cByte(0x00);
    b.I2cByte(0xA5);
    b.Stop();
    b.Idle(b.shape().busFree);
}

} // namespace

I3cLines BenchI3cTraffic(bool mixedBus, const I3cShape &shape)
{
    I3cAnalogBus b(shape);
    b.Idle(shape.lead);
    Entdaa(b);
    PrivateTransfer(b, 0);
    PrivateTransfer(b, 1);
    DirectCcc(b);
    HdrDdrWrite(b, 0x1234);
    HdrTspWrite(b);
    if (mixedBus)
        LegacyWrite(b);
    return b.Lines();
}

std::pair<ChannelSignal, ChannelSignal> I3cSignals(const I3cLines &lines, double scale)
{
    const auto table = [&](const I3cCorners &corners) {
        std::vector<TablePoint> points;
        points.reserve(corners.size() + 1);
        for (const auto &c : corners)
            points.push_back({double(c.first) * 1e-9, double(c.second) / 1000.0 * scale});
        if (lines.endNs > corners.back().first)
            points.push_back({double(lines.endNs) * 1e-9, points.back().volts});
        return TableWave(std::move(points));
    };
    return {table(lines.scl), table(lines.sda)};
}

I3cLines BenchI3cScopeTraffic(bool offSpec)
{
    I3cShape shape;
    // Open-drain phases clocked 220 ns low and high: above the 200 ns of their low time and of
    // the first broadcast address's high time.
    shape.openDrain = {220, 220};
    shape.startHold = offSpec ? 30 : 220;
    // SDA follows an SCL fall by 19 ns: held the 15 ns a controller holds it, and out within the
    // 20 ns a target has.
    shape.dataDelay = 19;
    // A repeated START and a STOP change SDA 30 ns into a 60 ns high, the 19.2 ns before and
    // after that they ask with room for the edges.
    shape.restartHigh = 60;
    // The acquisitions look at 120 us with a fifth of it before the trigger: with every transfer
    // shorter than that fifth and the bus idle longer between them, each one begins on an idle
    // bus, where a START is told from a repeated one, and holds two transfers or more.
    shape.busFree = 40000;
    I3cAnalogBus b(shape);
    b.Idle(shape.lead);
    // A working bus (its target's address was assigned once, long ago) on which every two
    // transfers in a row hold one the target answers.
    PrivateTransfer(b, 0);
    PrivateTransfer(b, 1);
    // HDR-DDR data whose first sixteen bits change only after SCL falls (SDA held across each
    // rise), so that its clock-to-data times stay within the 20 ns a target's are allowed.
    HdrDdrWrite(b, 0x6666);
    DirectCcc(b);
    HdrTspWrite(b);
    PrivateTransfer(b, 1);
    return b.Lines();
}

void BenchI3cInputs(SignalModel &inputs, double scale, bool offSpec)
{
    const auto waves = I3cSignals(BenchI3cScopeTraffic(offSpec), scale);
    inputs[0] = waves.first;
    inputs[1] = waves.second;
}

} // namespace sim
