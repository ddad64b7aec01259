#include "sim/scope/BusSignals.h"

#include <algorithm>

namespace sim {

namespace {

// One line's level changes, drawn as ramps that start at the change.
class Line
{
public:
    Line(const I2cBusShape &shape, double rise, double fall, double settle)
        : shape_(shape), rise_(rise), fall_(fall), settle_(settle)
    {
        points_.push_back({0.0, shape.high});
    }
    void set(bool level, double t)
    {
        if (level == level_)
            return;
        points_.push_back({t, volts(level_)});
        if (!level && shape_.undershoot > 0) {
            points_.push_back({t + fall_, shape_.low - shape_.undershoot});
            points_.push_back({t + fall_ + settle_, volts(level)});
        } else {
            points_.push_back({t + (level ? rise_ : fall_), volts(level)});
        }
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
    double rise_, fall_, settle_;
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
    const double settle = std::clamp(shape.settle, 0.0, T / 8);
    Line scl(shape, rise, fall, settle), sda(shape, rise, fall, settle);
    // The low phase keeps room for its ramps; SDA changes inside it, the START and STOP holds
    // within a bit.
    const double lowTime = std::clamp(shape.lowShare, 0.25, 0.75) * T;
    const auto within = [&](double value, double most) { return value < 0 ? T / 4 : std::min(value, most); };
    const double dataDelay = within(shape.dataDelay, lowTime - T / 8);
    const double startHold = within(shape.startHold, T);
    const double stopSetup = within(shape.stopSetup, T);

    double t = std::max(shape.lead, 0.0);
    double cursor = t;   // the start of the current SCL low phase
    const auto bit = [&](bool value) {
        sda.set(value, cursor + dataDelay);
        scl.set(true, cursor + lowTime);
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
        scl.set(false, t + startHold);
        cursor = t + startHold;
        byte(uint8_t((x.address << 1) | (x.read ? 1 : 0)), !x.addressNack);
        if (!x.addressNack)
            for (size_t i = 0; i < x.data.size(); ++i) {
                const bool last = i + 1 == x.data.size();
                byte(x.data[i], !(last && (x.read || x.nackLast)));
            }
        sda.set(false, cursor + dataDelay);   // STOP: SDA rises while SCL is high
        scl.set(true, cursor + lowTime);
        sda.set(true, cursor + lowTime + stopSetup);
        t = cursor + lowTime + stopSetup + std::max(shape.gap, 0.0);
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

void BenchI2cInputs(SignalModel &inputs, double scale, bool offSpec)
{
    for (int pair = 0; pair < 2; ++pair) {
        const bool standard = pair == 0;
        I2cBusShape shape;
        shape.bitRate = standard ? 100e3 : 400e3;
        // A driver pulls a line down to some 0.1 V, not to ground itself, and the line rings a
        // little below ground after a fall, within its minimum input voltage.
        shape.low = 0.1 * scale;
        shape.undershoot = 0.2 * scale;
        shape.high = 3.3 * scale;
        shape.rise = standard ? 300e-9 : 120e-9;
        // Fast mode's drivers fall no faster than its 20 ns minimum (between 30 % and 70 %).
        shape.fall = standard ? 20e-9 : 100e-9;
        shape.gap = standard ? 50e-6 : 15e-6;
        shape.lead = shape.gap / 2;
        // Standard mode: 5 us low and high; fast mode: 1.5 us low, 1 us high (1.3 us and 0.6 us at
        // least), SDA changing 0.4 us into the low phase (valid within 0.9 us).
        shape.lowShare = standard ? 0.5 : 0.6;
        shape.dataDelay = standard ? 2.5e-6 : 0.4e-6;
        shape.startHold = offSpec ? (standard ? 2.5e-6 : 0.5e-6) : (standard ? 4.7e-6 : 0.8e-6);
        shape.stopSetup = standard ? 4.7e-6 : 0.8e-6;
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
