#include "sim/scope/BusSignals.h"

#include <algorithm>

namespace sim {

namespace {

// One line's level changes, drawn as ramps that start at the change.
class Line
{
public:
    Line(const I2cBusShape &shape, double rise, double fall) : shape_(shape), rise_(rise), fall_(fall)
    {
        points_.push_back({0.0, shape.high});
    }
    void set(bool level, double t)
    {
        if (level == level_)
            return;
        points_.push_back({t, volts(level_)});
        points_.push_back({t + (level ? rise_ : fall_), volts(level)});
        level_ = level;
    }
    std::vector<TablePoint> finish(double period)
    {
        points_.push_back({period, volts(level_)});
        return std::move(points_);
    }

private:
    double volts(bool level) const { return level ? shape_.high : shape_.low; }

    const I2cBusShape &shape_;
    double rise_, fall_;
    bool level_ = true;
    std::vector<TablePoint> points_;
};

} // namespace

I2cLines I2cTraffic(const std::vector<I2cTransfer> &transfers, const I2cBusShape &shape)
{
    const double T = shape.bitRate > 0.0 ? 1.0 / shape.bitRate : 10e-6;
    // A ramp longer than an eighth of a bit would run into the line's next change and leave
    // the table's times out of order.
    const double rise = std::clamp(shape.rise, 0.0, T / 8);
    const double fall = std::clamp(shape.fall, 0.0, T / 8);
    Line scl(shape, rise, fall), sda(shape, rise, fall);

    double t = std::max(shape.lead, 0.0);
    double cursor = t;   // the start of the current SCL low phase
    const auto bit = [&](bool value) {
        sda.set(value, cursor + T / 4);
        scl.set(true, cursor + T / 2);
        scl.set(false, cursor + T);
        cursor += T;
    };
    const auto byte = [&](uint8_t value, bool ack) {
        for (int b = 7; b >= 0; --b)
            bit((value >> b) & 1);
        bit(!ack);
    };
    for (const I2cTransfer &x : transfers) {
        sda.set(false, t);          // START: SDA falls while SCL is high
        scl.set(false, t + T / 4);
        cursor = t + T / 4;
        byte(uint8_t((x.address << 1) | (x.read ? 1 : 0)), !x.addressNack);
        if (!x.addressNack)
            for (size_t i = 0; i < x.data.size(); ++i) {
                const bool last = i + 1 == x.data.size();
                byte(x.data[i], !(last && (x.read || x.nackLast)));
            }
        sda.set(false, cursor + T / 4);   // STOP: SDA rises while SCL is high
        scl.set(true, cursor + T / 2);
        sda.set(true, cursor + 3 * T / 4);
        t = cursor + 3 * T / 4 + std::max(shape.gap, 0.0);
    }
    I2cLines lines;
    lines.period = std::max(t, T);
    lines.scl = scl.finish(lines.period);
    lines.sda = sda.finish(lines.period);
    return lines;
}

ChannelSignal PowerRailWave(const PowerRail &rail, double period)
{
    const double ramp = std::max(rail.ramp, 0.0);
    const double on = std::max(rail.on, 0.0);
    const double off = std::max(rail.off, on + ramp);
    const double end = std::max(period, off + ramp);
    return TableWave({{0.0, 0.0}, {on, 0.0}, {on + ramp, rail.volts}, {off, rail.volts}, {off + ramp, 0.0}, {end, 0.0}});
}

namespace {

// What the bench's bus carries, over and over.
std::vector<I2cTransfer> BenchTransfers()
{
    I2cTransfer write;
    write.address = 0x50;
    write.data = {0x00, 0x10, 0xA5, 0x5A};
    I2cTransfer address;
    address.address = 0x50;
    address.data = {0x00, 0x10};
    I2cTransfer read;
    read.address = 0x50;
    read.read = true;
    read.data = {0xA5, 0x5A};
    I2cTransfer absent;
    absent.address = 0x21;
    absent.addressNack = true;
    I2cTransfer refused;
    refused.address = 0x68;
    refused.data = {0x6B, 0x80};
    refused.nackLast = true;
    return {write, address, read, absent, refused};
}

} // namespace

void BenchI2cInputs(SignalModel &inputs, double scale)
{
    for (int pair = 0; pair < 2; ++pair) {
        I2cBusShape shape;
        shape.bitRate = pair == 0 ? 100e3 : 400e3;
        shape.high = 3.3 * scale;
        shape.rise = pair == 0 ? 300e-9 : 120e-9;
        shape.gap = pair == 0 ? 50e-6 : 15e-6;
        shape.lead = shape.gap / 2;
        const I2cLines lines = I2cTraffic(BenchTransfers(), shape);
        inputs[2 * pair] = TableWave(lines.scl);
        inputs[2 * pair + 1] = TableWave(lines.sda);
    }
}

void BenchPowerRails(SignalModel &inputs, double scale)
{
    const double volts[] = {5.0, 3.3, 1.8, 1.2};
    for (int c = 0; c < 4; ++c)
        inputs[c] = PowerRailWave({volts[c] * scale, 1e-3 * (c + 1), 40e-3, 500e-6}, 50e-3);
}

} // namespace sim
