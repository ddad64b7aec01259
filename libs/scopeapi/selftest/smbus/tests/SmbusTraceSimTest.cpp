// The simulated SMBus exchange: its edge shapes and lengths, sample for sample against an
// independent Python model, and read back by sigrok's I2C decoder from a thresholded VCD.
#include "libs/scopeapi/selftest/smbus/SmbusTraceSim.h"

#include "testing/python/RunPython.h"
#include "testing/sigrok/SigrokCli.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtEndian>

namespace {

TEST(SmbusTraceSim, RampsMoveOneLineInEightySamplesTruncatingTowardZero)
{
    SmbusTraceSim sim;
    sim.Ramp(true, 0);
    ASSERT_EQ(sim.scl().size(), 80);
    ASSERT_EQ(sim.sda().size(), 80);
    // 3300 - 3300 * k / 80 with the quotient truncated toward zero: k = 1 gives -41.25 -> -41.
    EXPECT_EQ(sim.scl()[0], 3259);
    EXPECT_EQ(sim.scl()[1], 3300 - 82);
    EXPECT_EQ(sim.scl()[79], 0);
    for (int16_t v : sim.sda())
        EXPECT_EQ(v, 3300);
    sim.Ramp(true, 3300);
    EXPECT_EQ(sim.scl()[80], 41);
    EXPECT_EQ(sim.scl().last(), 3300);
    EXPECT_EQ(sim.sclLevel(), 3300);
    // An odd distance: 1000 -> 0 moves by -12.5 per sample, truncated each time.
    SmbusTraceSim odd;
    odd.Ramp(false, 1000);
    odd.Ramp(false, 0);
    EXPECT_EQ(odd.sda()[80], 1000 - 12);
    EXPECT_EQ(odd.sda()[81], 1000 - 25);
}

TEST(SmbusTraceSim, EveryClockTakesItsSamplesAndARepeatedBitKeepsSdaFlat)
{
    SmbusTraceSim sim;
    sim.WriteByte(0xFF); // SDA is already high: it never moves
    EXPECT_EQ(sim.scl().size(), 8 * 5050);
    for (int16_t v : sim.sda())
        ASSERT_EQ(v, 3300);
    const int before = sim.scl().size();
    sim.WriteByte(0x00);
    EXPECT_EQ(sim.scl().size() - before, 8 * 5050);
    // The first 0 bit moves SDA during SCL low, the seven after it leave SDA at 0.
    const QVector<int16_t> &sda = sim.sda();
    EXPECT_EQ(sda[before + 80 + 160 - 1], 3300);
    EXPECT_EQ(sda[before + 80 + 160 + 79], 0);
    for (int k = before + 5050; k < sda.size(); ++k)
        ASSERT_EQ(sda[k], 0);
    const int beforeAck = sim.scl().size();
    sim.AckClock();
    EXPECT_EQ(sim.scl().size() - beforeAck, 5050);
    const int beforeRestart = sim.scl().size();
    sim.RepeatedStart();
    EXPECT_EQ(sim.scl().size() - beforeRestart, 7540);
    EXPECT_EQ(sim.sclLevel(), 3300);
    EXPECT_EQ(sim.sdaLevel(), 0);
    // SDA rises while SCL is low and falls while SCL is high.
    EXPECT_EQ(sim.scl()[beforeRestart + 80 + 160 + 79], 0);
    EXPECT_EQ(sim.sda()[beforeRestart + 80 + 160 + 79], 3300);
    EXPECT_EQ(sim.scl()[sim.scl().size() - 2400 - 1], 3300);
    EXPECT_EQ(sim.sda()[sim.sda().size() - 2400 - 80], 3300 - 41);
}

TEST(SmbusTraceSim, TheExchangeEqualsTheModelSampleForSample)
{
    SmbusTraceSim sim;
    sim.BuildTransaction();
    ASSERT_EQ(sim.scl().size(), 199260);
    ASSERT_EQ(sim.sda().size(), 199260);
    EXPECT_EQ(sim.sclLevel(), 3300);
    EXPECT_EQ(sim.sdaLevel(), 3300);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("model.bin");
    const jxtest::PythonRun run = jxtest::RunPythonScript("libs/scopeapi/selftest/smbus/tests/smbus_trace_model.py", {path});
    ASSERT_TRUE(run.ok()) << run;
    EXPECT_EQ(run.out.trimmed(), QByteArray("samples=199260"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_EQ(bytes.size(), 4 * 199260);
    int differ = 0;
    for (int k = 0; k < 2 * 199260; ++k) {
        const int16_t model = qFromLittleEndian<int16_t>(bytes.constData() + 2 * k);
        const int16_t ours = k < 199260 ? sim.scl()[k] : sim.sda()[k - 199260];
        if (model != ours && differ++ < 5)
            ADD_FAILURE() << "sample " << k << ": model " << model << ", trace " << ours;
    }
    EXPECT_EQ(differ, 0);
}

// The traces thresholded at half the supply, as value changes of 1 ns time steps.
QByteArray ThresholdedVcd(const SmbusTraceSim &sim)
{
    QByteArray vcd;
    QTextStream out(&vcd);
    out << "$timescale 1 ns $end\n$scope module smbus $end\n"
        << "$var wire 1 ! SCL $end\n$var wire 1 \" SDA $end\n$upscope $end\n$enddefinitions $end\n";
    int scl = -1;
    int sda = -1;
    for (int k = 0; k < sim.scl().size(); ++k) {
        const int c = sim.scl()[k] >= 1650 ? 1 : 0;
        const int d = sim.sda()[k] >= 1650 ? 1 : 0;
        if (c == scl && d == sda)
            continue;
        out << "#" << 2 * k << "\n";
        if (c != scl)
            out << c << "!\n";
        if (d != sda)
            out << d << "\"\n";
        scl = c;
        sda = d;
    }
    out << "#" << 2 * sim.scl().size() << "\n";
    out.flush();
    return vcd;
}

TEST(SmbusTraceSim, SigrokReadsTheTwoTransactionsFromTheTraces)
{
    if (!SigrokCliAvailable())
        GTEST_SKIP() << "sigrok-cli is not installed";
    SmbusTraceSim sim;
    sim.BuildTransaction();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("smbus.vcd");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(ThresholdedVcd(sim));
    file.close();
    const SigrokResult r = RunSigrokDecoder(
        {"-I", "vcd", "-i", path}, "i2c:scl=SCL:sda=SDA",
        "i2c=start:repeat-start:stop:ack:nack:address-read:address-write:data-read:data-write");
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    QStringList texts;
    for (const SigrokAnnotation &a : r.annotations)
        texts << a.text;
    // The read/write bit is annotated on its own after each address.
    const QStringList expected = {"Start", "Address write: 70", "Write", "ACK", "Data write: 22", "ACK",
                                  "Start repeat", "Address write: 70", "Write", "ACK", "Stop",
                                  "Start", "Address read: 70", "Read", "ACK", "Stop"};
    EXPECT_EQ(texts.join(" | ").toStdString(), expected.join(" | ").toStdString());
}

} // namespace
