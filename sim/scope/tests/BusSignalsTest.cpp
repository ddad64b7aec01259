// The simulated inputs' bus traffic and supply rails: the lines' levels at times worked out from
// the bus's bit timing, the period, the traffic sampled and decoded back by Debian's sigrok-cli
// (an independent I2C decoder) at both bus speeds, and the rails' ramps in their sequence.
#include "sim/scope/BusSignals.h"

#include "testing/sigrok/SigrokCli.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using sim::I2cBusShape;
using sim::I2cTransfer;

std::vector<I2cTransfer> SomeTraffic()
{
    I2cTransfer write;
    write.address = 0x50;
    write.data = {0x00, 0xA5};
    I2cTransfer read;
    read.address = 0x50;
    read.read = true;
    read.data = {0x3C, 0xFF};
    I2cTransfer absent;
    absent.address = 0x21;
    absent.addressNack = true;
    I2cTransfer refused;
    refused.address = 0x68;
    refused.data = {0x6B, 0x80};
    refused.nackLast = true;
    return {write, read, absent, refused};
}

struct Probe
{
    double t;    // seconds
    double scl;  // volts
    double sda;
};

TEST(BusSignals, TheLinesTakeTheLevelsOfTheBitTiming)
{
    I2cBusShape shape;   // 100 kHz: T = 10 us, SCL low 5 us then high 5 us
    I2cTransfer x;
    x.address = 0x50;    // 1010000, write: the first bit is 1, the second 0
    x.data = {0x01};
    const sim::I2cLines lines = sim::I2cTraffic({x}, shape);
    sim::SignalModel model;
    model[0] = sim::TableWave(lines.scl);
    model[1] = sim::TableWave(lines.sda);
    const double T = 10e-6, L = shape.lead, c0 = L + T / 4;   // the first low phase starts at c0
    const Probe probes[] = {
        {1e-6, 3.3, 3.3},                       // idle
        {L + 10e-9, 3.3, 1.65},                 // START: SDA half way down its 20 ns fall
        {L + 1e-6, 3.3, 0.0},
        {c0 + 1e-6, 0.0, 0.0},                  // SCL low, SDA not yet changed
        {c0 + T / 4 + 150e-9, 0.0, 1.65},       // bit 7 = 1: SDA half way up its 300 ns rise
        {c0 + T / 2 + 1e-6, 3.3, 3.3},          // SCL high with the bit
        {c0 + T + T / 4 + 1e-6, 0.0, 0.0},      // bit 6 = 0
        {c0 + 8 * T + T / 2 + 1e-6, 3.3, 0.0},  // the address's ACK: SDA low while SCL is high
        {c0 + 16 * T + T / 2 + 1e-6, 3.3, 3.3}, // data bit 0 = 1
        {c0 + 17 * T + T / 2 + 1e-6, 3.3, 0.0}, // the data's ACK
        {c0 + 18 * T + T / 2 + 1e-6, 3.3, 0.0}, // STOP: SCL high, SDA still low
        {c0 + 18 * T + 3 * T / 4 + 1e-6, 3.3, 3.3},
    };
    for (const Probe &p : probes) {
        EXPECT_NEAR(model.clean(0, p.t), p.scl, 1e-9) << "SCL at " << p.t;
        EXPECT_NEAR(model.clean(1, p.t), p.sda, 1e-9) << "SDA at " << p.t;
    }
    // One transfer of two bytes: lead, START hold, 18 bits, the STOP's three quarters, the gap.
    EXPECT_NEAR(lines.period, L + T / 4 + 18 * T + 3 * T / 4 + shape.gap, 1e-12);
    EXPECT_DOUBLE_EQ(lines.scl.back().time, lines.period);
    EXPECT_DOUBLE_EQ(lines.sda.back().time, lines.period);
    // The traffic repeats: one period later the same levels.
    for (const Probe &p : probes)
        EXPECT_NEAR(model.clean(1, p.t + lines.period), p.sda, 1e-9);
}

TEST(BusSignals, RampsLongerThanTheBitAllowsAreShortenedSoTheTablesStayInOrder)
{
    I2cBusShape shape;
    shape.bitRate = 1e6;
    shape.rise = 2e-6;   // longer than a whole bit
    const sim::I2cLines lines = sim::I2cTraffic(SomeTraffic(), shape);
    for (const auto *line : {&lines.scl, &lines.sda})
        for (size_t i = 1; i < line->size(); ++i)
            ASSERT_LE((*line)[i - 1].time, (*line)[i].time) << i;
}

// The traffic sampled at `rate`, cut at the middle level into one byte a sample (SCL bit 0, SDA
// bit 1), decoded by sigrok-cli into its annotation texts.
QStringList SigrokTexts(const sim::I2cLines &lines, double rate, const QString &dir)
{
    sim::SignalModel model;
    model[0] = sim::TableWave(lines.scl);
    model[1] = sim::TableWave(lines.sda);
    const int64_t n = int64_t(std::ceil(lines.period * rate));
    QByteArray raw(int(n), '\0');
    for (int64_t k = 0; k < n; ++k) {
        const double t = double(k) / rate;
        raw[int(k)] = char((model.clean(0, t) > 1.65 ? 1 : 0) | (model.clean(1, t) > 1.65 ? 2 : 0));
    }
    const QString path = dir + QStringLiteral("/i2c.bin");
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(raw) != raw.size())
        return {QStringLiteral("<unwritable>")};
    f.close();
    const SigrokResult run = RunSigrokDecoder(SigrokRawInput(path, uint64_t(rate), 2), QStringLiteral("i2c:scl=0:sda=1"),
                                              QStringLiteral("i2c=start:stop:ack:nack:address-read:address-write:data-read:data-write"));
    if (!run.ok)
        return {run.error};
    QStringList texts;
    for (const SigrokAnnotation &a : run.annotations)
        if (a.text != QLatin1String("Write") && a.text != QLatin1String("Read"))   // the R/W bit's own
            texts << a.text;
    return texts;
}

