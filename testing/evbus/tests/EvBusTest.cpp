// The EV bus kit against its Python model, with no EV test in between: the analog lines cross 30 %
// and 70 % of the working voltage at the times the model works out from the description, both
// for linear ramps and for RC edges between plateaus off the rails; the value-change dump changes
// level where each edge starts; the description carries what the model needs.
#include "testing/evbus/EvBus.h"
#include "testing/evbus/EvBusI2s.h"
#include "testing/evbus/EvBusRffe.h"
#include "testing/evbus/EvBusSpi.h"
#include "testing/evbus/EvBusUart.h"
#include "testing/python/RunPython.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QFile>

#include <cmath>
#include <map>
#include <set>

namespace {

evbus::I2cBus Bus(bool rc)
{
    evbus::I2cBus bus;
    bus.transfers = evbus::MixedI2cTransfers();
    bus.shape.bitRate = rc ? 400e3 : 100e3;
    bus.shape.rise = rc ? 120e-9 : 300e-9;
    bus.shape.fall = rc ? 12e-9 : 20e-9;
    bus.shape.gap = 10e-6;
    bus.shape.lead = 5e-6;
    if (rc) {
        bus.edge = evbus::Edge::Rc;
        bus.scl = {0.12, -0.10};
        bus.sda = {0.20, -0.15};
    }
    return bus;
}

QJsonObject Model(const evbus::I2cBus &bus)
{
    const jxtest::PythonRun run =
        jxtest::RunPythonScriptOnFiles("testing/evbus/evbus_i2c.py", {{"bus.json", evbus::I2cDescription(bus)}});
    EXPECT_TRUE(run.ok()) << run;
    return QJsonDocument::fromJson(run.out).object();
}

TEST(EvBus, TheLinesCrossTheLevelsWhereTheModelSays)
{
    for (const bool rc : {false, true}) {
        SCOPED_TRACE(rc ? "RC edges, plateaus off the rails" : "linear edges");
        const evbus::I2cBus bus = Bus(rc);
        const QJsonObject model = Model(bus);
        const evbus::I2cAnalog lines = evbus::I2cAnalogLines(bus);
        EXPECT_NEAR(lines.period, model["period"].toDouble(), 1e-12);
        sim::SignalModel inputs;
        inputs[0] = lines.scl;
        inputs[1] = lines.sda;
        const QJsonArray crossings = model["crossings"].toArray();
        ASSERT_GT(crossings.size(), 100);
        const double l30 = 0.3 * bus.shape.high, l70 = 0.7 * bus.shape.high;
        // A linear ramp is drawn exactly; the chords of an RC edge stay within a thousandth of
        // the swing of its curve.
        const double within = rc ? 1e-3 * (bus.shape.high - bus.shape.low) : 1e-9;
        for (const QJsonValue &v : crossings) {
            const QJsonArray c = v.toArray();
            const int channel = c[0].toString() == QLatin1String("scl") ? 0 : 1;
            EXPECT_NEAR(inputs.clean(channel, c[3].toDouble()), l30, within) << c[1].toDouble();
            EXPECT_NEAR(inputs.clean(channel, c[4].toDouble()), l70, within) << c[1].toDouble();
        }
        // The plateaus between the edges.
        const QJsonObject levels = model["levels"].toObject();
        EXPECT_NEAR(inputs.clean(0, 0.0), levels["scl_high"].toDouble(), 1e-9);
        EXPECT_NEAR(inputs.clean(1, 0.0), levels["sda_high"].toDouble(), 1e-9);
        const double startFall = crossings[0].toArray()[1].toDouble();   // SCL's first fall
        EXPECT_NEAR(inputs.clean(0, startFall + 2 * bus.shape.fall), levels["scl_low"].toDouble(), 1e-9);
    }
}

TEST(EvBus, TheDumpChangesLevelWhereEachEdgeStarts)
{
    const evbus::I2cBus bus = Bus(false);
    const QJsonObject model = Model(bus);
    constexpr double kStep = 10e-9;
    const QList<QByteArray> lines = evbus::I2cVcd(bus, kStep).split('\n');
    ASSERT_GT(lines.size(), 8);
    EXPECT_EQ(lines[0], "$timescale 10000 ps $end");
    std::set<std::pair<int64_t, QByteArray>> dumped;
    int64_t at = 0;
    for (const QByteArray &l : lines) {
        if (l.startsWith('#'))
            at = l.mid(1).toLongLong();
        else if (at > 0 && (l.endsWith('!') || l.endsWith('"')))
            dumped.insert({at, l});
    }
    std::set<std::pair<int64_t, QByteArray>> expected;
    for (const QJsonValue &v : model["crossings"].toArray()) {
        const QJsonArray c = v.toArray();
        const QByteArray wire = c[0].toString() == QLatin1String("scl") ? "!" : "\"";
        expected.insert({std::llround(c[1].toDouble() / kStep), QByteArray::number(c[2].toInt()) + wire});
    }
    EXPECT_EQ(dumped, expected);
}

TEST(EvBus, TheDescriptionCarriesTheTrafficAndItsShape)
{
    evbus::I2cBus bus = Bus(true);
    bus.noise = 0.004;
    const QJsonObject d = QJsonDocument::fromJson(evbus::I2cDescription(bus)).object();
    EXPECT_EQ(d["edge"].toString(), "rc");
    EXPECT_EQ(d["bitRate"].toDouble(), 400e3);
    EXPECT_EQ(d["sdaOffset"].toArray()[1].toDouble(), -0.15);
    EXPECT_EQ(d["noise"].toDouble(), 0.004);
    const QJsonArray transfers = d["transfers"].toArray();
    ASSERT_EQ(transfers.size(), 4);
    EXPECT_EQ(transfers[1].toObject()["read"].toBool(), true);
    EXPECT_EQ(transfers[2].toObject()["addressNack"].toBool(), true);
    EXPECT_EQ(transfers[3].toObject()["nackLast"].toBool(), true);
    EXPECT_EQ(transfers[0].toObject()["data"].toArray()[1].toInt(), 0xA5);
    // The noise is the lines' own, seeded apart.
    const evbus::I2cAnalog lines = evbus::I2cAnalogLines(bus);
    EXPECT_EQ(lines.scl.noise, 0.004);
    EXPECT_NE(lines.scl.noiseSeed, lines.sda.noiseSeed);
}

// The UART line and the SPI bus cross the levels where their models say, and their dumps change
// level at each edge's start.
TEST(EvBus, UartAndSpiLinesCrossTheLevelsWhereTheirModelsSay)
{
    evbus::UartBus uart;
    uart.bytes = {0x55, 0xA3};
    uart.parity = 2;
    uart.idleLow = true;
    QTemporaryDir dir;
    QFile f(dir.path() + "/uart.json");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(evbus::UartDescription(uart));
    f.close();
    const jxtest::PythonRun run = jxtest::RunPythonScript("testing/evbus/evbus_uart.py", {f.fileName(), "-5", "5"});
    ASSERT_TRUE(run.ok()) << run;
    const QJsonObject model = QJsonDocument::fromJson(run.out).object();
    sim::SignalModel inputs;
    inputs[0] = evbus::UartAnalogLine(uart).line;
    const QJsonArray edges = model["edges"].toArray();
    // Two frames of start, 8 data and parity bits: an edge wherever the level changes.
    ASSERT_GT(edges.size(), 8);
    for (const QJsonValue &v : edges) {
        const QJsonArray e = v.toArray();
        EXPECT_NEAR(inputs.clean(0, e[2].toDouble()), -4.0, 1e-9);
        EXPECT_NEAR(inputs.clean(0, e[3].toDouble()), 0.0, 1e-9);
        EXPECT_NEAR(inputs.clean(0, e[4].toDouble()), 4.0, 1e-9);
    }
    EXPECT_NEAR(inputs.clean(0, 0.0), -5.0, 1e-9) << "an RS-232 line idles low";
    const QByteArray vcd = evbus::UartVcd(uart, 1e-6);
    EXPECT_TRUE(vcd.startsWith("$timescale 1000000 ps $end"));
    EXPECT_EQ(vcd.count("!\n"), edges.size() + 1);

    evbus::SpiBus spi;
    spi.transfers = {{{0xA5, 0x3C}}, {{0x0F, 0xF0}}};
    QFile g(dir.path() + "/spi.json");
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write(evbus::SpiDescription(spi));
    g.close();
    const jxtest::PythonRun s = jxtest::RunPythonScript("testing/evbus/evbus_spi.py", {g.fileName(), "0.66", "2.64", "0.66", "2.64", "1.65"});
    ASSERT_TRUE(s.ok()) << s;
    const QJsonObject m = QJsonDocument::fromJson(s.out).object();
    const evbus::SpiAnalog lines = evbus::SpiAnalogLines(spi);
    sim::SignalModel bus;
    bus[0] = lines.sclk;
    bus[1] = lines.cs;
    bus[2] = lines.sdi;
    bus[3] = lines.sdo;
    const QStringList names = {"sclk", "cs", "sdi", "sdo"};
    int seen[4] = {};
    for (const QJsonValue &v : m["edges"].toArray()) {
        const QJsonArray e = v.toArray();
        const int c = names.indexOf(e[0].toString());
        ASSERT_GE(c, 0);
        ++seen[c];
        EXPECT_NEAR(bus.clean(c, e[3].toDouble()), 0.66, 1e-9);
        EXPECT_NEAR(bus.clean(c, e[4].toDouble()), 2.64, 1e-9);
    }
    EXPECT_EQ(seen[0], 32) << "a rise and a fall for each of 16 bits";
    EXPECT_EQ(seen[1], 4);
    EXPECT_NEAR(lines.period, m["period"].toDouble(), 1e-15);
}

// The I2S link's three lines ramp where its model lays the edges out, and its dump changes level
// at each edge's start; the words lie on SD where the frames put them.
TEST(EvBus, I2sLinesRampWhereTheirModelSays)
{
    evbus::I2sBus bus;
    bus.frames = {{0x1234, 0xABCD}, {0x8001, 0x7FFE}};
    bus.shape.rise = 10e-9;
    bus.shape.fall = 6e-9;
    QTemporaryDir dir;
    QFile f(dir.path() + "/i2s.json");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(evbus::I2sDescription(bus));
    f.close();
    const jxtest::PythonRun run = jxtest::RunPythonScript("testing/evbus/evbus_i2s.py", {f.fileName(), "3.3"});
    ASSERT_TRUE(run.ok()) << run;
    const QJsonObject model = QJsonDocument::fromJson(run.out).object();
    const evbus::I2sAnalog lines = evbus::I2sAnalogLines(bus);
    sim::SignalModel inputs;
    inputs[0] = lines.sck;
    inputs[1] = lines.ws;
    inputs[2] = lines.sd;
    const QStringList names = {"sck", "ws", "sd"};
    int seen[3] = {};
    for (const QJsonValue &v : model["edges"].toArray()) {
        const QJsonArray e = v.toArray();
        const int c = names.indexOf(e[0].toString());
        ASSERT_GE(c, 0);
        ++seen[c];
        const bool rising = e[2].toInt() == 1;
        const double t0 = e[1].toDouble(), ramp = rising ? 10e-9 : 6e-9;
        EXPECT_NEAR(inputs.clean(c, t0 + 0.3 * ramp), rising ? 0.99 : 2.31, 1e-9) << c << " " << t0;
        EXPECT_NEAR(inputs.clean(c, t0 + ramp), rising ? 3.3 : 0.0, 1e-9) << c << " " << t0;
    }
    // 4 + 64 + 4 slots of 400 ns, SCK falling and rising in each; WS rises in the lead, changes
    // with every word and falls for the tail.
    EXPECT_EQ(seen[0], 2 * 72);
    EXPECT_EQ(seen[1], 6);
    EXPECT_NEAR(lines.period, 72 * 400e-9, 1e-15);
    EXPECT_NEAR(model["period"].toDouble(), lines.period, 1e-15);
    // The first left word's most significant bit is taken at the SCK rise of slot 5 (I2S: one
    // slot after the WS change), its last at slot 20.
    for (int bit = 0; bit < 16; ++bit)
        EXPECT_NEAR(inputs.clean(2, (5 + bit) * 400e-9 + 200e-9), (0x1234 >> (15 - bit)) & 1 ? 3.3 : 0.0, 1e-9) << bit;
    const QByteArray vcd = evbus::I2sVcd(bus);
    EXPECT_TRUE(vcd.contains("$var wire 1 \" ws $end"));
    EXPECT_EQ(vcd.count("!\n"), seen[0] + 1);
    EXPECT_EQ(vcd.count("\"\n"), seen[1] + 1);
    EXPECT_EQ(vcd.count("#\n"), seen[2] + 1);
}

// The RFFE bus's two lines ramp where its model lays the edges out; every frame's bits lie on
// SDATA at the SCLK falls that take them, the slave's too, with and without synchronous read.
TEST(EvBus, RffeLinesRampWhereTheirModelSays)
{
    for (bool syncRead : {false, true}) {
        SCOPED_TRACE(syncRead ? "sRead" : "Read");
        evbus::RffeBus bus;
        bus.frames = sim::BenchRffeFrames();
        bus.shape.syncRead = syncRead;
        bus.shape.rise = 4e-9;
        bus.shape.fall = 3e-9;
        QTemporaryDir dir;
        QFile f(dir.path() + "/rffe.json");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(evbus::RffeDescription(bus));
        f.close();
        const jxtest::PythonRun run =
            jxtest::RunPythonScript("testing/evbus/evbus_rffe.py", {f.fileName(), "1.8", "0", "1", syncRead ? "1" : "0"});
        ASSERT_TRUE(run.ok()) << run;
        const QJsonObject model = QJsonDocument::fromJson(run.out).object();
        const evbus::RffeAnalog lines = evbus::RffeAnalogLines(bus);
        sim::SignalModel inputs;
        inputs[0] = lines.sclk;
        inputs[1] = lines.sdata;
        std::vector<double> falls;
        for (const QJsonValue &v : model["edges"].toArray()) {
            const QJsonArray e = v.toArray();
            const int c = e[0].toString() == QLatin1String("sclk") ? 0 : 1;
            const bool rising = e[2].toInt() == 1;
            const double t0 = e[1].toDouble(), ramp = rising ? 4e-9 : 3e-9;
            EXPECT_NEAR(inputs.clean(c, t0 + 0.3 * ramp), rising ? 0.54 : 1.26, 1e-9) << c << " " << t0;
            EXPECT_NEAR(inputs.clean(c, t0 + ramp), rising ? 1.8 : 0.0, 1e-9) << c << " " << t0;
            if (c == 0 && !rising)
                falls.push_back(t0);
        }
        EXPECT_NEAR(model["period"].toDouble(), lines.period, 1e-15);
        // One SCLK fall a bit; the bit on SDATA at it (a slave's sRead bit too: it is driven
        // after the fall before).
        std::string bits;
        for (const sim::RffeFrame &frame : bus.frames)
            bits += frame.bits;
        ASSERT_EQ(falls.size(), bits.size());
        for (size_t k = 0; k < bits.size(); ++k)
            EXPECT_NEAR(inputs.clean(1, falls[k]), bits[k] == '1' || bits[k] == 'b' ? 1.8 : 0.0, 1e-9) << k;
    }
}

} // namespace
