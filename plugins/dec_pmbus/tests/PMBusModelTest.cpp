// The command names and numeric values of the report against a small Python model of the PMBus
// command table and its LINEAR11, LINEAR16 (with VOUT_MODE), VID and DIRECT formats, on the
// same generated transactions: every code named through QUERY, random readings, and output
// voltages after each VOUT_MODE.
#include "plugins/dec_pmbus/tests/PMBusHostFixture.h"
#include "testing/python/RunPython.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

using namespace pmtest;

namespace {

struct Tx {
    uint8_t command;
    bool read;
    std::vector<uint8_t> data;
};

void put(I2cBusGenerator &g, const Tx &t)
{
    g.Start();
    g.Address7(0x40, false);
    g.Byte(t.command);
    if (t.read) {
        g.RepeatedStart();
        g.Address7(0x40, true);
    }
    // The reader acknowledges each byte but its last: with two bytes, i = 0 gives 1 < 2, an ACK,
    // and i = 1 gives 2 < 2, a NACK. Written bytes are all acknowledged.
    for (size_t i = 0; i < t.data.size(); ++i)
        g.Byte(t.data[i], !t.read || i + 1 < t.data.size());
    g.Stop();
    g.Idle(40);
}

} // namespace

class PMBusModelTest : public PMBusHostFixture
{
};

TEST_F(PMBusModelTest, NamesAndValuesEqualThePythonModel)
{
    std::vector<Tx> txs;
    // A QUERY write whose block count of 1 precedes the code, so the report has to name each of
    // the 256 codes.
    for (int code = 0; code < 256; ++code)
        txs.push_back({0x1A, false, {0x01, uint8_t(code)}});
    // The seed is fixed and the braces below evaluate left to right, so each run builds the same
    // transactions.
    std::mt19937 random(169);
    const uint8_t readings[] = {0x88, 0x89, 0x8A, 0x8C, 0x8D, 0x8E, 0x8F, 0x90, 0x91, 0x92, 0x93,
                                0x94, 0x95, 0x96, 0x97, 0xC0, 0xC1, 0xC2};
    for (int i = 0; i < 120; ++i)
        txs.push_back({readings[random() % sizeof readings], true, {uint8_t(random()), uint8_t(random())}});
    // Each mode is set once by a read and once by a write, with a voltage after each to use it up.
    for (uint8_t mode : {0x17, 0x00, 0x1F, 0x10, 0x05, 0x21, 0x4A}) {
        txs.push_back({0x20, true, {mode}});
        txs.push_back({0x8B, true, {uint8_t(random()), uint8_t(random())}});
        txs.push_back({0x20, false, {mode}});
        txs.push_back({0x21, false, {uint8_t(random()), uint8_t(random())}});
        txs.push_back({0x8B, true, {0x34, 0x12}}); // no VOUT_MODE since the last voltage
    }

    I2cBusGenerator g(0, 1, 5);
    QTemporaryDir dir;
    QFile list(dir.filePath("tx.jsonl"));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    // One loop feeds both sides, which keeps their order equal; order matters because a VOUT_MODE
    // affects a later transaction. Reading 0x17 from command 0x20 is listed as [32, true, [23]].
    for (const Tx &t : txs) {
        put(g, t);
        QStringList bytes;
        for (uint8_t b : t.data)
            bytes << QString::number(b);
        list.write(QString("[%1, %2, [%3]]\n").arg(t.command).arg(t.read ? "true" : "false", bytes.join(",")).toLatin1());
    }
    // Closing flushes the buffered lines before the script reads the list.
    list.close();
    const jxtest::PythonRun model =
        jxtest::RunPythonScript("plugins/dec_pmbus/tests/pmbus_model.py", {list.fileName()});
    ASSERT_TRUE(model.ok()) << model;
    // The cut drops the empty string that split leaves after a final newline.
    const QStringList expected = QString::fromLatin1(model.out).split('\n').mid(0, int(txs.size()));
    ASSERT_EQ(expected.size(), int(txs.size()));

    const ReportTable t = Report(g);
    ASSERT_TRUE(t.ok);
    QStringList ours;
    // Cell 14 is Stop when PEC is off, so just the line that ends a transaction counts; a read's
    // command line is passed over.
    for (const ReportRow &r : t.rows)
        if (r.cells.value(14) == "P")
            ours << r.cells.value(16);
    ASSERT_EQ(ours.size(), int(txs.size()));
    for (int i = 0; i < ours.size(); ++i)
        EXPECT_EQ(ours[i].toStdString(), expected[i].toStdString())
            << "transaction " << i << " command " << int(txs[size_t(i)].command);
}