TEST(BusSignals, SigrokDecodesTheTrafficAtBothBusSpeeds)
{
    if (!SigrokCliAvailable())
        GTEST_SKIP() << "sigrok-cli is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QStringList expected = {
        "Start", "Address write: 50", "ACK", "Data write: 00", "ACK", "Data write: A5", "ACK", "Stop",
        "Start", "Address read: 50", "ACK", "Data read: 3C", "ACK", "Data read: FF", "NACK", "Stop",
        "Start", "Address write: 21", "NACK", "Stop",
        "Start", "Address write: 68", "ACK", "Data write: 6B", "ACK", "Data write: 80", "NACK", "Stop",
    };
    for (const double bitRate : {100e3, 400e3}) {
        I2cBusShape shape;
        shape.bitRate = bitRate;
        shape.rise = bitRate > 200e3 ? 120e-9 : 300e-9;
        const QStringList texts = SigrokTexts(sim::I2cTraffic(SomeTraffic(), shape), 20e6, dir.path());
        EXPECT_EQ(texts.join(QLatin1Char('|')).toStdString(), expected.join(QLatin1Char('|')).toStdString()) << bitRate << " Hz";
    }
}

TEST(BusSignals, TheBenchInputsCarryTheirTrafficOnBothPairsOfChannels)
{
    if (!SigrokCliAvailable())
        GTEST_SKIP() << "sigrok-cli is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    sim::SignalModel inputs;
    sim::BenchI2cInputs(inputs, 1.0);
    const QStringList expected = {
        "Start", "Address write: 50", "ACK", "Data write: 00", "ACK", "Data write: 10", "ACK", "Data write: A5", "ACK",
        "Data write: 5A", "ACK", "Stop",
        "Start", "Address write: 50", "ACK", "Data write: 00", "ACK", "Data write: 10", "ACK", "Stop",
        "Start", "Address read: 50", "ACK", "Data read: A5", "ACK", "Data read: 5A", "NACK", "Stop",
        "Start", "Address write: 21", "NACK", "Stop",
        "Start", "Address write: 68", "ACK", "Data write: 6B", "ACK", "Data write: 80", "NACK", "Stop",
    };
    for (int pair = 0; pair < 2; ++pair) {
        sim::I2cLines lines;
        lines.scl = inputs[2 * pair].table;
        lines.sda = inputs[2 * pair + 1].table;
        lines.period = lines.scl.back().time;
        EXPECT_EQ(lines.sda.back().time, lines.period);
        const QStringList texts = SigrokTexts(lines, 20e6, dir.path());
        EXPECT_EQ(texts.join(QLatin1Char('|')).toStdString(), expected.join(QLatin1Char('|')).toStdString()) << "pair " << pair;
    }
    // 100 kHz on the first pair, 400 kHz on the second: five transfers of 15 bytes, addresses
    // included, each with its START's hold, the STOP's low phase and set-up, and the gap.
    EXPECT_NEAR(inputs[0].table.back().time, 5 * (4.7e-6 + 5e-6 + 4.7e-6 + 50e-6) + 15 * 9 * 10e-6 + 25e-6, 1e-9);
    EXPECT_NEAR(inputs[2].table.back().time, 5 * (0.8e-6 + 1.5e-6 + 0.8e-6 + 15e-6) + 15 * 9 * 2.5e-6 + 7.5e-6, 1e-9);
    // Lines of 3.3 V and 0.1 V, scaled as through a x10 probe: idle, then SDA low after the START.
    sim::SignalModel probed;
    sim::BenchI2cInputs(probed, 0.1);
    EXPECT_NEAR(probed.clean(1, 1e-6), 0.33, 1e-12);
    EXPECT_NEAR(probed.clean(1, 25e-6 + 2e-6), 0.01, 1e-12);
}

TEST(BusSignals, RailsRampUpInTheirSequenceAndDownAgainEachPeriod)
{
    const double period = 50e-3;
    sim::SignalModel model;
    model[0] = sim::PowerRailWave({5.0, 1e-3, 40e-3, 500e-6}, period);
    model[1] = sim::PowerRailWave({3.3, 2e-3, 40e-3, 500e-6}, period);
    const struct
    {
        double t, a, b;
    } probes[] = {
        {0.5e-3, 0.0, 0.0},
        {1.25e-3, 2.5, 0.0},     // A half way up
        {2.0e-3, 5.0, 0.0},
        {2.25e-3, 5.0, 1.65},    // B half way up
        {30e-3, 5.0, 3.3},
        {40.25e-3, 2.5, 1.65},   // both half way down
        {45e-3, 0.0, 0.0},
        {period + 1.25e-3, 2.5, 0.0},   // the next period
    };
    for (const auto &p : probes) {
        EXPECT_NEAR(model.clean(0, p.t), p.a, 1e-9) << p.t;
        EXPECT_NEAR(model.clean(1, p.t), p.b, 1e-9) << p.t;
    }
    // An off time before the rail is up is moved to its top; the period covers the fall.
    const sim::ChannelSignal late = sim::PowerRailWave({1.2, 3e-3, 1e-3, 1e-3}, 2e-3);
    EXPECT_DOUBLE_EQ(late.table.back().time, 5e-3);
    EXPECT_NEAR(model.clean(0, 0.0), 0.0, 1e-12);
}

} // namespace
