#include "sim/scope/SerialBusSignals.h"

#include <cmath>

namespace sim {

namespace {

// A line's Table signal from its level changes: each a linear ramp from where it starts.
ChannelSignal Ramped(const std::vector<std::pair<double, int>> &changes, int idle, double lowVolts, double highVolts,
                     double rise, double fall, double period)
{
    auto volts = [&](int level) { return level ? highVolts : lowVolts; };
    std::vector<TablePoint> points = {{0.0, volts(idle)}};
    int level = idle;
    for (const auto &c : changes) {
        const bool rising = volts(c.second) > volts(level);
        points.push_back({c.first, volts(level)});
        points.push_back({c.first + (rising ? rise : fall), volts(c.second)});
        level = c.second;
    }
    points.push_back({period, volts(level)});
    return TableWave(points);
}

} // namespace

UartTrafficLine UartTraffic(const std::vector<uint8_t> &bytes, const UartShape &shape)
{
    UartTrafficLine out;
    const double T = 1.0 / shape.bitRate;
    int level = 1;
    double t = shape.lead;
    auto bit = [&](int v) {
        if (v != level)
            out.changes.push_back({t, v});
        level = v;
        t += T;
    };
    for (uint8_t byte : bytes) {
        bit(0);
        int ones = 0;
        for (int b = 0; b < shape.dataBits; ++b) {
            const int v = (byte >> b) & 1;
            ones += v;
            bit(v);
        }
        if (shape.parity == 1)
            bit((ones & 1) ? 0 : 1);
        else if (shape.parity == 2)
            bit(ones & 1);
        for (int s = 0; s < shape.stopBits; ++s)
            bit(1);
        t += shape.gap;
    }
    out.period = t;
    // The mark level in volts is the high one unless the line idles low; a ramp's length is the
    // one of its direction in volts.
    std::vector<std::pair<double, int>> volts;
    for (const auto &c : out.changes)
        volts.push_back({c.first, shape.idleLow ? 1 - c.second : c.second});
    out.line = Ramped(volts, shape.idleLow ? 0 : 1, shape.low, shape.high, shape.rise, shape.fall, out.period);
    return out;
}

SpiTrafficLines SpiTraffic(const std::vector<SpiTransfer> &transfers, const SpiShape &shape)
{
    SpiTrafficLines out;
    int level[4] = {0, 1, 0, 0};
    auto put = [&](int l, double t, int v) {
        if (level[l] != v)
            out.changes[l].push_back({t, v});
        level[l] = v;
    };
    const double P = 1.0 / shape.clock;
    double t = shape.lead;
    for (const SpiTransfer &transfer : transfers) {
        std::vector<int> sdi, sdo;
        for (const auto &w : transfer)
            for (int b = shape.wordBits - 1; b >= 0; --b) {
                sdi.push_back(int(w.first >> b & 1));
                sdo.push_back(int(w.second >> b & 1));
            }
        if (sdi.empty())
            continue;
        put(1, t, 0);
        const double first = t + shape.csSetup;
        for (size_t k = 0; k < sdi.size(); ++k) {
            // Bit k is set after the chip select's fall (k = 0) or the previous clock fall.
            const double from = k == 0 ? t : first + double(k - 1) * P + shape.highTime;
            put(2, from + shape.sdiDelay, sdi[k]);
            put(3, from + shape.sdoDelay, sdo[k]);
            put(0, first + double(k) * P, 1);
            put(0, first + double(k) * P + shape.highTime, 0);
        }
        const double lastFall = first + double(sdi.size() - 1) * P + shape.highTime;
        put(1, lastFall + shape.csHold, 1);
        t = lastFall + shape.csHold + shape.gap;
    }
    out.period = t;
    const int idle[4] = {0, 1, 0, 0};
    for (int l = 0; l < 4; ++l)
        out.line[l] = Ramped(out.changes[l], idle[l], shape.low, shape.high, shape.rise, shape.fall, out.period);
    return out;
}

PdmTrafficLines PdmTraffic(const std::vector<uint8_t> &bits, const PdmShape &shape)
{
    PdmTrafficLines out;
    const double P = 1.0 / shape.clock;
    const size_t periods = (bits.size() + 1) / 2;
    int clk = 0, data = 0;
    auto put = [&](int line, double t, int v) {
        int &level = line == 0 ? clk : data;
        if (level != v)
            out.changes[line].push_back({t, v});
        level = v;
    };
    // The clock runs from the period's start, through the lead, so that a repeating period is one
    // unbroken clock.
    const double leadPeriods = std::ceil(shape.lead * shape.clock);
    const double first = leadPeriods * P;
    for (size_t k = 0; k < size_t(leadPeriods) + periods + 1; ++k) {
        const double rise = double(k) * P;
        put(0, rise, 1);
        put(0, rise + shape.duty * P, 0);
    }
    for (size_t b = 0; b < bits.size(); ++b) {
        // Bit b follows the clock edge b: a rise for the even bits, the fall after it for the odd.
        const double edge = first + double(b / 2) * P + (b % 2 ? shape.duty * P : 0.0);
        put(1, edge + shape.dataDelay, bits[b] ? 1 : 0);
    }
    out.period = first + double(periods + 1) * P;
    out.clk = Ramped(out.changes[0], 0, shape.low, shape.high, shape.rise, shape.fall, out.period);
    out.data = Ramped(out.changes[1], 0, shape.low, shape.high, shape.rise, shape.fall, out.period);
    return out;
}

I2sTrafficLines I2sTraffic(const std::vector<std::pair<uint32_t, uint32_t>> &frames, const I2sShape &shape)
{
    I2sTrafficLines out;
    const double P = 1.0 / shape.clock;
    const int w = shape.wordBits;
    const int words = int(2 * frames.size());
    const int slotCount = shape.leadSlots + words * w + shape.tailSlots;
    // WS starts low, as the tail before a period's repetition leaves it, and rises in the first
    // slot: every period frames its first left word with a WS change.
    int level[3] = {1, 0, 0};
    auto put = [&](int line, double t, int v) {
        if (level[line] != v)
            out.changes[line].push_back({t, v});
        level[line] = v;
    };
    for (int k = 0; k < slotCount; ++k) {
        const double fall = double(k) * P;
        put(0, fall, 0);
        put(0, fall + (1.0 - shape.duty) * P, 1);
        // The WS phase and the data bit of slot k.
        const int inWords = k - shape.leadSlots;
        const int ws = inWords < 0 ? 1 : inWords < words * w ? (inWords / w) % 2 : 0;
        put(1, fall + shape.wsDelay, ws);
        const int bitSlot = inWords - (shape.leftJustified ? 0 : 1);
        int sd = 0;
        if (bitSlot >= 0 && bitSlot < words * w) {
            const auto &frame = frames[size_t(bitSlot / w / 2)];
            const uint32_t word = (bitSlot / w) % 2 ? frame.second : frame.first;
            sd = int(word >> (w - 1 - bitSlot % w) & 1);
        }
        put(2, fall + shape.sdDelay, sd);
    }
    out.period = double(slotCount) * P;
    const int idle[3] = {1, 0, 0};
    for (int l = 0; l < 3; ++l)
        out.line[l] = Ramped(out.changes[l], idle[l], shape.low, shape.high, shape.rise, shape.fall, out.period);
    return out;
}

RffeTrafficLines RffeTraffic(const std::vector<RffeFrame> &frames, const RffeShape &shape)
{
    RffeTrafficLines out;
    int level[2] = {0, 0};
    auto put = [&](int line, double t, int v) {
        if (level[line] != v)
            out.changes[line].push_back({t, v});
        level[line] = v;
    };
    const double h = 0.5 / shape.clock;
    double t = shape.lead;
    for (const RffeFrame &frame : frames) {
        put(1, t, 1);
        t += 2 * h;
        put(1, t, 0);
        for (char c : frame.bits) {
            const bool slave = c == 'a' || c == 'b';
            const int v = c == '1' || c == 'b' ? 1 : 0;
            const double half = slave ? h * frame.slaveScale : h;
            if (slave && shape.syncRead)
                put(1, t + shape.slaveDelay, v);
            t += half;
            put(0, t, 1);
            if (!(slave && shape.syncRead))
                put(1, t + (slave ? shape.slaveDelay : shape.masterDelay), v);
            t += half;
            put(0, t, 0);
        }
        t += h;
        put(1, t, 0);
        t += shape.gap;
    }
    out.period = t;
    out.sclk = Ramped(out.changes[0], 0, shape.low, shape.high, shape.rise, shape.fall, out.period);
    out.sdata = Ramped(out.changes[1], 0, shape.low, shape.high, shape.rise, shape.fall, out.period);
    return out;
}

std::string RffeFieldBits(uint32_t byte, bool slave)
{
    std::string bits;
    int ones = 0;
    for (int b = 7; b >= 0; --b) {
        const int v = int(byte >> b & 1);
        ones += v;
        bits += char((slave ? 'a' : '0') + v);
    }
    bits += char((slave ? 'a' : '0') + (ones % 2 ? 0 : 1));
    return bits;
}

std::string RffeCommandBits(uint32_t slaveAddress, uint32_t command)
{
    std::string bits;
    int ones = 0;
    for (int b = 3; b >= 0; --b) {
        const int v = int(slaveAddress >> b & 1);
        ones += v;
        bits += char('0' + v);
    }
    for (int b = 7; b >= 0; --b) {
        const int v = int(command >> b & 1);
        ones += v;
        bits += char('0' + v);
    }
    return bits + char('0' + (ones % 2 ? 0 : 1));
}

void BenchUartInputs(SignalModel &inputs, double scale, bool offSpec)
{
    UartShape shape;
    shape.bitRate = 115200;
    shape.low = -5.0 * scale;
    // Off the standard: the mark level sags to 4.2 V, under the high level's 4.5 V.
    shape.high = (offSpec ? 4.2 : 5.0) * scale;
    shape.rise = shape.fall = 0.5e-6;
    shape.lead = 30 / shape.bitRate;
    shape.gap = 20 / shape.bitRate;
    inputs[0] = UartTraffic({0x55, 0xA3, 0x0F, 0x3C}, shape).line;
}

void BenchSpiInputs(SignalModel &inputs, double scale, bool offSpec)
{
    SpiShape shape;
    shape.high = 3.3 * scale;
    shape.clock = 5e6;
    // Off the standard: SCLK high for 40 % of its period, outside the 45 % to 55 % duty cycle.
    shape.highTime = (offSpec ? 0.4 : 0.5) / shape.clock;
    shape.csSetup = 100e-9;
    shape.csHold = 100e-9;
    shape.sdiDelay = 30e-9;
    shape.sdoDelay = 35e-9;
    const SpiTrafficLines lines = SpiTraffic({{{0xA5, 0x3C}, {0x00, 0xFF}}, {{0x12, 0x34}}}, shape);
    for (int c = 0; c < 4; ++c)
        inputs[c] = lines.line[c];
}

void BenchPdmInputs(SignalModel &inputs, double scale, bool offSpec)
{
    PdmShape shape;
    shape.high = 1.8 * scale;
    // 64 times 44.1 kHz, under the 3.072 MHz that a link may run at; off the standard, 3.2 MHz.
    shape.clock = offSpec ? 3.2e6 : 2.8224e6;
    shape.dataDelay = 55e-9;
    // Two sigma-delta streams of slow sines, interleaved left and right.
    std::vector<uint8_t> bits;
    double left = 0, right = 0;
    for (int k = 0; k < 2048; ++k) {
        const double l = 0.5 + 0.4 * std::sin(2 * 3.14159265358979 * k / 512.0);
        const double r = 0.5 + 0.3 * std::cos(2 * 3.14159265358979 * k / 256.0);
        left += l;
        right += r;
        bits.push_back(left >= 1 ? (left -= 1, 1) : 0);
        bits.push_back(right >= 1 ? (right -= 1, 1) : 0);
    }
    const PdmTrafficLines lines = PdmTraffic(bits, shape);
    inputs[0] = lines.clk;
    inputs[1] = lines.data;
}

void BenchI2sInputs(SignalModel &inputs, double scale, bool offSpec)
{
    I2sShape shape;
    shape.high = 3.3 * scale;
    shape.clock = 2.7e6;
    // WS and SD change after SCK falls so that they follow its last rise by at most 0.8 and
    // precede its next by at most 0.2 of a 2.5 MHz period; off the standard, WS changes 30 ns
    // after the fall, too long before the rise.
    shape.wsDelay = offSpec ? 30e-9 : 115e-9;
    shape.sdDelay = 120e-9;
    const I2sTrafficLines lines = I2sTraffic({{0x1234, 0xABCD}, {0x0F0F, 0x8001}, {0x7FFF, 0x5A5A}}, shape);
    for (int c = 0; c < 3; ++c)
        inputs[c] = lines.line[c];
}

std::vector<RffeFrame> BenchRffeFrames()
{
    // A register write of 0xA5 to register 5 of slave 7, a register read of register 0x1C
    // answered 0x3C, and an extended register read of register 0x10 answered 0x5A at half the
    // clock; each with its bus park bits.
    return {{RffeCommandBits(7, 0x45) + RffeFieldBits(0xA5) + "0"},
            {RffeCommandBits(7, 0x7C) + "0" + RffeFieldBits(0x3C, true) + "0"},
            {RffeCommandBits(7, 0x20) + RffeFieldBits(0x10) + "0" + RffeFieldBits(0x5A, true) + "0", 2.0}};
}

void BenchRffeInputs(SignalModel &inputs, double scale, bool offSpec)
{
    RffeShape shape;
    // Driven to 0.05 V and 1.75 V, inside the 0 to 0.2 and 0.8 to 1 times VIO of 1.8 V.
    shape.low = 0.05 * scale;
    shape.high = 1.75 * scale;
    // Edges of 12 ns, 4.8 ns from 30 % to 70 %: between the 3.5 ns and 6.5 ns a transition takes.
    shape.rise = shape.fall = 12e-9;
    // SDATA follows SCLK's rise within the master's 10 ns skew; off the standard, 12 ns after it.
    shape.masterDelay = offSpec ? 12e-9 : 3e-9;
    shape.slaveDelay = 5e-9;
    const RffeTrafficLines lines = RffeTraffic(BenchRffeFrames(), shape);
    inputs[0] = lines.sclk;
    inputs[1] = lines.sdata;
}

} // namespace sim
