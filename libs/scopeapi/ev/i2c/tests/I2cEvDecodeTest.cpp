// The I2C test over an analog acquisition of real bus traffic: set up the capture, turn the
// sampled SCL/SDA into the change list and decode it with the shipped I2C decoder plug-in, whose
// packet words the test reads into its per-word states.
#include "libs/scopeapi/ev/i2c/I2cEv.h"

#include "common/scope/CtrlPanelParam.h"
#include "common/scope/ev/EvSettingsDefaults.h"
#include "common/scope/wave/WaveRecords.h"
#include "plugins/dec_i2c/tests/I2cBusGenerator.h"
#include "sim/scope/SignalModel.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// One line of the generator's samples as 3.3 V logic with 20 ns linear edges.
std::vector<sim::TablePoint> AnalogLine(const QByteArray &raw, int bit, double period)
{
    const double ramp = 20e-9;
    std::vector<sim::TablePoint> points;
    bool level = (uint8_t(raw.at(0)) >> bit) & 1;
    points.push_back({0.0, level ? 3.3 : 0.0});
    for (int i = 1; i < raw.size(); ++i) {
        const bool now = (uint8_t(raw.at(i)) >> bit) & 1;
        if (now == level)
            continue;
        const double t = i * period;
        points.push_back({t, level ? 3.3 : 0.0});
        points.push_back({t + ramp, now ? 3.3 : 0.0});
        level = now;
    }
    points.push_back({1.0, level ? 3.3 : 0.0});
    return points;
}

TEST(I2cEvDecode, TheDecoderWordsOfAWriteBecomeItsPacketStates)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    ASSERT_TRUE(QDir().mkpath(root.path() + "/plugin/x64"));
    ASSERT_TRUE(QDir().mkpath(root.path() + "/app"));
    ASSERT_TRUE(QFile::copy(JX_BUILD_DIR "/plugin/x64/dec_i2c.so", root.path() + "/plugin/x64/dec_i2c.so"));
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(root.path()));

    auto s = std::make_unique<EV_SETTINGS>();
    InitEVSettingsDefaults(s.get());
    s->lines[0].sSource = 0;
    s->lines[1].sSource = 1;
    s->general.iClockCount = 100;
    s->general.i64ClockPeriod = 5000000; // 200 kHz
    std::memcpy(s->limitBlock, "I2CV", 4);
    qToLittleEndian<uint64_t>(3300000, s->busBlockA + 8);
    I2C_EV ev;
    ev.SetSettings(s.get());

    CtrlPanelParam p;
    ResolutionInfo r;
    r.i64MaxRate = 1000000000;
    r.i64MaxRateEx = 2000000000;
    r.iAdcBits = 8;
    r.sMaxChannels = 4;
    p.listResolution = {r};
    p.listRecordLength = {1000, 10000, 100000, 1000000};
    p.i64MemorySize = int64_t(1) << 32;
    p.listVoltDiv = {1000000, 500000, 200000};
    p.SetChannelLayout(1, 4);
    ASSERT_TRUE(ev.ApplyToCtrlPanel(&p));
    ASSERT_EQ(p.i64SampleRate, 500000000);

    // A write of two bytes to 0x50, in samples of 2 ns.
    I2cBusGenerator bus(0, 1, 1250, 2000);
    bus.Start();
    bus.Address7(0x50, false);
    bus.Byte(0xA5);
    bus.Byte(0x3C);
    bus.Stop();
    const QByteArray raw = bus.Raw(2000);
    sim::SignalModel model;
    model[0] = sim::TableWave(AnalogLine(raw, 0, 2e-9));
    model[1] = sim::TableWave(AnalogLine(raw, 1, 2e-9));
    sim::WaveFill fill;
    fill.mask = 0x3;
    fill.samples = raw.size();
    fill.rate = 500000000;
    for (int c = 0; c < 4; ++c) {
        fill.voltDiv[c] = 500000;
        fill.offsetDiv[c] = -3.0;
    }
    WAVE_DATA w;
    sim::FillWaveData(w, model, fill);

    EvAnalysisInput *input = ev.PrepareAnalysis(&w, &p);
    ASSERT_NE(input, nullptr);
    EXPECT_TRUE(ev.Analyse(input, &p, root.path() + "/app/", nullptr, nullptr));
    // A second analysis of the same list replaces the decoder and the word lists.
    EXPECT_TRUE(ev.Analyse(input, &p, root.path() + "/app/", nullptr, nullptr));
    delete input;
    EXPECT_EQ(ev.samplePeriodPs(), 2000);
    ASSERT_NE(ev.activeDecoder(), nullptr);

    // Start, address, write bit, acknowledge, data, acknowledge, data, stop (the last
    // acknowledge is the stop word's; idle words may follow).
    QList<int32_t> states = ev.evpStates();
    while (!states.isEmpty() && states.last() == EVP_I2C_IDLE)
        states.removeLast();
    const QList<int32_t> expected = {EVP_I2C_START, EVP_I2C_ADDRESS, EVP_I2C_RDWR, EVP_I2C_ACK,
                                     EVP_I2C_DATA,  EVP_I2C_ACK,     EVP_I2C_DATA, EVP_I2C_STOP};
    EXPECT_EQ(states, expected);
    // The target acknowledges the address and the written byte.
    EXPECT_EQ(ev.evpTargetDriven().mid(0, 8), (QList<int32_t>{0, 0, 0, 1, 0, 1, 0, 0}));
    EXPECT_EQ(ev.evpSelected().size(), ev.evpStates().size());
    // The start word begins at the SDA fall, 2000 samples in.
    ASSERT_FALSE(ev.evpPositions().isEmpty());
    EXPECT_NEAR(double(ev.evpPositions()[0]), 2000.0, 20.0);
    for (int i = 1; i < ev.evpPositions().size(); ++i)
        EXPECT_GE(ev.evpPositions()[i], ev.evpPositions()[i - 1]);
    QDir::setCurrent(previous);
}

} // namespace
