// A DDR5 module's hub registers, written by a Python model of the hub's register map, read over
// generated SMBus traffic (the register pointer written, then the registers read in one transfer,
// or the pointer and the read joined by a repeated START) and decoded by the plug-in as a host
// loads it: with SPD and memory type DDR5 the report names every field the model names, with its
// value, at the byte that carried it; in 7-bit and 8-bit addressing alike.
#include "plugins/dec_smbus/tests/SMBusHostFixture.h"
#include "testing/python/RunPython.h"
#include "testing/report/ReportReader.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

namespace {

struct HubField {
    int reg, high, low;
    QString name;
    int value;
};

struct HubModel {
    std::vector<int> image;
    std::vector<HubField> fields;
};

HubModel hubModel()
{
    const jxtest::PythonRun run = jxtest::RunPythonScript("plugins/dec_smbus/tests/spd5_hub.py", {});
    EXPECT_TRUE(run.ok()) << run;
    HubModel m;
    for (const QString &line : QString::fromUtf8(run.out).split('\n')) {
        if (line.startsWith("image ")) {
            for (const QString &b : line.mid(6).split(' ', Qt::SkipEmptyParts))
                m.image.push_back(b.toInt(nullptr, 16));
            continue;
        }
        const QStringList p = line.split('|');
        if (p.size() == 5)
            m.fields.push_back({p[0].toInt(), p[2].toInt(), p[3].toInt(), p[1], p[4].toInt(nullptr, 16)});
    }
    return m;
}

// An interpreter's line fills the Information column alone (a transfer's further data bytes
// fill the data columns).
bool hubLine(const ReportRow &r, int info)
{
    for (int c = 0; c < info; ++c)
        if (!r.cells[size_t(c)].isEmpty())
            return false;
    return true;
}

} // namespace

class SMBusSpd5ReportTest : public SMBusHostFixture
{
protected:
    // The interpreter lines of the whole capture.
    QStringList Lines(const I2cBusGenerator &g, uint16_t options, bool eightBit)
    {
        Options(options);
        EightBit(eightBit);
        Run(g.Build(), 1000000);
        const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
        EXPECT_TRUE(t.ok);
        QStringList out;
        if (!t.ok)
            return out;
        const int info = int(t.columns.size()) - 1;
        for (const ReportRow &r : t.rows)
            if (hubLine(r, info))
                out << r.cells[info];
        return out;
    }
};

TEST_F(SMBusSpd5ReportTest, RegistersReadInOneTransferAgreeWithTheModel)
{
    const HubModel model = hubModel();
    ASSERT_EQ(model.image.size(), 53u);
    ASSERT_GE(model.fields.size(), 60u);
    // Pointer at MR1 (MR0 is never a read target), then MR1 to MR52 in one read.
    I2cBusGenerator g;
    g.Start();
    g.Address7(0x50, false);
    g.Byte(0x01);
    g.Stop();
    g.Idle(300);
    g.Start();
    g.Address7(0x50, true);
    for (int n = 1; n < 53; ++n)
        g.Byte(uint8_t(model.image[size_t(n)]), n < 52);
    g.Stop();
    g.Idle(300);
    for (bool eightBit : {false, true}) {
        const QStringList lines = Lines(g, 0x0040 | 5 << 8, eightBit);
        // The pointer write: the hub's address byte and the register address.
        ASSERT_GE(lines.size(), 10) << eightBit;
        EXPECT_EQ(lines.mid(0, 7), (QStringList{"00 [7:4] 1010(HUB) = A", "00 [3:1] HID = 0", "00 [0] W = 0", "01 [7] MemReg = 0",
                                                "01 [6] Blk Addr[0] = 0", "01 [5:0] Address[5:0] = 1", "00 [7:4] 1010(HUB) = A"}));
        for (const HubField &f : model.fields) {
            if (f.reg == 0)
                continue;
            // Read byte n carries register n.
            const QString bits = f.high == f.low ? QString("[%1]").arg(f.high) : QString("[%1:%2]").arg(f.high).arg(f.low);
            const QString head = QString("%1 %2 %3 = ").arg(f.reg, 2, 10, QChar('0')).arg(bits, f.name);
            const QRegularExpression value(QRegularExpression::escape(head) + "(?:.*\\()?([0-9A-F]+)\\)?$");
            bool found = false;
            for (const QString &l : lines) {
                const QRegularExpressionMatch m = value.match(l);
                found = found || (m.hasMatch() && m.captured(1).toInt(nullptr, 16) == f.value);
            }
            EXPECT_TRUE(found) << "MR" << f.reg << " " << f.name.toStdString() << " = " << f.value << " ("
                               << (eightBit ? "8" : "7") << "-bit)";
        }
        // Every register's heading once, with its byte.
        for (int n = 1; n < 53; ++n)
            EXPECT_EQ(lines.filter(QRegularExpression(QString("^%1 MR%2 ").arg(n, 2, 10, QChar('0')).arg(n))).size(), 1) << n;
    }
}

TEST_F(SMBusSpd5ReportTest, APointerWriteAndARepeatedStartReadAndOtherTypes)
{
    I2cBusGenerator g;
    g.Start();
    g.Address7(0x50, false);
    g.Byte(0x06);
    g.RepeatedStart();
    g.Address7(0x50, true);
    g.Byte(0xB0, false);
    g.Stop();
    g.Idle(300);
    // The temperature sensor and an address outside the module's devices.
    g.Start();
    g.Address7(0x10, false);
    g.Byte(0x31);
    g.Stop();
    g.Idle(300);
    g.Start();
    g.Address7(0x20, false);
    g.Byte(0x31);
    g.Stop();
    g.Idle(300);
    const QStringList lines = Lines(g, 0x0040 | 5 << 8, false);
    EXPECT_EQ(lines, (QStringList{"00 [7:4] 1010(HUB) = A", "00 [3:1] HID = 0", "00 [0] W = 0", "01 [7] MemReg = 0",
                                  "01 [6] Blk Addr[0] = 0", "01 [5:0] Address[5:0] = 6", "00 [7:4] 1010(HUB) = A",
                                  "00 [3:1] HID = 0", "00 [0] R = 1", "01 MR6 = B0", "01 [7:4] WR_REC_UNIT = 50(B)",
                                  "01 [3:2] Reserved = 0", "01 [1:0] WR_REC_UNIT_TIME = ns(0)", "00 [7:4] 0010(TS) = 2",
                                  "00 [3:1] HID = 0", "00 [0] W = 0", "01 [7:0] Address[7:0] = 31"}))
        << lines.join("\n").toStdString();
    // DDR4 reads the same bytes as SPD EEPROM bytes; without SPD nothing is interpreted.
    EXPECT_FALSE(Lines(g, 0x0040, false).contains("00 [7:4] 1010(HUB) = A"));
    EXPECT_TRUE(Lines(g, 5 << 8, false).isEmpty());
}
